/*
 * Pins the StreamBinary layout byte by byte and the way its encoder and decoder fail. Values go
 * through an encoder until endEncoding hands over the blob; a decoder then walks such a blob by an
 * offset that moves forward with successful reads. Expected bytes are written by hand or come from
 * the test kit, so encoder and decoder are checked against the layout and not merely against each
 * other. The failure tests look at the error's component, code and message, and at the offset left
 * behind, because callers can go on reading after a failed read.
 */
#include "StreamTestKit.h"

#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamBinarySizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using namespace StreamTest;

const std::string BinaryDecoderComponent = "Zorun.StreamBinaryDecoder";
const std::string BinaryEncoderComponent = "Zorun.StreamBinaryEncoder";

TEST(StreamBinaryEncoder, LaysOutEveryKindLittleEndianWithLengthPrefixes) {
    const auto encoder = StreamBinaryEncoder::make();
    writeSample(*encoder);
    EXPECT_EQ(encoder->endEncoding(), sampleBinaryBytes());
}

TEST(StreamBinaryEncoder, ExamplesOfTheLayout) {
    struct Case {
        std::function<void(StreamWriting&)> write;
        std::string bytes;
    };
    // The low byte comes first: 0x0102 becomes 02 01, and -2, which is 0xFFFE in 16 bits, becomes
    // FE FF. Strings and blobs start with a 64-bit byte count, so an empty one still takes eight
    // zero bytes.
    const std::vector<Case> cases = {
        {[](auto& w) { w.writeUInt16(0x0102); }, "02 01"},
        {[](auto& w) { w.writeUInt32(1); }, "01 00 00 00"},
        {[](auto& w) { w.writeInt16(-2); }, "FE FF"},
        {[](auto& w) { w.writeFloat(1.0f); }, "00 00 80 3F"},
        {[](auto& w) { w.writeDouble(1.0); }, "00 00 00 00 00 00 F0 3F"},
        {[](auto& w) { w.writeString("abc"); }, "03 00 00 00 00 00 00 00 61 62 63"},
        {[](auto& w) { w.writeString(""); }, "00 00 00 00 00 00 00 00"},
        {[](auto& w) { w.writeBlob(Blob()); }, "00 00 00 00 00 00 00 00"},
        {[](auto& w) { w.writeBool(true); }, "01"},
    };
    for (const Case& c : cases) {
        const auto encoder = StreamBinaryEncoder::make();
        c.write(*encoder);
        EXPECT_EQ(encoder->endEncoding(), hex(c.bytes)) << c.bytes;
    }
}

// Strings of every length around the point where bytes stop going in one by one, one
// after the other in one record that outgrows the encoder's first capacity, against
// the length prefixes and bytes laid out here by hand.
TEST(StreamBinaryEncoder, StringsOfEveryShortLengthAndALongOneFollowEachOther) {
    const auto encoder = StreamBinaryEncoder::make();
    Blob expected;
    // A length of 300 is 0x12C, so its prefix starts 2C 01 and exercises a second length byte,
    // which the shorter strings leave at zero.
    for (const std::size_t length : {0, 1, 2, 3, 4, 5, 6, 8, 15, 16, 17, 300}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text.push_back(static_cast<char>('a' + i % 26));
        }
        encoder->writeString(text);
        for (int shift = 0; shift < 64; shift += 8) {
            expected.push_back(static_cast<std::uint8_t>(length >> shift));
        }
        expected.insert(expected.end(), text.begin(), text.end());
        // This marker follows each string directly. A string that wrote one byte too many or too
        // few would shift it, and 0xA5 cannot be mistaken for one of the letters a to z.
        encoder->writeUInt8(0xA5);
        expected.push_back(0xA5);
    }
    EXPECT_EQ(encoder->endEncoding(), expected);
}

