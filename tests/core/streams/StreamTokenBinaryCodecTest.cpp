/*
 * Pins down the tagged binary format, in which a one-byte token precedes a value and an array
 * carries its element token and count. Encoder and writer are compared with bytes written out by
 * hand, and decoder and reader run through one parameterised suite that expects the same behaviour
 * of both. Errors about tokens name the token class as their component, while a value cut short
 * after a good token is reported by the layer beneath. The last tests cover positioning in the
 * decoder and the sizes computed ahead of writing.
 */
#include "StreamTestKit.h"

#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryDecoder.h"
#include "core/streams/Zorun_StreamTokenBinaryEncoder.h"
#include "core/streams/Zorun_StreamTokenBinaryReader.h"
#include "core/streams/Zorun_StreamTokenBinaryWriter.h"
#include "core/streams/Zorun_StreamWriterBlob.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using namespace StreamTest;

// The component names expected in errors raised at the token level, as opposed to those of the
// binary layer underneath.
const std::string TokenDecoderComponent = "Zorun.StreamTokenBinaryDecoder";
const std::string TokenReaderComponent = "Zorun.StreamTokenBinaryReader";
const std::string TokenEncoderComponent = "Zorun.StreamTokenBinaryEncoder";

// One write per token, with the bytes that follow its token.
TEST(StreamTokenBinaryEncoder, PutsTheTokenOfItsKindBeforeEveryValue) {
    const Sample s;
    const std::uint16_t pair[2] = {1, 2};
    const auto encoder = StreamTokenBinaryEncoder::make();
    encoder->writeBool(true);
    encoder->writeUInt8(7);
    encoder->writeUInt16(0x0102);
    encoder->writeUInt32(1);
    encoder->writeUInt64(2);
    encoder->writeInt8(-1);
    encoder->writeInt16(-2);
    encoder->writeInt32(-3);
    encoder->writeInt64(-4);
    encoder->writeFloat(1.0f);
    encoder->writeDouble(1.0);
    encoder->writeBlobId(s.blobId);
    encoder->writeCommitId(s.commitId);
    encoder->writeUUId(s.uuid);
    encoder->writeString("abc");
    // The braces make a Blob of one byte with the value 9, hence the length 1 and the 09 in the
    // expected bytes.
    encoder->writeBlob(Blob{9});
    // Expected as 10 for the array, 02 for uint16 elements, 04 and eight bytes for the count 2,
    // then 01 00 02 00. The elements themselves carry no tokens.
    encoder->writeUInt16s(pair, 2);
    EXPECT_EQ(encoder->endEncoding(),
              concat({
                  hex("00 01"),
                  hex("01 07"),
                  hex("02 02 01"),
                  hex("03 01 00 00 00"),
                  hex("04 02 00 00 00 00 00 00 00"),
                  hex("05 FF"),
                  hex("06 FE FF"),
                  hex("07 FD FF FF FF"),
                  hex("08 FC FF FF FF FF FF FF FF"),
                  hex("09 00 00 80 3F"),
                  hex("0A 00 00 00 00 00 00 F0 3F"),
                  hex("0B 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"),
                  hex("0C FF EE DD CC BB AA 99 88 77 66 55 44 33 22 11 00 FE DC BA 98"),
                  hex("0D 00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF"),
                  hex("0E 03 00 00 00 00 00 00 00 61 62 63"),
                  hex("0F 01 00 00 00 00 00 00 00 09"),
                  hex("10 02 04 02 00 00 00 00 00 00 00 01 00 02 00"),
              }));
}

