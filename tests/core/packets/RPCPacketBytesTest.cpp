// The token-binary payloads of packets of each kind, written out by hand from the
// format: each value is its token byte (0 bool, 1 uint8, 4 uint64, 7 int32, 8 int64,
// 10 double, 11 blob id, 12 commit id, 13 uuid, 14 string, 15 blob) and its bytes,
// numbers little-endian, strings and blobs after their 8-byte length.

#include "RPCPacketTestSupport.h"
#include "streams/StreamTestKit.h"

#include "core/packets/Zorun_RPCPacketRegistry.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using StreamTest::hex;

using Testing::Zeros8;
// Ids have a fixed width, so no length precedes them: the token 0B, then exactly 20 bytes, 01 to
// 14 in hex. They must stay equal to what Testing::sampleBlobId() holds, because the tests pair
// the two.
const std::string BlobIdBytes = "0B 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14";
// The same 20-byte form under the token 0C, which is all that tells a commit id from a blob id in
// the payload.
const std::string CommitIdBytes = "0C C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF D0 D1 D2 D3";
const std::string UUId1Bytes = "0D 11 11 11 11 11 11 41 11 81 11 11 11 11 11 11 11";
const std::string NilUUIdBytes = "0D 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
// A key is two uuids one after the other, each with its own 0D token; nothing marks the pair as a
// key and no count precedes it.
const std::string KeyBytes =
    "0D AA AA AA AA AA AA 4A AA 8A AA AA AA AA AA AA AA 0D CC CC CC CC CC CC 4C CC 8C CC CC CC CC CC CC CC";
// Text of a default-made UUId as descriptions print it, braces included; its payload form is
// NilUUIdBytes.
const std::string Nil = "{00000000-0000-0000-0000-000000000000}";

// The packet encodes to the bytes, and the bytes decode, through the packet's id, to a
// packet that encodes to them again and has the same description.
std::shared_ptr<RPCPacket> expectBytes(const std::shared_ptr<RPCPacket>& packet, const std::string& bytes,
                                       const std::string& description) {
    // Checks the writer alone against the handwritten bytes, so a mistake shared by encoder and
    // decoder cannot cancel itself out.
    EXPECT_EQ(Testing::encodedPacket(*packet), hex(bytes)) << packet->packetName;
    // Decodes the handwritten bytes rather than the encoder's output, so the reader is tested even
    // when the check above has failed.
    const auto decoded = RPCPacketRegistry::decode(packet->packetId, hex(bytes), StreamTokenBinaryCodec::instance());
    // Packets are compared through their encoding. Together with the two descriptions this shows
    // that nothing written was lost or altered, without a comparison for each packet class.
    EXPECT_EQ(Testing::encodedPacket(*decoded), hex(bytes)) << packet->packetName;
    EXPECT_EQ(packet->description(), description);
    EXPECT_EQ(decoded->description(), description);
    // Handed back so that a test can cast it to its class and look at fields the description
    // leaves out.
    return decoded;
}

// For payloads that do not encode back to themselves or whose fields are to be examined. The
// result is null when the packet registered under Packet::ID is of another class, since
// dynamic_pointer_cast yields null on a mismatch.
template <typename Packet>
std::shared_ptr<Packet> decodeBytes(const std::string& bytes) {
    return std::dynamic_pointer_cast<Packet>(
        RPCPacketRegistry::decode(Packet::ID, hex(bytes), StreamTokenBinaryCodec::instance()));
}