// The layout a big-endian host uses: numbers are reversed into little-endian order,
// identifier and payload bytes are not. Built here with the swap flag set.
TEST(StreamBinaryEncoder, SwappedLayoutReversesNumbersOnly) {
    const Sample s;
    // The constructor takes the swap flag directly. On a little-endian host, setting it yields
    // big-endian numbers, so both byte orders can be tested on one machine.
    StreamBinaryEncoder encoder(true);
    encoder.writeUInt16(0x0102);
    encoder.writeUInt32s(s.uint32s.data(), 2);
    encoder.writeString("ab");
    encoder.writeUUId(s.uuid);
    encoder.writeDouble(1.0);
    const Blob blob = encoder.endEncoding();
    // In order: 0x0102 as 01 02, the two array elements 0 and 0x01020304 with no count before
    // them, the string length 2 as eight bytes, then 61 62. The identifier keeps its byte order,
    // and 1.0 ends the record as 3F F0 and six zeros.
    EXPECT_EQ(blob, concat({hex("01 02 00 00 00 00 01 02 03 04 00 00 00 00 00 00 00 02 61 62"),
                            hex("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF 3F F0 00 00 00 00 00 00")}));

    // The decoder needs the same flag as the encoder, since nothing in the bytes tells which order
    // was used. Length prefixes are swapped too; unswapped, the 2 would read as a huge length and
    // readString would fail.
    StreamBinaryDecoder decoder(blob, true);
    EXPECT_EQ(decoder.readUInt16(), 0x0102);
    std::uint32_t values[2];
    decoder.readUInt32s(values, 2);
    EXPECT_EQ(values[1], 0x01020304u);
    EXPECT_EQ(decoder.readString(), "ab");
    EXPECT_EQ(decoder.readUUId(), s.uuid);
    EXPECT_EQ(decoder.readDouble(), 1.0);
}

TEST(StreamBinaryEncoder, EndedEncoderRefusesWritesAndKeepsTheBlobHandedOver) {
    const Sample s;
    const auto encoder = StreamBinaryEncoder::make();
    encoder->writeUInt8(7);
    const Blob blob = encoder->endEncoding();
    EXPECT_TRUE(encoder->isEnded());

    // An empty array writes nothing and so tests nothing.
    EXPECT_NO_THROW(encoder->writeUInt16s(s.uint16s.data(), 0));

    // Array writes are refused under the name of the single-value write, such as writeUInt16 for
    // writeUInt16s, because the ended test happens per element. That is also why the zero-count
    // call above passes. Ending twice is refused like a write.
    const std::vector<std::pair<std::string, std::function<void()>>> refused = {
        {"writeBool", [&] { encoder->writeBool(true); }},
        {"writeUInt8", [&] { encoder->writeUInt8(1); }},
        {"writeUInt16", [&] { encoder->writeUInt16(1); }},
        {"writeUInt32", [&] { encoder->writeUInt32(1); }},
        {"writeUInt64", [&] { encoder->writeUInt64(1); }},
        {"writeInt8", [&] { encoder->writeInt8(1); }},
        {"writeInt16", [&] { encoder->writeInt16(1); }},
        {"writeInt32", [&] { encoder->writeInt32(1); }},
        {"writeInt64", [&] { encoder->writeInt64(1); }},
        {"writeFloat", [&] { encoder->writeFloat(1); }},
        {"writeDouble", [&] { encoder->writeDouble(1); }},
        {"writeBlobId", [&] { encoder->writeBlobId(s.blobId); }},
        {"writeCommitId", [&] { encoder->writeCommitId(s.commitId); }},
        {"writeUUId", [&] { encoder->writeUUId(s.uuid); }},
        {"writeString", [&] { encoder->writeString("x"); }},
        {"writeBlob", [&] { encoder->writeBlob(s.blob); }},
        {"writeUInt16", [&] { encoder->writeUInt16s(s.uint16s.data(), 2); }},
        {"writeFloat", [&] { encoder->writeFloats(s.floats.data(), 1); }},
        {"writeInt64", [&] { encoder->writeInt64s(s.int64s.data(), 3); }},
        {"endEncoding", [&] { encoder->endEncoding(); }},
    };
    for (const auto& [context, call] : refused) {
        expectStreamError(call, BinaryEncoderComponent, 1, ended(context));
    }
    // Compared only after all the refused calls, so a write that still reached the handed-over
    // bytes would show here.
    EXPECT_EQ(blob, hex("07"));
}

TEST(StreamBinaryDecoder, ReadsWhatTheLayoutSays) {
    const Blob blob = sampleBinaryBytes();
    const auto decoder = StreamBinaryDecoder::make(blob);
    readSample(*decoder);
    EXPECT_FALSE(decoder->hasMore());

    // A bool is read as zero or nonzero, not compared with 1, so the byte 02 counts as true.
    const Blob two = hex("02 00");
    EXPECT_TRUE(StreamBinaryDecoder::make(two)->readBool());
}