TEST(StreamTokenBinaryEncoder, ArraysCarryTheirElementTokenAndCount) {
    const Sample s;
    struct Case {
        // Takes the common writing interface, so one lambda can drive both the encoder and the
        // writer.
        std::function<void(StreamWriting&)> write;
        std::string bytes;
    };
    // Arrays with a count of 0 still write the full header of 11 bytes. Where one element is
    // written it is the first of the sample, such as -128 as 80 or -32768 as 00 80.
    const std::vector<Case> cases = {
        {[&](auto& w) { w.writeUInt8s(s.uint8s.data(), 0); }, "10 01 04 00 00 00 00 00 00 00 00"},
        {[&](auto& w) { w.writeUInt32s(s.uint32s.data(), 1); }, "10 03 04 01 00 00 00 00 00 00 00 00 00 00 00"},
        {[&](auto& w) { w.writeUInt64s(s.uint64s.data(), 0); }, "10 04 04 00 00 00 00 00 00 00 00"},
        {[&](auto& w) { w.writeInt8s(s.int8s.data(), 1); }, "10 05 04 01 00 00 00 00 00 00 00 80"},
        {[&](auto& w) { w.writeInt16s(s.int16s.data(), 1); }, "10 06 04 01 00 00 00 00 00 00 00 00 80"},
        {[&](auto& w) { w.writeInt32s(s.int32s.data(), 0); }, "10 07 04 00 00 00 00 00 00 00 00"},
        {[&](auto& w) { w.writeInt64s(s.int64s.data(), 0); }, "10 08 04 00 00 00 00 00 00 00 00"},
        {[&](auto& w) { w.writeFloats(s.floats.data(), 0); }, "10 09 04 00 00 00 00 00 00 00 00"},
        {[&](auto& w) { w.writeDoubles(s.doubles.data(), 0); }, "10 0A 04 00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        const auto encoder = StreamTokenBinaryEncoder::make();
        c.write(*encoder);
        // The expected bytes are added to the message to tell which case failed.
        EXPECT_EQ(encoder->endEncoding(), hex(c.bytes)) << c.bytes;
        const auto sink = StreamWriterBlob::make();
        // The writer is a temporary and is gone after this statement, while the sink stays with
        // the test and is inspected next.
        c.write(*StreamTokenBinaryWriter::make(sink));
        EXPECT_EQ(sink->blob, hex(c.bytes)) << c.bytes;
    }
}

TEST(StreamTokenBinaryEncoder, EndedEncoderRefusesBeforeWritingATokenAndItsInnerEncoderRefusesEnding) {
    const auto encoder = StreamTokenBinaryEncoder::make();
    encoder->writeBool(false);
    const Blob blob = encoder->endEncoding();
    EXPECT_TRUE(encoder->isEnded());
    expectStreamError([&] { encoder->writeBool(true); }, TokenEncoderComponent, 1, ended("writeBool"));
    // Even an empty array from a null pointer is refused, so the ended state matters before the
    // arguments do.
    expectStreamError([&] { encoder->writeUInt8s(nullptr, 0); }, TokenEncoderComponent, 1, ended("writeUInt8s"));
    expectStreamError([&] { encoder->writeString("x"); }, TokenEncoderComponent, 1, ended("writeString"));
    // Ending twice is refused by the inner binary encoder, so the error carries its component and
    // not the token encoder's.
    expectStreamError([&] { encoder->endEncoding(); }, "Zorun.StreamBinaryEncoder", 1, ended("endEncoding"));
    EXPECT_EQ(blob, hex("00 00"));
}

// The decoder and the reader over the same bytes fail the same way, each with its
// own component.
struct TokenReadingUnderTest {
    std::string component;
    // The blob must outlive the result. The decoder refers to the caller's blob without copying
    // it, so the tests keep theirs in named variables.
    std::function<std::shared_ptr<StreamReading>(const Blob&)> make;
};

// The parameter picks the implementation: true for the decoder over the blob, false for the reader
// over a blob source.
class StreamTokenBinaryReading : public ::testing::TestWithParam<bool> {
protected:
    TokenReadingUnderTest reading() const {
        if (GetParam()) {
            return {TokenDecoderComponent, [](const Blob& blob) { return StreamTokenBinaryDecoder::make(blob); }};
        }
        return {TokenReaderComponent,
                [](const Blob& blob) { return StreamTokenBinaryReader::make(StreamReaderBlob::make(blob)); }};
    }
};

TEST_P(StreamTokenBinaryReading, MissingTokenIsAPrematureEndOfTheOperation) {
    const Blob empty;
    const auto in = reading().make(empty);
    // The context is the name of the called operation, not that of an inner token read. The reads
    // share one stream, so a failed one leaves it usable for the next, and readDoubles fails
    // although it asks for no elements.
    const std::vector<std::pair<std::string, std::function<void()>>> reads = {
        {"readBool", [&] { in->readBool(); }},       {"readUInt16", [&] { in->readUInt16(); }},
        {"readString", [&] { in->readString(); }},   {"readBlob", [&] { in->readBlob(); }},
        {"readUUId", [&] { in->readUUId(); }},       {"readDoubles", [&] { in->readDoubles(nullptr, 0); }},
    };
    for (const auto& [context, call] : reads) {
        expectStreamError(call, reading().component, 2, premature(context));
    }
}

TEST_P(StreamTokenBinaryReading, TokenOfAnotherKindIsUnexpected) {
    const Blob blob = hex("01 07 01 07");
    // Three reads walk through these bytes: 01 is taken as uint8, 07 as int32 and the second 01 as
    // uint8 again, each in a place where another token was wanted.
    const auto in = reading().make(blob);
    expectStreamError([&] { in->readUInt16(); }, reading().component, 11,
                      "Expected token uint16, got uint8 [readUInt16].");
    // The token stays consumed: the value byte is read as a token next.
    expectStreamError([&] { in->readUInt8(); }, reading().component, 11, "Expected token uint8, got int32 [readUInt8].");
    expectStreamError([&] { in->readUInt8s(nullptr, 1); }, reading().component, 11,
                      "Expected token ???, got uint8 [readUInt8s].");
}

TEST_P(StreamTokenBinaryReading, TokensBeyondTheReservedOneAreUnknown) {
    for (const auto& [byte, message] : std::vector<std::pair<std::string, std::string>>{
             {"20", "Unknown token 32 [readDouble]."}, {"12", "Unknown token 18 [readDouble]."},
             {"FF", "Unknown token 255 [readDouble]."}}) {
        // Eight bytes follow the token, enough for a double, so the error can come just from the
        // token and not from missing data.
        const Blob blob = hex(byte + " 00 00 00 00 00 00 00 00");
        expectStreamError([&] { reading().make(blob)->readDouble(); }, reading().component, 10, message);
    }
    // 11 is the last known token. It is reported as unexpected with code 11, whereas 12 and above
    // in the cases before are unknown with code 10.
    const Blob reserved = hex("11 00");
    expectStreamError([&] { reading().make(reserved)->readBool(); }, reading().component, 11,
                      "Expected token bool, got ??? [readBool].");
}

TEST_P(StreamTokenBinaryReading, ArrayChecksItsTokensAndItsCount) {
    // An array of three uint8 elements: array token, element token, uint64 token, the count 3,
    // then 0A 0B 0C.
    const Blob three = hex("10 01 04 03 00 00 00 00 00 00 00 0A 0B 0C");
    std::uint8_t values[3] = {};
    // Caught by hand because the message is checked for a fragment, while expectStreamError
    // compares it whole and expects another domain.
    try {
        reading().make(three)->readUInt8s(values, 2);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), reading().component);
        EXPECT_EQ(error.domain(), "GeneralErrors");
        EXPECT_EQ(error.code(), 2);
        EXPECT_NE(error.message().find("count == size"), std::string::npos);
    }
    // The count is checked before elements are copied, so a mismatch leaves the caller's buffer as
    // it was.
    EXPECT_EQ(values[0], 0);

    const auto in = reading().make(three);
    in->readUInt8s(values, 3);
    EXPECT_EQ(Blob(values, values + 3), hex("0A 0B 0C"));

    const Blob wrongElement = hex("10 02 04 00 00 00 00 00 00 00 00");
    expectStreamError([&] { reading().make(wrongElement)->readUInt8s(values, 0); }, reading().component, 11,
                      "Expected token uint8, got uint16 [readUInt8s].");
    // 03 announces a uint32 count. The count is read as an ordinary tagged uint64, so the error
    // names readUInt64 and not the array call, as it does for a missing count.
    const Blob wrongCount = hex("10 01 03 00 00 00 00");
    expectStreamError([&] { reading().make(wrongCount)->readUInt8s(values, 0); }, reading().component, 11,
                      "Expected token uint64, got uint32 [readUInt64].");
    const Blob noCount = hex("10 01");
    expectStreamError([&] { reading().make(noCount)->readUInt8s(values, 0); }, reading().component, 2,
                      premature("readUInt64"));
    const Blob empty = hex("10 01 04 00 00 00 00 00 00 00 00");
    const auto emptyArray = reading().make(empty);
    emptyArray->readUInt8s(nullptr, 0);
    // The 11 header bytes were consumed completely, so the next read finds no token.
    EXPECT_THROW(emptyArray->readUInt8(), Error);
}

