// The composite payload forms at their edges: counts from outside, repeated elements,
// streams that cannot be measured, descriptions of odd values, and what must be there.

#include "RPCPacketTestSupport.h"
#include "streams/StreamTestKit.h"

#include "core/packets/Zorun_RPCPacketCoders.h"
#include "core/packets/Zorun_RPCPacketRegistry.h"
#include "core/packets/Zorun_RPCPacketServiceCoders.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryReader.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zorun {
namespace {

using StreamTest::hex;

using Testing::Zeros8;
// The number is little-endian, so the last byte is the highest: 0x10 times 2^56 is 2^60.
const std::string Huge = "04 00 00 00 00 00 00 00 10";  // the count 2^60
const std::string UUIdABytes = "0D AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA";
const std::string UUIdBBytes = "0D BB BB BB BB BB BB BB BB BB BB BB BB BB BB BB BB";

// Takes the id as a value rather than a template argument, so that a table of cases can mix packet
// kinds; callers cast the result when they need fields.
std::shared_ptr<RPCPacket> decodePayload(const UUId& id, const std::string& bytes) {
    return RPCPacketRegistry::decode(id, hex(bytes), StreamTokenBinaryCodec::instance());
}

// A count that the rest of the payload cannot hold is refused before any element is
// read or any room is set aside for them: with 2^60 elements, setting room aside would
// exhaust the memory.
TEST(RPCPacketCoders, CountsBeyondTheBytesLeftAreRefusedAtOnce) {
    const std::string empty = "04 " + Zeros8;
    const std::string registry = empty + " " + empty;
    // The start of a pool, namely its id and two empty strings. The next value read is its
    // function count, which is where the cases put Huge.
    const std::string pool = UUIdABytes + " 0E " + Zeros8 + " 0E " + Zeros8;
    struct Case {
        UUId id;
        std::string bytes;
        // Name of the reader that must report the error; it shows which of several nested counts
        // was refused.
        std::string context;
    };
    // What stands before Huge in a case is valid, so decoding gets as far as the count being
    // tested. The key case adds 34 bytes, enough for one whole key, and must still be refused. In
    // the last case a pool with one function leads through two empty strings to the parameter
    // count.
    const std::vector<Case> cases{
        {RPCPacketReturnVectorOfString::ID, Huge, "readVectorOfString"},
        {RPCPacketReturnVectorOfKey::ID, Huge + " " + UUIdABytes + " " + UUIdBBytes, "readVectorOfKey"},
        {RPCPacketReturnVectorOfBlobInfo::ID, Huge + " 00 00", "readVectorOfBlobInfo"},
        {RPCPacketCallCreateBlobs::ID, Huge, "readVectorOfBlobData"},
        {RPCPacketReturnVectorOfCommitData::ID, Huge, "readVectorOfCommitData"},
        {RPCPacketReturnCommitSyncData::ID, "00 01 0E " + Zeros8 + " 0E " + Zeros8 + " " + Huge,
         "readVectorOfCommitData"},
        {RPCPacketReturnSetOfBlobId::ID, Huge, "readSetOfBlobId"},
        {RPCPacketCallCommitDatas::ID, Huge, "readSetOfCommitId"},
        {RPCPacketReturnSetOfUUId::ID, Huge, "readSetOfUUId"},
        {RPCPacketReturnDefinitionsExtendInfo::ID, empty + " " + empty + " " + empty + " " + empty + " " + empty +
                                                       " " + Huge,
         "readMapOfUUIdToSetOfUUId"},
        {RPCPacketReturnService::ID, registry + " " + Huge, "readVectorOfServiceRemoteFunctionPool"},
        {RPCPacketReturnService::ID, registry + " " + empty + " " + Huge,
         "readVectorOfServiceRemoteAttachmentFunctionPool"},
        {RPCPacketReturnService::ID, registry + " 04 01 00 00 00 00 00 00 00 " + pool + " " + Huge,
         "readServiceRemoteFunctionPool"},
        {RPCPacketReturnService::ID, registry + " " + empty + " 04 01 00 00 00 00 00 00 00 " + pool + " " + Huge,
         "readServiceRemoteAttachmentFunctionPool"},
        {RPCPacketReturnService::ID,
         registry + " 04 01 00 00 00 00 00 00 00 " + pool + " 04 01 00 00 00 00 00 00 00 0E " + Zeros8 + " 0E " +
             Zeros8 + " " + Huge,
         "readFunctionPrototype"},
    };
    for (const auto& c : cases) {
        // The error has to come from the packet coders, not from a token reader running out of
        // bytes: that is what shows the count was checked first.
        StreamTest::expectStreamError([&] { decodePayload(c.id, c.bytes); }, "Zorun.RPCPacketCoders", 2,
                                      StreamTest::premature(c.context));
    }
}

TEST(RPCPacketCoders, BlobAndStringLengthsBeyondThePayloadAreRefused) {
    for (const auto& id : {RPCPacketReturnBlob::ID, RPCPacketReturnString::ID}) {
        // Blob and string share the same length form and differ in the token alone, so one payload
        // serves both.
        const std::string token = id == RPCPacketReturnBlob::ID ? "0F" : "0E";
        try {
            // The length is 2^63 - 1, the largest signed 64-bit number, with two bytes behind it.
            // Adding a read position to it in signed arithmetic would overflow, so a bounds check
            // must not depend on such a sum.
            decodePayload(id, token + " FF FF FF FF FF FF FF 7F 01 02");
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // Domain and code are compared, while the reporting component and the message are left
            // open.
            EXPECT_EQ(error.domain(), "StreamErrors");
            EXPECT_EQ(error.code(), 2);
        }
    }
}

// The bytes of every element are consumed, repeated ones included: the sets after them
// are read from their own bytes.
TEST(RPCPacketCoders, RepeatedElementsAreDroppedAndTheFirstMapEntryStays) {
    // These counts end in a space, unlike the id strings, so an id can be appended directly.
    const std::string one = "04 01 00 00 00 00 00 00 00 ";
    const std::string two = "04 02 00 00 00 00 00 00 00 ";
    // The first set names A twice, the second holds B, and three empty sets follow. The map then
    // announces two entries, both under A: first {B}, then {A, B}. If the second entry's ids were
    // left unread, the decoder would be out of step with the payload.
    const auto packet = std::dynamic_pointer_cast<RPCPacketReturnDefinitionsExtendInfo>(
        decodePayload(RPCPacketReturnDefinitionsExtendInfo::ID,
               two + UUIdABytes + " " + UUIdABytes + " " + one + UUIdBBytes + " 04 " + Zeros8 + " 04 " + Zeros8 + " 04 " + Zeros8 +
                   " " + two + UUIdABytes + " " + one + UUIdBBytes + " " + UUIdABytes + " " + two + UUIdABytes + " " + UUIdBBytes));
    ASSERT_NE(packet, nullptr);
    const UUId a = Testing::uuidOf("{aaaaaaaa-aaaa-aaaa-aaaa-aaaaaaaaaaaa}");
    const UUId b = Testing::uuidOf("{bbbbbbbb-bbbb-bbbb-bbbb-bbbbbbbbbbbb}");
    EXPECT_EQ(packet->value.concepts, (std::set<UUId>{a}));
    EXPECT_EQ(packet->value.clubs, (std::set<UUId>{b}));
    // The second value differs from the first on purpose: overwriting or merging would both give
    // {A, B}, so {B} proves that the first entry was kept.
    EXPECT_EQ(packet->value.memberships, (std::map<UUId, std::set<UUId>>{{a, {b}}}));
}

// A stream without a known end (a reader over a byte source) is read element by
// element, without room set aside.
TEST(RPCPacketCoders, StreamsThatCannotBeMeasuredAreReadElementByElement) {
    const auto encoder = StreamTokenBinaryCodec::instance()->createEncoder();
    // Two lists go into one stream back to back, so the second can be read correctly just when the
    // first reader stops exactly after its last element.
    writeVectorOfKey(Testing::sampleKeys(), encoder);
    writeVectorOfCommitData(Testing::sampleCommitDatas(), encoder);
    const Blob bytes = encoder->endEncoding();
    // Built directly over a byte source instead of through the codec's decoder, which gives the
    // coders a stream whose remaining length they cannot ask for.
    const std::shared_ptr<StreamReading> reader = StreamTokenBinaryReader::make(StreamReaderBlob::make(bytes));
    EXPECT_EQ(readVectorOfKey(reader), Testing::sampleKeys());
    Testing::expectSameField(readVectorOfCommitData(reader), Testing::sampleCommitDatas(), "commitDatas");
}

TEST(RPCPacketCoders, DescriptionsShowEdgeValuesWithoutFailing) {
    // The largest uint64 would print as -1 if a description passed it through a signed type.
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    // The helper gets the number directly and the packet contributes its name. Making an upload
    // packet of this size is no option, as its payload is a blob of that many bytes.
    EXPECT_EQ(RPCPacketCallUploadData::make(0)->describeCount(most), "CallUploadData(count=18446744073709551615)");
    EXPECT_EQ(RPCPacketCallDownloadData::make(0)->describeSize(most), "CallDownloadData(size=18446744073709551615)");
    // Here the size is a plain uint64 field, so the packet itself can hold the largest value.
    EXPECT_EQ(RPCPacketCallReadBlob::make(BlobId(), most, 0)->description(),
              "CallReadBlob(blobId=" + std::string(40, '0') + ", size=18446744073709551615, offset=0)");
    // A layout a peer may send whose data type is none of the known ones.
    EXPECT_EQ(RPCPacketCallCreateBlob::make(BlobLayout(200, 0), Blob())->description(),
              "CallCreateBlob(blobLayout=200-0, size=0)");
    EXPECT_EQ(RPCPacketReturnOptionalCommitId::make(std::nullopt)->description(), "ReturnOptionalCommitId(nil)");
    // A nil uuid that is present prints its zeros; the word nil is kept for an absent value.
    EXPECT_EQ(RPCPacketReturnOptionalUUId::make(UUId())->description(),
              "ReturnOptionalUUId({00000000-0000-0000-0000-000000000000})");
    // A null record reads the same as a record without header, so the description must test the
    // record before reaching for its header.
    EXPECT_EQ(RPCPacketCallCreateCommitData::make(nullptr)->description(), "CreateCommitData(nil)");
}

TEST(RPCPacketCoders, AServicePrototypeNamingAnUnknownTypeFailsTheWholeDecode) {
    auto pools = Testing::sampleFunctionPools();
    // The packet gets empty definitions, so the types named in the sample prototypes have nothing
    // to be found in.
    const auto packet = RPCPacketReturnService::make(Definitions::make(), std::move(pools), {});
    const auto encoder = StreamTokenBinaryCodec::instance()->createEncoder();
    // Encoding stands outside the try block: it must succeed, and the failure belongs to decoding
    // alone.
    packet->encode(encoder);
    try {
        RPCPacketRegistry::decode(packet->packetId, encoder->endEncoding(), StreamTokenBinaryCodec::instance());
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        // The domain is TypeErrors, not StreamErrors: the bytes are well formed, and it is the
        // lookup of a named type that fails.
        EXPECT_EQ(error.domain(), "TypeErrors");
        EXPECT_EQ(error.code(), 85);
    }
}

TEST(RPCPacketCoders, WhatMustBeThereIsRefusedWhenAbsent) {
    const auto encoder = StreamTokenBinaryCodec::instance()->createEncoder();
    // The inline form has no presence flag, so null could not be expressed in the payload; the
    // writer raises a panic instead of leaving the definitions out.
    StreamTest::expectError([&] { RPCPacketCallService::make(nullptr)->encode(encoder); }, "Zorun.RPCPacketCoders",
                            "PanicErrors", 10, "Panic: no definitions to write [writeDefinitionsInline].");
    // The pool is valid except for its one function, whose prototype is null. The pool's writer
    // must let the panic from the nested prototype writer through.
    ServiceRemoteFunctionPoolDescription pool{UUId(), "", "", {{nullptr, ""}}};
    StreamTest::expectError([&] { writeServiceRemoteFunctionPool(pool, encoder); }, "Zorun.RPCPacketCoders",
                            "PanicErrors", 10, "Panic: no prototype to write [writeFunctionPrototype].");
}

}  // namespace
}  // namespace Zorun