TEST(StreamBinaryDecoder, IdentifiersAreNotValidated) {
    // Twenty bytes are enough for either 20-byte identifier and for the 16-byte UUId, so one blob
    // serves the three reads with a rewind in between. All-zero identifiers come back as the
    // invalid or nil value instead of raising an error.
    const Blob zeros(20, 0);
    const auto decoder = StreamBinaryDecoder::make(zeros);
    EXPECT_EQ(decoder->readBlobId(), BlobId::invalid());
    decoder->rewind();
    EXPECT_EQ(decoder->readCommitId(), CommitId::invalid());
    decoder->rewind();
    EXPECT_EQ(decoder->readUUId(), UUId::nil());
}

TEST(StreamBinaryDecoder, ShortReadFailsNamingTheOperationAndKeepsTheOffset) {
    const Blob blob = hex("01 02 03");
    const auto decoder = StreamBinaryDecoder::make(blob);
    EXPECT_EQ(decoder->readUInt16(), 0x0201);
    EXPECT_EQ(decoder->offset(), 2u);
    // One byte is left and two are needed. The failed read consumes nothing, so the remaining 03
    // can still be read as a single byte afterwards.
    expectStreamError([&] { decoder->readUInt16(); }, BinaryDecoderComponent, 2, premature("readUInt16"));
    EXPECT_EQ(decoder->offset(), 2u);
    EXPECT_TRUE(decoder->hasMore());
    EXPECT_EQ(decoder->readUInt8(), 3);
}

TEST(StreamBinaryDecoder, EveryReadOnAnEmptyBlobNamesItself) {
    const Blob empty;
    const auto d = StreamBinaryDecoder::make(empty);
    std::uint8_t bytes[1];
    // The names show which step fails first. readString and readBlob stop at their 64-bit length
    // and so report readUInt64, and readInt8s reports its element read. The null destination is
    // never written, as the first element already fails. setOffset(0) fails as well, because an
    // empty blob has no byte at offset 0.
    const std::vector<std::pair<std::string, std::function<void()>>> reads = {
        {"readBool", [&] { d->readBool(); }},         {"readUInt8", [&] { d->readUInt8(); }},
        {"readUInt16", [&] { d->readUInt16(); }},     {"readUInt32", [&] { d->readUInt32(); }},
        {"readUInt64", [&] { d->readUInt64(); }},     {"readInt8", [&] { d->readInt8(); }},
        {"readInt16", [&] { d->readInt16(); }},       {"readInt32", [&] { d->readInt32(); }},
        {"readInt64", [&] { d->readInt64(); }},       {"readFloat", [&] { d->readFloat(); }},
        {"readDouble", [&] { d->readDouble(); }},     {"readBlobId", [&] { d->readBlobId(); }},
        {"readCommitId", [&] { d->readCommitId(); }}, {"readUUId", [&] { d->readUUId(); }},
        {"readUInt64", [&] { d->readString(); }},     {"readUInt64", [&] { d->readBlob(); }},
        {"read", [&] { d->read(bytes, 1); }},         {"readInt8", [&] { d->readInt8s(nullptr, 1); }},
        {"setOffset", [&] { d->setOffset(0); }},
    };
    for (const auto& [context, call] : reads) {
        expectStreamError(call, BinaryDecoderComponent, 2, premature(context));
        EXPECT_EQ(d->offset(), 0u);
    }
    // rewind works on an empty blob although setOffset(0) does not, and zero-count reads need no
    // bytes and no destination.
    d->rewind();
    EXPECT_NO_THROW(d->read(bytes, 0));
    EXPECT_NO_THROW(d->readDoubles(nullptr, 0));
}

TEST(StreamBinaryDecoder, PayloadLongerThanTheRestFailsAfterItsLength) {
    // The blob holds four payload bytes, fewer than each length claims. The extreme lengths guard
    // the bounds arithmetic: with the offset at 8, adding 0xFFFFFFFFFFFFFFFF wraps to 7, which a
    // test of offset plus length against the size 12 would accept. The last length is 2 to the
    // 63rd, which turns negative if handled as signed.
    for (const auto& [context, length] : std::vector<std::pair<std::string, std::string>>{
             {"readString", "0A 00 00 00 00 00 00 00"},
             {"readBlob", "0A 00 00 00 00 00 00 00"},
             {"readBlob", "FF FF FF FF FF FF FF FF"},
             {"readString", "00 00 00 00 00 00 00 80"},
         }) {
        const Blob blob = concat({hex(length), hex("61 62 63 64")});
        const auto decoder = StreamBinaryDecoder::make(blob);
        const std::function<void()> read = [&, name = context] {
            // The casts to void give both branches one type; a string and a Blob have no common
            // type for the conditional operator.
            name == "readString" ? (void)decoder->readString() : (void)decoder->readBlob();
        };
        expectStreamError(read, BinaryDecoderComponent, 2, premature(context));
        // The length was read successfully and stays consumed. Only the payload read is refused,
        // so a caller that wants to retry must first move the offset back by eight.
        EXPECT_EQ(decoder->offset(), 8u);
    }
}