TEST(RPCPacketBytes, BlobRequests) {
    // The data comes before the offset: blob id, a blob of length 2, then the uint64 7. The
    // description gives the blob's size in place of its bytes.
    expectBytes(RPCPacketCallWriteBlob::make(Testing::sampleBlobId(), Blob{0xaa, 0xbb}, 7),
                BlobIdBytes + " 0F 02 00 00 00 00 00 00 00 AA BB 04 07 00 00 00 00 00 00 00",
                "CallWriteBlob(blobId=" + Testing::BlobIdText + ", size=2, offset=7)");
    // Size and offset are both uint64, so their tokens cannot reveal a swap; the different values
    // 3 and 7 do.
    expectBytes(RPCPacketCallReadBlob::make(Testing::sampleBlobId(), 3, 7),
                BlobIdBytes + " 04 03 00 00 00 00 00 00 00 04 07 00 00 00 00 00 00 00",
                "CallReadBlob(blobId=" + Testing::BlobIdText + ", size=3, offset=7)");
    // A row id is signed: -5 is 2^64 - 5 in two's complement, so its low byte is FB and the other
    // seven are FF. The size beside it is unsigned and has the token 04.
    expectBytes(RPCPacketCallBlobRead::make(-5, 3), "08 FB FF FF FF FF FF FF FF 04 03 00 00 00 00 00 00 00",
                "CallBlobRead(rowId=-5, size=3)");
    // A layout is two uint8 values, the data type (9 for Float) and the component number 3. The
    // size 4096 is 0x1000, hence 00 10 in little-endian order.
    expectBytes(RPCPacketCallBlobStreamCreate::make(BlobLayout(BlobLayout::Float, 3), 4096),
                "01 09 01 03 04 00 10 00 00 00 00 00 00", "CallBlobStreamCreate(blobLayout=float-3, size=4096)");
    expectBytes(RPCPacketCallBlobInfos::make(std::set<BlobId>()), "04 " + Zeros8, "CallBlobInfos(count=0)");
    // A request without arguments has an empty payload, and its description has no parentheses.
    expectBytes(RPCPacketCallBlobIds::make(), "", "CallBlobIds");
    // An absent record keeps its place and is counted.
    std::vector<std::shared_ptr<BlobData>> datas{nullptr};
    // After the count of 1, the last two zero bytes are a bool token and the value false, the flag
    // of the absent record.
    expectBytes(RPCPacketCallCreateBlobs::make(std::move(datas)), "04 01 00 00 00 00 00 00 00 00 00",
                "CallCreateBlobs(count=1)");
}

TEST(RPCPacketBytes, ABlobIdNamedTwiceDecodesOnceAndIsCountedOnce) {
    // The payload announces two ids and holds the same one twice. expectBytes would not fit here:
    // the set keeps one id, so encoding it again would give a count of 1 and different bytes.
    const auto packet = decodeBytes<RPCPacketCallBlobDatas>("04 02 00 00 00 00 00 00 00 " + BlobIdBytes + " " +
                                                            BlobIdBytes);
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(packet, nullptr);
    EXPECT_EQ(packet->blobIds, (std::set<BlobId>{Testing::sampleBlobId()}));
    EXPECT_EQ(packet->description(), "CallBlobDatas(count=1)");
}