TEST_P(StreamTokenBinaryReading, MissingValueAfterAGoodTokenIsReportedBelow) {
    // The uint16 token is followed by one of its two value bytes.
    const Blob blob = hex("02 01");
    // The decoder passes the value on to a binary decoder, which names its own operation. The
    // reader ends up at the blob source, which knows just "read".
    const std::string below = GetParam() ? "Zorun.StreamBinaryDecoder" : "Zorun.StreamReaderBlob";
    expectStreamError([&] { reading().make(blob)->readUInt16(); }, below, 2,
                      premature(GetParam() ? "readUInt16" : "read"));
}

TEST_P(StreamTokenBinaryReading, ReadsTheEmptyStringFromNineBytesAndRawBytesWithoutToken) {
    // One token and eight length bytes make the empty string. AA BB have no token in front and are
    // fetched with the raw read.
    const Blob blob = hex("0E 00 00 00 00 00 00 00 00 AA BB");
    const auto in = reading().make(blob);
    EXPECT_EQ(in->readString(), "");
    std::uint8_t bytes[2];
    in->read(bytes, 2);
    EXPECT_EQ(Blob(bytes, bytes + 2), hex("AA BB"));
}

// Names the two instances after the implementation, so a failing test shows which of them broke.
INSTANTIATE_TEST_SUITE_P(DecoderAndReader, StreamTokenBinaryReading, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Decoder" : "Reader"; });

TEST(StreamTokenBinaryDecoder, OffsetCountsTokensAndPositioningIsTheBinaryDecoders) {
    const Blob blob = hex("01 07 02 01 00");
    const auto decoder = StreamTokenBinaryDecoder::make(blob);
    EXPECT_EQ(decoder->readUInt8(), 7);
    // One token byte and one value byte have been passed.
    EXPECT_EQ(decoder->offset(), 2u);
    // 5 is the size of the blob, and setting the offset there is refused, although reading may
    // arrive at that position.
    expectStreamError([&] { decoder->setOffset(5); }, "Zorun.StreamBinaryDecoder", 2, premature("setOffset"));
    // Offset 2 is where the second token starts. Positions count raw bytes, so the caller has to
    // choose one that begins a value.
    decoder->setOffset(2);
    EXPECT_EQ(decoder->readUInt16(), 1);
    EXPECT_FALSE(decoder->hasMore());
    decoder->rewind();
    EXPECT_TRUE(decoder->hasMore());
    // Compares addresses: the decoder exposes the caller's own blob, not a copy.
    EXPECT_EQ(&decoder->blob(), &blob);
}

TEST(StreamTokenBinarySizer, CountsTheTokensAndTheArrayHeader) {
    const auto sizer = StreamTokenBinaryCodec::instance()->createSizer();
    const std::vector<std::uint64_t> scalars = {
        sizer->sizeOfBool(),  sizer->sizeOfUInt8(),  sizer->sizeOfUInt16(), sizer->sizeOfUInt32(),
        sizer->sizeOfUInt64(), sizer->sizeOfInt8(),  sizer->sizeOfInt16(),  sizer->sizeOfInt32(),
        sizer->sizeOfInt64(), sizer->sizeOfFloat(),  sizer->sizeOfDouble(), sizer->sizeOfBlobId(),
        sizer->sizeOfCommitId(), sizer->sizeOfUUId()};
    // Each size is one token byte plus the value: 1 + 8 = 9 for uint64, 1 + 20 = 21 for the two
    // identifiers, 1 + 16 = 17 for the UUId.
    EXPECT_EQ(scalars, (std::vector<std::uint64_t>{2, 2, 3, 5, 9, 2, 3, 5, 9, 5, 9, 21, 21, 17}));
    // The header alone is array token, element token, count token and eight count bytes: 1 + 1 + 1
    // + 8 = 11. Three doubles add 24, which gives the 35 below.
    EXPECT_EQ(sizer->sizeOfUInt8s(0), 11u);
    EXPECT_EQ(sizer->sizeOfDoubles(3), 35u);
}

}  // namespace
}  // namespace Zorun
