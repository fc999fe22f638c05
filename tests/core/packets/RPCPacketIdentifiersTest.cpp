// The packet ids, names and protocols of every class, checked against a table typed
// here from the protocol's definition, not read from the code.

#include "streams/StreamTestKit.h"

#include "core/packets/Zorun_RPCPacketRegistry.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace Zorun {
namespace {

// One expected row per packet class, which pairs the class's own static id with texts typed by
// hand. The class name and the packet name are kept apart because three rows have a packet name
// that isn't the class name without its RPCPacket prefix. The table tests walk these rows and
// compare them with the class id, the registry entry and the encoded bytes, so a changed id, name
// or protocol shows as a mismatch against text that no code under test produced.
struct Identity {
    // Refers to the class's static ID and copies nothing, so the row stays valid only as long as
    // that static does. The rest of the row is string literals, which live for the whole run.
    const UUId& id;
    const char* className;
    const char* packetName;
    // Bare lowercase form of 36 characters, without the braces that the registry's error text puts
    // around an id. The byte order test reads it digit by digit and skips only hyphens, so a brace
    // here would end up among the hex pairs.
    const char* uuidText;
    // Letters in the fixed order C, D, S, as protocolLetters builds them. The comparison is on the
    // whole string, so a row written "DC" would fail even though it names the same protocols.
    const char* protocols;
};

// Requests, callbacks, replies and the error reply, each by class name.
const std::vector<Identity>& identities() {
    // Built once, on the first call, and then handed out by reference to the tests that loop over
    // it. A new packet class needs a row here, and the counts of 107 in the tests below must move
    // with it, as must the per-protocol totals.
    static const std::vector<Identity> table{
        {RPCPacketCallAttachmentFunction::ID, "RPCPacketCallAttachmentFunction", "CallAttachmentFunction", "e3c6b1ea-c35c-4d4e-8554-fc9ff2711abf", "S"},
        {RPCPacketCallBeginTransaction::ID, "RPCPacketCallBeginTransaction", "CallBeginTransaction", "41ab4790-010a-440b-98ff-b808a97a2797", "CD"},
        {RPCPacketCallBlob::ID, "RPCPacketCallBlob", "CallBlob", "68422c3c-5687-4613-ba55-858d84db51d7", "CD"},
        {RPCPacketCallBlobDatas::ID, "RPCPacketCallBlobDatas", "CallBlobDatas", "35b34bef-c28d-40c3-9b95-92141e956987", "C"},
        {RPCPacketCallBlobIds::ID, "RPCPacketCallBlobIds", "CallBlobIds", "5d5d26d7-3f82-4bbb-9255-b59e93077d65", "CD"},
        {RPCPacketCallBlobInfo::ID, "RPCPacketCallBlobInfo", "CallBlobInfo", "9726c7c8-f7a6-4d62-8a57-14a0bd12d241", "CD"},
        {RPCPacketCallBlobInfos::ID, "RPCPacketCallBlobInfos", "CallBlobInfos", "737a7dd1-9e8a-41ef-8e20-087e70d2aef0", "CD"},
        {RPCPacketCallBlobRead::ID, "RPCPacketCallBlobRead", "CallBlobRead", "35a21530-bc00-43b0-a838-8dd9c8447d32", "CD"},
        {RPCPacketCallBlobStatistics::ID, "RPCPacketCallBlobStatistics", "CallBlobStatistics", "fa3cec40-4267-46bf-bf4d-ec3cdf7623d3", "CD"},
        {RPCPacketCallBlobStreamClose::ID, "RPCPacketCallBlobStreamClose", "CallBlobStreamClose", "b1357c29-31e8-4d97-b375-6964b1d0c9fa", "CD"},
        {RPCPacketCallBlobStreamCreate::ID, "RPCPacketCallBlobStreamCreate", "CallBlobStreamCreate", "2e082567-667f-4aff-8bf5-acb870ba7fac", "CD"},
        {RPCPacketCallBlobStreamDelete::ID, "RPCPacketCallBlobStreamDelete", "CallBlobStreamDelete", "59846c5f-2689-4283-8f27-6632f5f1398f", "CD"},
        {RPCPacketCallBlobStreamWrite::ID, "RPCPacketCallBlobStreamWrite", "CallBlobStreamWrite", "6b2bc841-475f-45f4-8acb-d396eae19be6", "CD"},
        {RPCPacketCallChildrenCommitIds::ID, "RPCPacketCallChildrenCommitIds", "CallChildrenCommitIds", "47778c09-18f5-4e6e-b62d-c0ed01639e81", "C"},
        {RPCPacketCallCodecName::ID, "RPCPacketCallCodecName", "CallCodecName", "dca55759-86c3-446a-b4f7-ab88a7dc1c0f", "CD"},
        {RPCPacketCallCommit::ID, "RPCPacketCallCommit", "CallCommit", "8481378c-8031-44ec-bfa5-6a5278bc6f04", "CD"},
        {RPCPacketCallCommitData::ID, "RPCPacketCallCommitData", "CallCommitData", "d50b10a1-28d1-4461-bdac-61569b5c5e8b", "C"},
        {RPCPacketCallCommitDataAll::ID, "RPCPacketCallCommitDataAll", "CallCommitDataAll", "738852e8-e797-4385-9bef-1e0c922180b6", "C"},
        {RPCPacketCallCommitDatas::ID, "RPCPacketCallCommitDatas", "CallCommitDatas", "51a9841a-ea15-4c9a-921f-e20b8cc037f0", "C"},
        {RPCPacketCallCommitExists::ID, "RPCPacketCallCommitExists", "CallCommitExists", "534724df-b006-4173-815f-f0e1369bcbfe", "C"},
        {RPCPacketCallCommitHeader::ID, "RPCPacketCallCommitHeader", "CallCommitHeader", "4490628e-bf12-41da-bf6d-8e0ea8ed931f", "C"},
        {RPCPacketCallCommitIds::ID, "RPCPacketCallCommitIds", "CallCommitIds", "1eae023a-2386-4ab7-be24-fa9afac3f3a1", "C"},
        {RPCPacketCallCommitSyncData::ID, "RPCPacketCallCommitSyncData", "CallCommitSyncData", "17add7d7-e22c-4648-a426-1a60ecd59659", "C"},
        {RPCPacketCallCreateBlob::ID, "RPCPacketCallCreateBlob", "CallCreateBlob", "b1ac4163-44f1-4a34-bb71-05e6192c2dc3", "D"},
        {RPCPacketCallCreateBlobs::ID, "RPCPacketCallCreateBlobs", "CallCreateBlobs", "fabdf065-e34e-4481-84c4-db1c89d4a917", "C"},
        {RPCPacketCallCreateBlobWithId::ID, "RPCPacketCallCreateBlobWithId", "CallCreateBlobWithId", "582ad65a-c637-4d28-8583-de843c0105d4", "C"},
        {RPCPacketCallCreateCommitData::ID, "RPCPacketCallCreateCommitData", "CreateCommitData", "b41eda68-c925-4169-a938-a53af51837d2", "C"},
        {RPCPacketCallCreateZeroBlob::ID, "RPCPacketCallCreateZeroBlob", "CallCreateZeroBlob", "cb0e4108-87c8-43a7-9952-0310038a5f68", "CD"},
        {RPCPacketCallDatabases::ID, "RPCPacketCallDatabases", "CallDatabases", "6f9c1c93-4c7c-417a-a71c-9ea13cad530f", "D"},
        {RPCPacketCallDataVersion::ID, "RPCPacketCallDataVersion", "CallDataVersion", "61f9236e-52e5-493c-a0c3-e0d76a492df6", "CD"},
        {RPCPacketCallDefinitions::ID, "RPCPacketCallDefinitions", "CallDefinitions", "375fab9b-2ef0-4523-8558-41ae720d719c", "CD"},
        {RPCPacketCallDefinitionsHexDigest::ID, "RPCPacketCallDefinitionsHexDigest", "CallDefinitionsHexDigest", "22fe6e16-6494-4679-b731-f3241301d49e", "CD"},
        {RPCPacketCallDelBlob::ID, "RPCPacketCallDelBlob", "CallDelBlob", "35c18953-7e46-49d7-9412-2497d9ba8c38", "D"},
        {RPCPacketCallDeleteCommit::ID, "RPCPacketCallDeleteCommit", "CallDeleteCommit", "2be08c62-343b-478c-b59b-4b6e5c754fc9", "C"},
        {RPCPacketCallDelInAttachment::ID, "RPCPacketCallDelInAttachment", "CallDelInAttachment", "59bfaf69-26c7-496a-aac7-18829818a668", "D"},
        {RPCPacketCallDocumentation::ID, "RPCPacketCallDocumentation", "CallDocumentation", "6a82da1c-9ce6-4696-a68f-e5cc53bbdb4c", "CD"},
        {RPCPacketCallDownloadData::ID, "RPCPacketCallDownloadData", "CallDownloadData", "20d3e400-612d-48bf-a929-a1d3c24d6f2c", "C"},
        {RPCPacketCallExtendDefinitions::ID, "RPCPacketCallExtendDefinitions", "CallExtendDefinitions", "3f969b7e-1a36-4233-9d2a-4b049330f28d", "CD"},
        {RPCPacketCallFirstCommitId::ID, "RPCPacketCallFirstCommitId", "CallFirstCommitId", "9be03670-6a0f-45d3-a21b-508e7ce17292", "C"},
        {RPCPacketCallFreezeBlob::ID, "RPCPacketCallFreezeBlob", "CallFreezeBlob", "8a55f1bc-46c6-4116-a539-95c846518a3d", "CD"},
        {RPCPacketCallFunction::ID, "RPCPacketCallFunction", "CallFunction", "29edfd8a-390f-44d2-aa66-552a560bd2ba", "S"},
        {RPCPacketCallGetDatabase::ID, "RPCPacketCallGetDatabase", "CallGetDatabase", "f32fae45-e777-41c9-bead-5472b3f85fbc", "D"},
        {RPCPacketCallGetInAttachment::ID, "RPCPacketCallGetInAttachment", "CallGetInAttachment", "192b4990-0908-4ef4-9a82-1671851a07de", "D"},
        {RPCPacketCallHasInAttachment::ID, "RPCPacketCallHasInAttachment", "CallHasInAttachment", "c3b724b3-68c9-4a86-90f9-e8ddb5c2ea23", "D"},
        {RPCPacketCallHeadCommitIds::ID, "RPCPacketCallHeadCommitIds", "CallCommitHeadIds", "29bf7ed0-f9d7-4ba9-b099-6d93f424cc22", "C"},
        {RPCPacketCallInTransaction::ID, "RPCPacketCallInTransaction", "CallInTransaction", "48b1072d-7c9e-4c3a-8615-6d02eb06dac4", "CD"},
        {RPCPacketCallKeysInAttachment::ID, "RPCPacketCallKeysInAttachment", "CallKeysInAttachment", "3c5cb735-928e-4e80-bc46-954dc87cd52b", "D"},
        {RPCPacketCallLastCommitId::ID, "RPCPacketCallLastCommitId", "CallLastCommitId", "695d8da5-7eb2-4c23-92f1-9a4259eb8cb1", "C"},
        {RPCPacketCallNephewCommitIds::ID, "RPCPacketCallNephewCommitIds", "CallNephewCommitIds", "31916f86-d3e3-4b08-b1a6-9b3ed7b5b899", "C"},
        {RPCPacketCallPath::ID, "RPCPacketCallPath", "CallPath", "370d2c1b-5281-44ef-98ae-8152f62e50c6", "CD"},
        {RPCPacketCallPing::ID, "RPCPacketCallPing", "CallPing", "4699f1b4-1efb-4163-a5fb-3b8bd69aafcc", "C"},
        {RPCPacketCallReadBlob::ID, "RPCPacketCallReadBlob", "CallReadBlob", "33662ad9-ec6b-4cf1-a480-8af4fd02e77b", "CD"},
        {RPCPacketCallResetCommits::ID, "RPCPacketCallResetCommits", "CallResetCommits", "2a1483c7-d624-461b-80e8-b50e8221ecc4", "C"},
        {RPCPacketCallRollback::ID, "RPCPacketCallRollback", "CallRollback", "07643e11-5878-4b71-b315-4aa4c1396cfa", "CD"},
        {RPCPacketCallService::ID, "RPCPacketCallService", "CallService", "7604dd0d-2460-461b-b98c-0816b80324d7", "S"},
        {RPCPacketCallSetDatabase::ID, "RPCPacketCallSetDatabase", "CallSetDatabase", "f1a042e0-bbbd-47be-ab91-c8ed70ccc9fe", "D"},
        {RPCPacketCallSetInAttachment::ID, "RPCPacketCallSetInAttachment", "CallSetInAttachment", "65d59112-2473-43d2-869e-4425d55bfed8", "D"},
        {RPCPacketCallUnknownBlobIds::ID, "RPCPacketCallUnknownBlobIds", "CallUnknownBlobIds", "56f20d5f-bf61-4dea-abf2-398fdac2ed58", "C"},
        {RPCPacketCallUnsetDatabase::ID, "RPCPacketCallUnsetDatabase", "CallUnsetDatabase", "95fcabf3-02e7-425c-88d9-c52f5e22dbd2", "D"},
        {RPCPacketCallUploadData::ID, "RPCPacketCallUploadData", "CallUploadData", "612d3514-b175-489a-91a8-d82c6ce9ed13", "C"},
        {RPCPacketCallUUId::ID, "RPCPacketCallUUId", "CallUUId", "a85e8540-cd9c-40a6-9b29-a5080107fee9", "CD"},
        {RPCPacketCallWriteBlob::ID, "RPCPacketCallWriteBlob", "CallWriteBlob", "52554730-81dc-486e-954b-44d0794d1717", "CD"},
        {RPCPacketAttachmentMutatingUpdate::ID, "RPCPacketAttachmentMutatingUpdate", "CallAttachmentMutatingUpdate", "9cf2e99b-134d-41b5-9277-3dd8720458fe", "S"},
        {RPCPacketCallAttachmentGettingGet::ID, "RPCPacketCallAttachmentGettingGet", "CallAttachmentGettingGet", "8b310ffe-54c8-4653-aebd-1e7f8c724a60", "S"},
        {RPCPacketCallAttachmentGettingHas::ID, "RPCPacketCallAttachmentGettingHas", "CallAttachmentGettingHas", "5877564d-131e-42dc-b2e2-2fdc51f37739", "S"},
        {RPCPacketCallAttachmentGettingKeys::ID, "RPCPacketCallAttachmentGettingKeys", "CallAttachmentGettingKeys", "691e5c6e-6bf9-4152-845b-71cef28afb3b", "S"},
        {RPCPacketCallAttachmentMutatingDiff::ID, "RPCPacketCallAttachmentMutatingDiff", "CallAttachmentMutatingDiff", "4fcd2558-3051-47fa-965d-9b57535a03c2", "S"},
        {RPCPacketCallAttachmentMutatingInsertInXArray::ID, "RPCPacketCallAttachmentMutatingInsertInXArray", "CallAttachmentMutatingInsertInXArray", "37e5f831-7e8c-4f35-ac9e-db596cd699f8", "S"},
        {RPCPacketCallAttachmentMutatingRemoveInXArray::ID, "RPCPacketCallAttachmentMutatingRemoveInXArray", "CallAttachmentMutatingRemoveInXArray", "b58e58c1-9591-46a6-be03-fac6063862ad", "S"},
        {RPCPacketCallAttachmentMutatingSet::ID, "RPCPacketCallAttachmentMutatingSet", "CallAttachmentMutatingSet", "2c1caa68-5055-4f3c-9a7a-2ac5dbb11d50", "S"},
        {RPCPacketCallAttachmentMutatingSubtractInMap::ID, "RPCPacketCallAttachmentMutatingSubtractInMap", "CallAttachmentMutatingSubtractInMap", "bf1f16fd-7f5f-4aba-979c-73f954e607b8", "S"},
        {RPCPacketCallAttachmentMutatingSubtractInSet::ID, "RPCPacketCallAttachmentMutatingSubtractInSet", "CallAttachmentMutatingSubtractInSet", "de9b4573-952b-400e-a611-a47e15ef0f58", "S"},
        {RPCPacketCallAttachmentMutatingUnionInMap::ID, "RPCPacketCallAttachmentMutatingUnionInMap", "CallAttachmentMutatingUnionInMap", "9af9664c-668b-4c85-a530-dc2ed84c3482", "S"},
        {RPCPacketCallAttachmentMutatingUnionInSet::ID, "RPCPacketCallAttachmentMutatingUnionInSet", "CallAttachmentMutatingUnionInSet", "b44f139b-a893-4e19-9cc9-7e126818bcd2", "S"},
        {RPCPacketCallAttachmentMutatingUpdateInMap::ID, "RPCPacketCallAttachmentMutatingUpdateInMap", "CallAttachmentMutatingUpdateInMap", "1abfb778-b6d0-47cf-8a26-5741b4d13513", "S"},
        {RPCPacketCallAttachmentMutatingUpdateInXArray::ID, "RPCPacketCallAttachmentMutatingUpdateInXArray", "CallAttachmentMutatingUpdateInXArray", "c75fdc8e-395d-4ce5-bb7c-6952979cdb28", "S"},
        {RPCPacketReturnBlob::ID, "RPCPacketReturnBlob", "ReturnBlob", "64656673-ea6e-4273-9f2b-1b698302b8b6", "CD"},
        {RPCPacketReturnBlobId::ID, "RPCPacketReturnBlobId", "ReturnBlobId", "d55d6446-5450-489d-b4fd-6cce84763efd", "D"},
        {RPCPacketReturnBlobInfo::ID, "RPCPacketReturnBlobInfo", "ReturnBlobInfo", "9ae34674-7127-4dc3-9de1-d3ad9f5a3945", "CD"},
        {RPCPacketReturnBlobStatistics::ID, "RPCPacketReturnBlobStatistics", "ReturnBlobStatistics", "0601d135-c3d8-485c-9db9-83a588286b49", "CD"},
        {RPCPacketReturnBool::ID, "RPCPacketReturnBool", "ReturnBool", "b0a14f40-b9b6-47ee-a08a-ebbe0333c688", "CDS"},
        {RPCPacketReturnCommitData::ID, "RPCPacketReturnCommitData", "ReturnCommitData", "49fab78b-29d4-424e-bbb3-b0dbcf89efd2", "C"},
        {RPCPacketReturnCommitHeader::ID, "RPCPacketReturnCommitHeader", "ReturnCommitHeader", "3cbf3294-6bb9-4265-8172-fc7af62f1d09", "C"},
        {RPCPacketReturnCommitSyncData::ID, "RPCPacketReturnCommitSyncData", "ReturnCommitSyncData", "a5118032-425a-4f13-b7a6-43d7fa991e00", "C"},
        {RPCPacketReturnDefinitions::ID, "RPCPacketReturnDefinitions", "ReturnDefinitions", "c094c109-47a8-4829-81d4-3d54c8355f3a", "CD"},
        {RPCPacketReturnDefinitionsExtendInfo::ID, "RPCPacketReturnDefinitionsExtendInfo", "ReturnDefinitionsExtendInfo", "a440a17e-bac4-4d92-917a-7b234b7a9514", "CD"},
        {RPCPacketReturnInt64::ID, "RPCPacketReturnInt64", "ReturnInt64", "62ae3b93-a530-43cc-a63d-aeaa528ad52d", "CD"},
        {RPCPacketReturnOptionalBlob::ID, "RPCPacketReturnOptionalBlob", "ReturnOptionalBlob", "e4d771f5-7227-45fb-9e8e-10aa0822052d", "CD"},
        {RPCPacketReturnOptionalCommitId::ID, "RPCPacketReturnOptionalCommitId", "ReturnOptionalCommitId", "b34c6b42-b9c4-4154-999a-8bd19312fba4", "C"},
        {RPCPacketReturnOptionalInt64::ID, "RPCPacketReturnOptionalInt64", "ReturnOptionalInt64", "2380e33a-4477-4e37-8b5b-fbbc3ee43b61", "CD"},
        {RPCPacketReturnOptionalString::ID, "RPCPacketReturnOptionalString", "ReturnOptionalString", "c05107e7-2503-4f37-aa1e-02d8061b8d64", "D"},
        {RPCPacketReturnOptionalUUId::ID, "RPCPacketReturnOptionalUUId", "ReturnOptionalUUId", "802c0876-571a-4844-aa47-5344d808b9ce", "C"},
        {RPCPacketReturnPong::ID, "RPCPacketReturnPong", "ReturnPong", "94a13ea5-0ba1-4baa-8d40-c7b35d9eedcf", "C"},
        {RPCPacketReturnService::ID, "RPCPacketReturnService", "ReturnService", "270c8bed-be84-40f1-b977-b2969f94c28b", "S"},
        {RPCPacketReturnSetOfBlobId::ID, "RPCPacketReturnSetOfBlobId", "ReturnSetOfBlobId", "c0d3592d-6602-4d2c-ab4c-d26ebd79ced6", "CD"},
        {RPCPacketReturnSetOfCommitId::ID, "RPCPacketReturnSetOfCommitId", "ReturnSetOfCommitId", "6beb8e29-308b-484d-9306-237e1b405ee7", "C"},
        {RPCPacketReturnSetOfUUId::ID, "RPCPacketReturnSetOfUUId", "ReturnSetOfUUId", "3285d794-8e0b-4d35-92b0-abbf63d3c1db", "CD"},
        {RPCPacketReturnString::ID, "RPCPacketReturnString", "ReturnString", "a0af999c-566a-4e99-9530-fc27172eaaee", "CD"},
        {RPCPacketReturnUUId::ID, "RPCPacketReturnUUId", "ReturnUUId", "eaf77e55-8613-4495-968d-c52ee5d2ee62", "CD"},
        {RPCPacketReturnValue::ID, "RPCPacketReturnValue", "ReturnValue", "95b9d325-600b-4955-8318-8e9434de16ac", "S"},
        {RPCPacketReturnVectorOfBlobData::ID, "RPCPacketReturnVectorOfBlobData", "ReturnVectorOfBlobData", "5097682e-8a87-4410-9c63-1893abba8e96", "C"},
        {RPCPacketReturnVectorOfBlobInfo::ID, "RPCPacketReturnVectorOfBlobInfo", "ReturnVectorOfBlobInfo", "447db0b9-3307-4c93-b4fd-954e176f7a06", "CD"},
        {RPCPacketReturnVectorOfCommitData::ID, "RPCPacketReturnVectorOfCommitData", "ReturnVectorOfCommitData", "61848ea0-be00-421e-a0d0-555554cb13fe", "C"},
        {RPCPacketReturnVectorOfKey::ID, "RPCPacketReturnVectorOfKey", "ReturnVectorOfKey", "512304cd-5a9e-4fcd-84ff-959182206c7f", "D"},
        {RPCPacketReturnVectorOfString::ID, "RPCPacketReturnVectorOfString", "ReturnVectorOfString", "667205eb-1a75-4a6d-bb6e-c0065c42af94", "D"},
        {RPCPacketReturnVoid::ID, "RPCPacketReturnVoid", "ReturnVoid", "2849cd83-ba8d-4619-9bd5-0100ed1d52f7", "CDS"},
        {RPCPacketThrowError::ID, "RPCPacketThrowError", "ThrowError", "896e5f57-3c80-4778-b57b-d7e5b1347644", "CDS"},
    };
    return table;
}

// Turns a registry protocol mask into the letters used in the table. Each bit is tested on its own
// and appends its letter, so a mask with CommitDatabasing and Databasing set gives "CD" and a mask
// of zero gives an empty string. Bits outside the three named ones leave no trace in the result;
// the test that compares the mask with 7 is the one that would notice them on a class shared by
// all three.
std::string protocolLetters(unsigned protocols) {
    std::string letters;
    if ((protocols & RPCPacketRegistry::CommitDatabasing) != 0) letters += "C";
    if ((protocols & RPCPacketRegistry::Databasing) != 0) letters += "D";
    if ((protocols & RPCPacketRegistry::Service) != 0) letters += "S";
    return letters;
}

TEST(RPCPacketIdentifiers, EveryClassHasTheIdNameAndProtocolsOfTheTable) {
    // The loop below walks only the table, so a class registered without a row would go unnoticed
    // if the two sizes weren't both pinned. The assertions end the test at once, because row by
    // row results mean little when the sets already differ in size.
    ASSERT_EQ(identities().size(), 107u);
    ASSERT_EQ(RPCPacketRegistry::entries().size(), 107u);
    // Collects the texts to prove them distinct: a row pasted twice would still pass each check in
    // the loop, but would leave this set with 106 elements.
    std::set<std::string> texts;
    for (const auto& row : identities()) {
        // Adds the class name to any failure inside this pass of the loop, since the checks
        // themselves show only the differing values.
        SCOPED_TRACE(row.className);
        texts.insert(row.uuidText);
        EXPECT_EQ(row.id.toString(), row.uuidText);
        // Looks up by the typed text and not by row.id, so the class's constant and the registry's
        // key are each compared with the table on their own. If both had changed together, a
        // lookup by row.id would still succeed.
        const auto* entry = RPCPacketRegistry::find(UUId(row.uuidText));
        // Must stay an assertion: find answers null for an id it doesn't know, and the lines below
        // dereference the entry. It ends the whole test, so the rows after the first missing one
        // aren't checked in that run.
        ASSERT_NE(entry, nullptr);
        // Both sides are C strings, so the string form of the check is needed; a plain equality
        // would compare addresses.
        EXPECT_STREQ(entry->className, row.className);
        EXPECT_STREQ(entry->packetName, row.packetName);
        // Translating the mask to letters first makes a failure readable, for example "CD" against
        // "C", where the raw masks would show only two numbers.
        EXPECT_EQ(protocolLetters(entry->protocols), row.protocols);
    }
    EXPECT_EQ(texts.size(), 107u);
}

// On the wire an id is its 16 bytes in the order of the hexadecimal pairs of its text.
TEST(RPCPacketIdentifiers, AnIdTravelsAsTheBytesOfItsText) {
    // Every row is encoded, not just one sample, so the expected order is tested on 107 different
    // byte patterns. For the first row the text starts e3c6b1ea and the bytes must start E3 C6 B1
    // EA; an encoder that wrote that group as a little-endian integer would give EA B1 C6 E3 and
    // fail.
    for (const auto& row : identities()) {
        std::string pairs;
        for (const char* c = row.uuidText; *c != '\0'; ++c) {
            if (*c != '-') {
                pairs += *c;
                // Each finished pair takes three characters with its space, so a length that
                // leaves 2 when divided by 3 means a pair has just been completed. For "e3c6":
                // after "e3" the length is 2 and a space makes it 3; after "e3 c6" it is 5, and 5
                // % 3 is 2 again. Hyphens are skipped before this test, so they never shift the
                // count. The 32 digits end as 48 characters, with a trailing space.
                if (pairs.size() % 3 == 2) pairs += ' ';
            }
        }
        // A new encoder for each row, so that the result holds this one id and nothing from the
        // row before.
        const auto encoder = StreamTokenBinaryCodec::instance()->createEncoder();
        encoder->writeUUId(row.id);
        // The token-binary format puts one token byte, 0D, ahead of the value, which makes 17
        // bytes in all. The plain text pairs alone would therefore not match.
        EXPECT_EQ(encoder->endEncoding(), StreamTest::hex("0D " + pairs)) << row.className;
    }
}

// Checks the masks from the registry's side, without the table. The totals overlap: 73 + 57 + 22
// is 152, more than the 107 classes, because the table has 39 classes in both C and D, which count
// twice, and 3 in all protocols, which count three times (107 + 39 + 2 * 3 = 152). Adding a class
// means raising the total of each protocol it belongs to.
TEST(RPCPacketIdentifiers, TheProtocolsRegisterTheirCountsAndShareThreeClasses) {
    std::map<unsigned, int> counts;
    std::set<std::string> inAll;
    for (const auto& entry : RPCPacketRegistry::entries()) {
        for (unsigned protocol : {RPCPacketRegistry::CommitDatabasing, RPCPacketRegistry::Databasing,
                                  RPCPacketRegistry::Service}) {
            // The map creates a missing counter as zero, so no setup is needed. The comparison
            // binds tighter than the conditional, so exactly 1 or 0 is added for each entry and
            // protocol.
            counts[protocol] += (entry.protocols & protocol) != 0 ? 1 : 0;
        }
        // Compares the whole mask, so an entry qualifies only with the three lowest bits set and
        // no other. A fourth protocol bit on one of the shared classes would drop it from this set
        // and fail the check below.
        if (entry.protocols == 7u) inAll.insert(entry.packetName);
    }
    EXPECT_EQ(counts[RPCPacketRegistry::CommitDatabasing], 73);
    EXPECT_EQ(counts[RPCPacketRegistry::Databasing], 57);
    EXPECT_EQ(counts[RPCPacketRegistry::Service], 22);
    // The outer parentheses are required: the preprocessor doesn't treat braces as grouping and
    // would split the list at its commas into extra macro arguments. Being a set, it doesn't
    // depend on the registry's order.
    EXPECT_EQ(inAll, (std::set<std::string>{"ThrowError", "ReturnBool", "ReturnVoid"}));
    // The registry's order matters here, unlike in the checks above: the error reply is its first
    // entry, although it is the last row of the table. The round-trip tests also compare their
    // samples with the entries by position.
    EXPECT_STREQ(RPCPacketRegistry::entries().front().packetName, "ThrowError");
}

// The three names that differ from their class names.
TEST(RPCPacketIdentifiers, ThreeClassesCarryNamesOfTheirOwn) {
    // Reads the name from a packet that was made directly, while the table test reads it from the
    // registry entry. Both have to carry the same unusual name, since peers and logs may see
    // either. Here "Head" and "Commit" have changed places compared with the class name.
    EXPECT_EQ(RPCPacketCallHeadCommitIds::make()->packetName, "CallCommitHeadIds");
    EXPECT_EQ(RPCPacketCallHeadCommitIds::make()->description(), "CallCommitHeadIds");
    // This name lacks the "Call" that the class name has. Only the name is read, so a null commit
    // data is enough to make the packet.
    EXPECT_EQ(RPCPacketCallCreateCommitData::make(nullptr)->packetName, "CreateCommitData");
    // The reverse case: the packet name has a "Call" that the class name lacks. Default values
    // fill the fields because none of them is looked at.
    EXPECT_EQ(RPCPacketAttachmentMutatingUpdate::make(UUId(), RPCPacketKey{}, Blob(), Blob(), Blob())->packetName,
              "CallAttachmentMutatingUpdate");
}

// Exactly the classes without a field decode from an empty payload, and describe
// themselves by their name alone.
TEST(RPCPacketIdentifiers, TwentyFourClassesHaveNoField) {
    // These are packet names, not class names, hence "CallCommitHeadIds" for the class
    // RPCPacketCallHeadCommitIds. The set sorts itself, so the order of the list is free.
    const std::set<std::string> fieldless{
        "CallBlobIds",      "CallBlobStatistics", "CallCodecName",     "CallCommit",
        "CallCommitDataAll", "CallCommitIds",      "CallDataVersion",   "CallDatabases",
        "CallDefinitions",  "CallDefinitionsHexDigest", "CallDocumentation", "CallFirstCommitId",
        "CallGetDatabase",  "CallCommitHeadIds",  "CallInTransaction", "CallLastCommitId",
        "CallPath",         "CallPing",           "CallResetCommits",  "CallRollback",
        "CallUUId",         "CallUnsetDatabase",  "ReturnPong",        "ReturnVoid"};
    // Guards the list itself: a name typed twice would collapse in the set and leave 23.
    ASSERT_EQ(fieldless.size(), 24u);
    std::set<std::string> decodedFromNothing;
    for (const auto& entry : RPCPacketRegistry::entries()) {
        // The try block sits inside the loop so that a refusal ends only the current entry. For a
        // class with at least one field an Error is the expected outcome, because there are no
        // bytes to read the field from, and it is dropped silently. Any other exception type isn't
        // caught and fails the test.
        try {
            const auto packet = RPCPacketRegistry::decode(entry.id, Blob(), StreamTokenBinaryCodec::instance());
            // Reached only when decoding didn't throw, so the set ends up with precisely the
            // classes that need no bytes.
            decodedFromNothing.insert(packet->packetName);
            EXPECT_EQ(packet->description(), entry.packetName);
        } catch (const Error&) {
        }
    }
    // Equality works in both directions: a class that gained a field goes missing from the decoded
    // set, and a class with fields that wrongly accepts an empty payload appears as an extra name.
    EXPECT_EQ(decodedFromNothing, fieldless);
}

// The two entry points treat an unknown id differently: find answers null and leaves the decision
// to its caller, while decode throws. Code that dereferences the result of find must therefore
// check it first.
TEST(RPCPacketIdentifiers, AnUnknownIdIsRefusedByTheRegistry) {
    // A well-formed id that no row of the table uses, so the refusal comes from the lookup and not
    // from parsing the text.
    const UUId unknown("00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(RPCPacketRegistry::find(unknown), nullptr);
    // Pins the component, the domain, the code and the full message of the error. The message
    // shows the id in braces, unlike the bare text in the table. The payload is empty but plays no
    // part, since the error names the id as the cause.
    StreamTest::expectError([&] { RPCPacketRegistry::decode(unknown, Blob(), StreamTokenBinaryCodec::instance()); },
                            "Zorun.RPCPacketRegistry", "RPCErrors", 1,
                            "Unknown RPC packet ID {00000000-0000-4000-8000-000000000001} [decode].");
}

}  // namespace
}  // namespace Zorun