TEST(RPCPacketBytes, CommitRequests) {
    expectBytes(RPCPacketCallCommitExists::make(CommitId()),
                "0C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                "CallCommitExists(" + std::string(40, '0') + ")");
    // A record whose header is absent: its flag, the header's flag, the data.
    const auto decoded = expectBytes(RPCPacketCallCreateCommitData::make(CommitData::make(nullptr, Blob{9})),
                                     "00 01 00 00 0F 01 00 00 00 00 00 00 00 09", "CreateCommitData(nil)");
    // The absent header must come back as null, not as a header filled with default values.
    EXPECT_EQ(std::dynamic_pointer_cast<RPCPacketCallCreateCommitData>(decoded)->commitData->header, nullptr);
    // The empty string given as third argument is what leaves nothing between the two commas of
    // the expected description.
    const auto header = CommitHeader::make(Testing::sampleCommitId(), CommitId(), "", 0, CommitId(), 0.0);
    EXPECT_EQ(RPCPacketCallCreateCommitData::make(CommitData::make(header, Blob()))->description(),
              "CreateCommitData(" + Testing::CommitIdText + ", ,...)");
    expectBytes(RPCPacketCallCommitSyncData::make(std::set<CommitId>{Testing::sampleCommitId()}),
                "04 01 00 00 00 00 00 00 00 " + CommitIdBytes, "CallCommitSyncData(count=1)");
}

TEST(RPCPacketBytes, TransactionMetadataAndDocumentRequests) {
    // The mode travels as one uint8, and Exclusive is 2. Changing the numbers of the enumeration
    // would change the payload.
    expectBytes(RPCPacketCallBeginTransaction::make(TransactionMode::Exclusive), "01 02",
                "CallBeginTransaction(Exclusive)");
    // A mode number outside the known ones is not refused while decoding: the 7 is kept as it
    // came, and the description has to cope with it.
    const auto unknownMode = decodeBytes<RPCPacketCallBeginTransaction>("01 07");
    EXPECT_EQ(static_cast<int>(unknownMode->mode), 7);
    EXPECT_EQ(unknownMode->description(), "CallBeginTransaction(\?\?\?)");
    // A size travels as a blob of that many zero bytes.
    expectBytes(RPCPacketCallUploadData::make(3), "0F 03 00 00 00 00 00 00 00 00 00 00", "CallUploadData(size=3)");
    // With size 0 the blob is just its length, eight zero bytes after the token.
    expectBytes(RPCPacketCallDownloadData::make(0), "0F " + Zeros8, "CallDownloadData(size=0)");
    // Attachment id, key and blob follow each other without separators; the description names the
    // attachment id and leaves out the rest.
    expectBytes(RPCPacketCallSetInAttachment::make(Testing::sampleUUId(1), Testing::sampleKey(), Blob{1}),
                UUId1Bytes + " " + KeyBytes + " 0F 01 00 00 00 00 00 00 00 01",
                "CallSetInAttachment(" + Testing::UUIdText1 + ")");
    // Absent definitions are allowed here and become a false flag. CallService has no such flag
    // and refuses null.
    expectBytes(RPCPacketCallExtendDefinitions::make(nullptr), "00 00", "CallExtendDefinitions");
    expectBytes(RPCPacketCallSetDatabase::make(""), "0E " + Zeros8, "CallSetDatabase()");
    expectBytes(RPCPacketCallKeysInAttachment::make(UUId()), NilUUIdBytes, "CallKeysInAttachment(" + Nil + ")");
}

TEST(RPCPacketBytes, ServiceRequestsAndCallbacks) {
    // The function's name and arguments are in the payload but not in the description, which is
    // the bare packet name.
    expectBytes(RPCPacketCallFunction::make(Testing::sampleUUId(1), "f", Blob{}),
                UUId1Bytes + " 0E 01 00 00 00 00 00 00 00 66 0F " + Zeros8, "CallFunction");
    // The description prints the key's concept twice, as k.RId and as cID, while the payload
    // carries the key's two uuids once.
    expectBytes(RPCPacketCallAttachmentGettingGet::make(Testing::sampleUUId(1), Testing::sampleKey()),
                UUId1Bytes + " " + KeyBytes,
                "CallAttachmentGettingGet(a.RId=" + Testing::UUIdText1 + ", k.Id=" + Testing::KeyInstanceText +
                    ", k.RId=" + Testing::KeyConceptText + ", cID=" + Testing::KeyConceptText + ")");
    // A default key is two nil uuids, so with the attachment id three nil uuids open the payload.
    // The second blob has 17 bytes, length 11 in hex; the 00 01 after its zeros is the final bool,
    // shown as rec=1.
    expectBytes(RPCPacketCallAttachmentMutatingDiff::make(UUId(), RPCPacketKey{}, Blob{1, 2}, Blob(17, 0), true),
                NilUUIdBytes + " " + NilUUIdBytes + " " + NilUUIdBytes +
                    " 0F 02 00 00 00 00 00 00 00 01 02 0F 11 00 00 00 00 00 00 00 " +
                    "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01",
                "CallAttachmentMutatingDiff(a.RId=" + Nil + ", k.Id=" + Nil + ", k.RId=" + Nil +
                    ", tb=2, vb=17, rec=1)");
    // The position id comes last, after the blob, and is printed in full while the blob is reduced
    // to its size.
    expectBytes(RPCPacketCallAttachmentMutatingRemoveInXArray::make(UUId(), RPCPacketKey{}, Blob(), UUId()),
                NilUUIdBytes + " " + NilUUIdBytes + " " + NilUUIdBytes + " 0F " + Zeros8 + " " + NilUUIdBytes,
                "CallAttachmentMutatingRemoveInXArray(a.RId=" + Nil + ", k.Id=" + Nil + ", k.RId=" + Nil +
                    ", pb=0, po=" + Nil + ")");
    // Three empty blobs are alike in the payload, so this looks at the labels pb, tb and vb and
    // their order.
    EXPECT_EQ(RPCPacketCallAttachmentMutatingUnionInSet::make(UUId(), RPCPacketKey{}, Blob(), Blob(), Blob())
                  ->description(),
              "CallAttachmentMutatingUnionInSet(a.RId=" + Nil + ", k.Id=" + Nil + ", k.RId=" + Nil +
                  ", pb=0, tb=0, vb=0)");
}

TEST(RPCPacketBytes, Replies) {
    expectBytes(RPCPacketReturnBool::make(true), "00 01", "ReturnBool(true)");
    expectBytes(RPCPacketReturnBool::make(false), "00 00", "ReturnBool(false)");
    expectBytes(RPCPacketReturnOptionalString::make(std::string("abc")),
                "00 01 0E 03 00 00 00 00 00 00 00 61 62 63", "ReturnOptionalString(abc)");
    // A present but empty string differs from an absent one: the flag is true and a zero length
    // follows, and the description shows empty parentheses instead of nil.
    expectBytes(RPCPacketReturnOptionalString::make(std::string()), "00 01 0E " + Zeros8, "ReturnOptionalString()");
    expectBytes(RPCPacketReturnOptionalString::make(std::nullopt), "00 00", "ReturnOptionalString(nil)");
    expectBytes(RPCPacketReturnOptionalInt64::make(5), "00 01 08 05 00 00 00 00 00 00 00", "ReturnOptionalInt64(5)");
    expectBytes(RPCPacketReturnInt64::make(-1), "08 FF FF FF FF FF FF FF FF", "ReturnInt64(-1)");
    expectBytes(RPCPacketReturnBlob::make(Blob()), "0F " + Zeros8, "ReturnBlob(size=0)");
    expectBytes(RPCPacketReturnBlobInfo::make(nullptr), "00 00", "ReturnBlobInfo");
    // After the flag and the id come the float-3 layout, the uint64 12, the bool true and the
    // int64 -9, whose low byte is F7.
    expectBytes(RPCPacketReturnBlobInfo::make(Testing::sampleBlobInfo()),
                "00 01 " + BlobIdBytes + " 01 09 01 03 04 0C 00 00 00 00 00 00 00 00 01 08 F7 FF FF FF FF FF FF FF",
                "ReturnBlobInfo");
    expectBytes(RPCPacketReturnSetOfCommitId::make(std::set<CommitId>()), "04 " + Zeros8,
                "ReturnSetOfCommitId(count=0)");
    expectBytes(RPCPacketReturnVectorOfKey::make(std::vector<RPCPacketKey>{Testing::sampleKey()}),
                "04 01 00 00 00 00 00 00 00 " + KeyBytes, "ReturnVectorOfKey(count=1)");
    // Payload order differs from the argument order of CommitHeader::make: the double comes third
    // here, before the string, though make takes it last. The int32 and the final commit id follow
    // the string.
    expectBytes(RPCPacketReturnCommitHeader::make(Testing::sampleCommitHeader()),
                "00 01 " + CommitIdBytes + " 0C EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE " +
                    "0A 00 00 08 40 FC 54 D9 41 0E 06 00 00 00 00 00 00 00 78 2C 20 28 79 29 07 03 00 00 00 " +
                    "0C 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
                "ReturnCommitHeader");
    std::string sixEmpty;
    // An empty collection is a bare count of 0, so an info with nothing in it is six such counts
    // in a row.
    for (int i = 0; i < 6; ++i) sixEmpty += " 04 " + Zeros8;
    const auto info = expectBytes(RPCPacketReturnDefinitionsExtendInfo::make(DefinitionsExtendInfo()), sixEmpty,
                                  "ReturnDefinitionsExtendInfo");
    EXPECT_EQ(std::dynamic_pointer_cast<RPCPacketReturnDefinitionsExtendInfo>(info)->value.count(), 0u);
    expectBytes(RPCPacketReturnVoid::make(), "", "ReturnVoid");
}

TEST(RPCPacketBytes, AnInt64PayloadIsNoBool) {
    // Each value carries its token, so a payload of the wrong type fails at its first byte instead
    // of being read as a bool.
    StreamTest::expectError([] { decodeBytes<RPCPacketReturnBool>("08 FF FF FF FF FF FF FF FF"); },
                            "Zorun.StreamTokenBinaryDecoder", "StreamErrors", 11,
                            "Expected token bool, got int64 [readBool].");
}

TEST(RPCPacketBytes, TheErrorReplyCarriesTheSixFieldsWithAnInt32Code) {
    // The code -2 is an int32, FE FF FF FF. The empty second string still takes its place as a
    // zero length, and the colon and line break in the message pass through unescaped.
    const auto decoded = expectBytes(RPCPacketThrowError::make(Error("h", "", "c", "d", -2, "m:\n")),
                                     "0E 01 00 00 00 00 00 00 00 68 0E " + Zeros8 +
                                         " 0E 01 00 00 00 00 00 00 00 63 0E 01 00 00 00 00 00 00 00 64 "
                                         "07 FE FF FF FF 0E 03 00 00 00 00 00 00 00 6D 3A 0A",
                                     "ThrowError([@h]:c:d:-2:m:\n)");
    const auto& error = std::dynamic_pointer_cast<RPCPacketThrowError>(decoded)->error;
    EXPECT_EQ(error.code(), -2);
    EXPECT_STREQ(error.what(), "[@h]:c:d:-2:m:\n");
    // A code beyond 32 bits travels as its low 32 bits.
    const auto narrowed = decodeBytes<RPCPacketThrowError>(
        std::string("0E ") + Zeros8 + " 0E " + Zeros8 + " 0E " + Zeros8 + " 0E " + Zeros8 + " 07 01 00 00 00 0E " +
        Zeros8);
    // 2^32 + 1 keeps its low four bytes 01 00 00 00 and so encodes like code 1. The 1 is made 64
    // bits wide first, as shifting a 32-bit int by 32 is undefined.
    EXPECT_EQ(Testing::encodedPacket(*RPCPacketThrowError::make(Error("", "", "", "", (std::int64_t{1} << 32) + 1, ""))),
              Testing::encodedPacket(*narrowed));
    EXPECT_EQ(narrowed->error.code(), 1);
}

TEST(RPCPacketBytes, AServiceDescriptionIsTheDefinitionsThenTheTwoPoolLists) {
    // An empty registry: no type, no attachment.
    const std::string emptyRegistry = "04 " + Zeros8 + " 04 " + Zeros8;
    expectBytes(RPCPacketReturnService::make(Definitions::make(), {}, {}),
                emptyRegistry + " 04 " + Zeros8 + " 04 " + Zeros8, "ReturnService");
    // One pool holding "f" () -> void, documented "d"; one attachment pool without function.
    std::vector<ServiceRemoteFunctionPoolDescription> pools{
        {Testing::sampleUUId(1), "p", "", {{FunctionPrototype::make("f", {}, TypeVoid::instance()), "d"}}}};
    std::vector<ServiceRemoteAttachmentFunctionPoolDescription> attachmentPools{{UUId(), "", "", {}}};
    const auto decoded = expectBytes(
        RPCPacketReturnService::make(Definitions::make(), std::move(pools), std::move(attachmentPools)),
        emptyRegistry + " 04 01 00 00 00 00 00 00 00 " + UUId1Bytes + " 0E 01 00 00 00 00 00 00 00 70 0E " + Zeros8 +
            " 04 01 00 00 00 00 00 00 00 0E 01 00 00 00 00 00 00 00 64 0E 01 00 00 00 00 00 00 00 66 04 " + Zeros8 +
            " 01 00 04 01 00 00 00 00 00 00 00 " + NilUUIdBytes + " 0E " + Zeros8 + " 0E " + Zeros8 + " 04 " + Zeros8,
        "ReturnService");
    // A cast to a reference throws std::bad_cast for another class, so no null check is needed.
    const auto& service = dynamic_cast<const RPCPacketReturnService&>(*decoded);
    // Both sizes are asserted before indexing, so a wrong count ends the test rather than reading
    // past the end.
    ASSERT_EQ(service.functionPools.size(), 1u);
    ASSERT_EQ(service.functionPools[0].functions.size(), 1u);
    EXPECT_EQ(service.functionPools[0].functions[0].prototype->representation(), "f() -> void");
    EXPECT_EQ(service.attachmentFunctionPools.size(), 1u);
}

}  // namespace
}  // namespace Zorun