TEST(StreamBinaryDecoder, ShortArrayStoresTheElementsThatExist) {
    const Blob blob = hex("01 00 02 00 03");
    const auto decoder = StreamBinaryDecoder::make(blob);
    // Five bytes hold two whole elements and one spare byte. The 0xeeee in the third slot shows
    // that the incomplete element was not stored, and the offset stops at 4, before the spare
    // byte.
    std::uint16_t values[3] = {0, 0, 0xeeee};
    expectStreamError([&] { decoder->readUInt16s(values, 3); }, BinaryDecoderComponent, 2, premature("readUInt16"));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 0xeeee);
    EXPECT_EQ(decoder->offset(), 4u);

    // A count no Blob can hold stores what there is and fails the same way.
    decoder->rewind();
    // Three slots are enough despite the enormous count, since decoding stops after the two
    // elements the blob contains.
    std::uint16_t room[3] = {};
    expectStreamError([&] { decoder->readUInt16s(room, std::numeric_limits<std::uint64_t>::max()); },
                      BinaryDecoderComponent, 2, premature("readUInt16"));
    EXPECT_EQ(decoder->offset(), 4u);
}

TEST(StreamBinaryDecoder, OffsetsInsideTheBlobOnlyCanBeSet) {
    const Blob blob = hex("0A 0B 0C");
    const auto decoder = StreamBinaryDecoder::make(blob);
    // An offset must name an existing byte, so even 3, the size itself, is refused. The end can be
    // reached only by reading up to it, as the read of 0C below does.
    expectStreamError([&] { decoder->setOffset(3); }, BinaryDecoderComponent, 2, premature("setOffset"));
    expectStreamError([&] { decoder->setOffset(std::numeric_limits<std::uint64_t>::max()); }, BinaryDecoderComponent, 2,
                      premature("setOffset"));
    EXPECT_EQ(decoder->offset(), 0u);
    decoder->setOffset(2);
    EXPECT_EQ(decoder->readUInt8(), 0x0C);
    EXPECT_FALSE(decoder->hasMore());
    decoder->rewind();
    EXPECT_EQ(decoder->readUInt8(), 0x0A);
}

TEST(StreamBinaryDecoder, ReadCopiesRawBytes) {
    const Blob blob = hex("01 02 03 04");
    const auto decoder = StreamBinaryDecoder::make(blob);
    std::uint8_t bytes[4] = {};
    // Unlike the array reads, read copies all or nothing: asking for five of four bytes leaves the
    // offset at 0, so the next call starts with 01.
    expectStreamError([&] { decoder->read(bytes, 5); }, BinaryDecoderComponent, 2, premature("read"));
    decoder->read(bytes, 3);
    EXPECT_EQ(Blob(bytes, bytes + 3), hex("01 02 03"));
    EXPECT_EQ(decoder->offset(), 3u);
}

TEST(StreamBinarySizer, AnswersTheLayoutWidths) {
    const auto sizer = StreamBinaryCodec::instance()->createSizer();
    // Arrays carry no count, so three 64-bit values take 3 * 8 = 24 bytes. Identifiers are counted
    // as bare bytes without a length prefix.
    EXPECT_EQ(sizer->sizeOfUInt64s(3), 24u);
    EXPECT_EQ(sizer->sizeOfBlobId(), 20u);
    EXPECT_EQ(sizer->sizeOfUUId(), 16u);
    EXPECT_EQ(sizer->sizeOfInt8s(5), 5u);
}

TEST(StreamBinaryCodec, IsOneInstanceMakingBinaryStreams) {
    EXPECT_EQ(StreamBinaryCodec::instance(), StreamBinaryCodec::instance());
    EXPECT_EQ(StreamBinaryCodec::instance()->name(), "StreamBinary");
    // The returned shared pointer is a temporary that owns the stream for this statement only, so
    // the raw pointer is just compared with null and not kept.
    EXPECT_NE(dynamic_cast<StreamBinaryEncoder*>(StreamBinaryCodec::instance()->createEncoder().get()), nullptr);
    EXPECT_NE(dynamic_cast<StreamBinarySizer*>(StreamBinaryCodec::instance()->createSizer().get()), nullptr);
}

}  // namespace
}  // namespace Zorun
