/*
 * Covers the StreamRaw codec, whose numbers are copied as they lie in host memory, so expected
 * bytes are mostly taken from memory images instead of fixed hex. Encoder and decoder handle
 * arrays as whole blocks with one check before any byte moves, which changes error names and
 * partial results compared with StreamBinary. The last tests put a writer over a counting sink and
 * a reader over a blob source to show that arrays also cross the transport as single requests.
 */
#include "StreamTestKit.h"

#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamRawDecoder.h"
#include "core/streams/Zorun_StreamRawEncoder.h"
#include "core/streams/Zorun_StreamRawReader.h"
#include "core/streams/Zorun_StreamRawWriter.h"
#include "core/streams/Zorun_StreamReaderBlob.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using namespace StreamTest;

const std::string RawDecoderComponent = "Zorun.StreamRawDecoder";
const std::string RawEncoderComponent = "Zorun.StreamRawEncoder";

// Number is deduced as the array type when an array is passed by reference, so sizeof covers all
// its elements: two floats give eight bytes.
template <typename Number>
Blob memoryImage(const Number& value) {
    Blob bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

// Numbers lie as they lie in memory; lengths are 64-bit numbers too.
TEST(StreamRawEncoder, LaysOutNumbersInHostOrder) {
    const auto encoder = StreamRawEncoder::make();
    // Negative zero equals 0.0f in a comparison but differs in its sign bit, so only a comparison
    // of bytes can tell whether it was preserved.
    const float floats[2] = {1.5f, -0.0f};
    encoder->writeUInt32(0x01020304);
    encoder->writeDouble(-2.5);
    encoder->writeString("ab");
    encoder->writeFloats(floats, 2);
    EXPECT_EQ(encoder->endEncoding(),
              concat({memoryImage(std::uint32_t{0x01020304}), memoryImage(-2.5), memoryImage(std::uint64_t{2}),
                      hex("61 62"), memoryImage(floats)}));
    EXPECT_EQ(StreamRawCodec::instance()->createSizer()->sizeOfFloats(2), 8u);
}

TEST(StreamRawEncoder, EqualsTheBinaryLayoutOnALittleEndianHost) {
    if constexpr (std::endian::native == std::endian::little) {
        const auto encoder = StreamRawEncoder::make();
        writeSample(*encoder);
        EXPECT_EQ(encoder->endEncoding(), sampleBinaryBytes());
    } else {
        // The value must have two different bytes; with something like 0x0101 both orders would
        // give equal output and prove nothing.
        const auto raw = StreamRawEncoder::make();
        const auto binary = StreamBinaryEncoder::make();
        raw->writeUInt16(0x0102);
        binary->writeUInt16(0x0102);
        EXPECT_NE(raw->endEncoding(), binary->endEncoding());
    }
}

TEST(StreamRawEncoder, EndedEncoderRefusesEveryArrayEvenEmpty) {
    const Sample s;
    const auto encoder = StreamRawEncoder::make();
    encoder->endEncoding();
    // Each array write names itself and is refused even with a count of zero, because the ended
    // test comes once, before the count matters. StreamBinaryEncoder differs on both points: it
    // names the element write and lets empty arrays pass.
    const std::vector<std::pair<std::string, std::function<void()>>> refused = {
        {"writeUInt8s", [&] { encoder->writeUInt8s(s.uint8s.data(), 0); }},
        {"writeUInt16s", [&] { encoder->writeUInt16s(s.uint16s.data(), 0); }},
        {"writeUInt32s", [&] { encoder->writeUInt32s(s.uint32s.data(), 1); }},
        {"writeUInt64s", [&] { encoder->writeUInt64s(s.uint64s.data(), 0); }},
        {"writeInt8s", [&] { encoder->writeInt8s(s.int8s.data(), 2); }},
        {"writeInt16s", [&] { encoder->writeInt16s(s.int16s.data(), 0); }},
        {"writeInt32s", [&] { encoder->writeInt32s(s.int32s.data(), 0); }},
        {"writeInt64s", [&] { encoder->writeInt64s(s.int64s.data(), 0); }},
        {"writeFloats", [&] { encoder->writeFloats(s.floats.data(), 0); }},
        {"writeDoubles", [&] { encoder->writeDoubles(s.doubles.data(), 3); }},
        {"writeBool", [&] { encoder->writeBool(true); }},
        {"writeBlob", [&] { encoder->writeBlob(s.blob); }},
        {"endEncoding", [&] { encoder->endEncoding(); }},
    };
    for (const auto& [context, call] : refused) {
        expectStreamError(call, RawEncoderComponent, 1, ended(context));
    }
}

TEST(StreamRawDecoder, EveryShortReadNamesTheBoundsTest) {
    const Blob blob = hex("01 02 03");
    const auto d = StreamRawDecoder::make(blob);
    std::uint8_t bytes[4];
    // Each of these needs more than the three bytes there are. readString and readBlob fail at
    // their eight-byte length, so they too leave the offset at 0. The error names the shared
    // bounds test and not the operation that was called.
    const std::vector<std::function<void()>> reads = {
        [&] { d->readUInt32(); }, [&] { d->readUInt64(); }, [&] { d->readDouble(); },
        [&] { d->readUUId(); },   [&] { d->readString(); }, [&] { d->readBlob(); },
        [&] { d->read(bytes, 4); },
    };
    for (const auto& read : reads) {
        expectStreamError(read, RawDecoderComponent, 2, premature("_checkEOS"));
        EXPECT_EQ(d->offset(), 0u);
    }
}

TEST(StreamRawDecoder, ShortArrayStoresNothing) {
    const Blob blob = hex("01 00 02 00 03");
    const auto decoder = StreamRawDecoder::make(blob);
    std::uint16_t values[3] = {0xeeee, 0xeeee, 0xeeee};
    // Three elements need six bytes and only five exist, so the block is refused as a whole.
    // StreamBinaryDecoder would have stored the first two.
    expectStreamError([&] { decoder->readUInt16s(values, 3); }, RawDecoderComponent, 2, premature("_checkEOS"));
    // The count is 2 to the 63rd. Times two bytes per element it wraps to 0 in 64 bits, which a
    // test on the plain product would accept.
    expectStreamError([&] { decoder->readUInt16s(values, std::numeric_limits<std::uint64_t>::max() / 2 + 1); },
                      RawDecoderComponent, 2, premature("_checkEOS"));
    EXPECT_EQ(values[0], 0xeeee);
    EXPECT_EQ(decoder->offset(), 0u);
    decoder->readUInt16s(values, 2);
    // The elements are compared as bytes because their numeric values depend on the host's byte
    // order.
    EXPECT_EQ(std::memcmp(values, blob.data(), 4), 0);
    EXPECT_EQ(values[2], 0xeeee);
}

TEST(StreamRawDecoder, AnyOffsetCanBeSetAndReadsFromBeyondTheEndFail) {
    const Blob blob = hex("0A 0B 0C");
    const auto decoder = StreamRawDecoder::make(blob);
    // Three bytes plus five puts the offset at 8. setOffset does not check it, so hasMore must
    // cope with an offset past the end and the next read is the one that fails.
    decoder->setOffset(blob.size() + 5);
    EXPECT_EQ(decoder->offset(), 8u);
    EXPECT_FALSE(decoder->hasMore());
    expectStreamError([&] { decoder->readUInt8(); }, RawDecoderComponent, 2, premature("_checkEOS"));
    // From beyond the end not even nothing is there.
    expectStreamError([&] { decoder->readDoubles(nullptr, 0); }, RawDecoderComponent, 2, premature("_checkEOS"));
    // Exactly at the end an empty request is in bounds, in contrast to the one from offset 8
    // above.
    decoder->setOffset(3);
    EXPECT_NO_THROW(decoder->readDoubles(nullptr, 0));
    decoder->rewind();
    EXPECT_EQ(decoder->offset(), 0u);
    EXPECT_EQ(decoder->readUInt8(), 0x0A);
}

TEST(StreamRawDecoder, PayloadLongerThanTheRestFailsAfterItsLength) {
    const Blob blob = concat({memoryImage(std::uint64_t{10}), hex("61 62 63 64")});
    const auto decoder = StreamRawDecoder::make(blob);
    expectStreamError([&] { decoder->readString(); }, RawDecoderComponent, 2, premature("_checkEOS"));
    // The eight length bytes were read by a separate step that succeeded, so they stay consumed
    // when the ten-byte payload does not fit into the remaining four.
    EXPECT_EQ(decoder->offset(), 8u);
}

// The writer hands an array to its sink in one call, the reader asks for it in one.
class RawCallCountingSink : public StreamRawWriting {
public:
    void write(const std::uint8_t* bytes, std::uint64_t size) override {
        // One entry per call, so the number of entries tells how the writer divided its output.
        calls.emplace_back(bytes, bytes + size);
    }
    std::uint64_t offset() const override { return 0; }
    std::vector<Blob> calls;
};

TEST(StreamRawWriter, HandsArraysOverInOneBlock) {
    const auto sink = std::make_shared<RawCallCountingSink>();
    const auto writer = StreamRawWriter::make(sink);
    const std::uint32_t values[3] = {1, 2, 3};
    writer->writeUInt32s(values, 3);
    writer->writeString("");
    // One call carries the twelve array bytes and one the eight-byte zero length; the empty string
    // causes no third call for its payload. ASSERT stops the test here if the count is wrong,
    // before the indexing below.
    ASSERT_EQ(sink->calls.size(), 2u);
    EXPECT_EQ(sink->calls[0], concat({memoryImage(values)}));
    EXPECT_EQ(sink->calls[1], Blob(8, 0));
}

// A count whose bytes no request can name is asked for as the largest request; the
// source then reports it short and stores nothing.
TEST(StreamRawReader, ArrayBeyondAnyRequestIsShort) {
    const Blob blob = hex("01 02 03 04 05 06 07 08");
    const auto reader = StreamRawReader::make(StreamReaderBlob::make(blob));
    double values[1] = {0.5};
    // The count is 2 to the 62nd minus 1, and at eight bytes each the size exceeds 64 bits. The
    // error carries the source's component, since the reader leaves the shortage for the source to
    // detect. The single slot must stay untouched.
    expectStreamError([&] { reader->readDoubles(values, std::numeric_limits<std::uint64_t>::max() / 4); },
                      "Zorun.StreamReaderBlob", 2, premature("read"));
    EXPECT_EQ(values[0], 0.5);
}

}  // namespace
}  // namespace Zorun
