/*
 * Holds a round trip in three parts: writeSample drives a StreamWriting, readSample takes the same
 * values back from a StreamReading, and sampleBinaryBytes spells out the bytes expected in
 * between. The three follow one order, and the binary form has no tags to resynchronise on, so a
 * value added to one part has to be added at the same place in the others. The error helpers build
 * on each other: expectStreamError fixes the domain for expectError, while premature and ended
 * supply the exact message texts.
 */
#pragma once

// Shared pieces of the stream tests: byte strings written out by hand, a sample
// that exercises every value kind and array kind, and error matchers.

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace Zorun::StreamTest {

// The bytes of a text of hexadecimal pairs separated by blanks ("0E 03 00").
inline Blob hex(const std::string& text) {
    Blob bytes;
    std::istringstream in(text);
    std::string pair;
    // Pairs are split at blanks alone, so the blanks matter: "0102" would parse as the number 258
    // and be cut to the single byte 02. An empty text gives an empty Blob, and text that is not
    // hexadecimal makes stoul throw.
    while (in >> pair) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
    }
    return bytes;
}

inline Blob concat(std::initializer_list<Blob> parts) {
    Blob all;
    for (const Blob& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Runs the call and checks the Error it must throw.
inline void expectError(const std::function<void()>& call, const std::string& component, const std::string& domain,
                        std::int64_t code, const std::string& message) {
    // A call that returns normally is recorded as a failure. Just Error is caught, so an exception
    // of another type leaves this function and is reported by GoogleTest itself.
    try {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), component);
        EXPECT_EQ(error.domain(), domain);
        EXPECT_EQ(error.code(), code);
        // The whole text is compared, so callers that can predict just a part of a message need
        // their own try block.
        EXPECT_EQ(error.message(), message);
    }
}

inline void expectStreamError(const std::function<void()>& call, const std::string& component, std::int64_t code,
                              const std::string& message) {
    expectError(call, component, "StreamErrors", code, message);
}

// The context names the operation that ran short, as in "Prematurely reached the end of the stream
// [read]."
inline std::string premature(const std::string& context) {
    return "Prematurely reached the end of the stream [" + context + "].";
}

inline std::string ended(const std::string& context) { return "Stream is ended [" + context + "]."; }

inline BlobId blobIdOf(const std::string& hexText) { return BlobId::parse(hexText); }

// Builds the value from its bit pattern, which allows NaNs with a chosen payload.
inline float floatOfBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }
inline double doubleOfBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// One value of every kind and one array of every kind, with the awkward cases: NaN
// payloads, negative zero, infinities, subnormals, extreme integers, zero bytes in
// a string, empty and filled Blobs, and empty arrays.
struct Sample {
    // The ascending bytes make a reversed or shifted identifier visible.
    BlobId blobId = BlobId::parse("000102030405060708090a0b0c0d0e0f10111213");
    CommitId commitId = CommitId::parse("ffeeddccbbaa99887766554433221100fedcba98");
    UUId uuid = UUId("00112233-4455-6677-8899-aabbccddeeff");
    // The explicit length of 4 keeps the zero byte and what follows. Without it the string would
    // end after "a".
    std::string text = std::string("a\0b\xff", 4);
    Blob blob = {0, 1, 2, 254, 255};
    std::vector<std::uint8_t> uint8s = {0, 1, 255};
    // The bytes of 0x0102 differ, so the byte order shows: little-endian gives 02 01. The wider
    // arrays use the same idea, while 0 and the maximum cover the ends of the range.
    std::vector<std::uint16_t> uint16s = {0, 0x0102, 0xffff};
    std::vector<std::uint32_t> uint32s = {0, 0x01020304, 0xffffffff};
    std::vector<std::uint64_t> uint64s = {0, 0x0102030405060708, std::numeric_limits<std::uint64_t>::max()};
    std::vector<std::int8_t> int8s = {-128, -1, 127};
    std::vector<std::int16_t> int16s = {-32768, -2, 32767};
    std::vector<std::int32_t> int32s = {std::numeric_limits<std::int32_t>::min(), -3, 7};
    std::vector<std::int64_t> int64s = {std::numeric_limits<std::int64_t>::min(), -4, 9};
    // The first value is a NaN carrying 0x1234 in its low bits. It is unequal even to itself,
    // which is why these arrays are compared by their bytes.
    std::vector<float> floats = {floatOfBits(0x7fc01234), -0.0f, std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::denorm_min()};
    std::vector<double> doubles = {doubleOfBits(0x7ff8000000abcdefull), -0.0,
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::denorm_min()};
    // Stays empty to cover an array of length zero, whose data pointer may be null.
    std::vector<double> noDoubles;
};

inline void writeSample(StreamWriting& out, const Sample& s = Sample()) {
    out.writeBool(true);
    out.writeBool(false);
    out.writeUInt8(0xab);
    out.writeUInt16(0x0102);
    out.writeUInt32(0x01020304);
    out.writeUInt64(0x0102030405060708);
    out.writeInt8(-1);
    out.writeInt16(-2);
    out.writeInt32(-3);
    out.writeInt64(std::numeric_limits<std::int64_t>::min());
    out.writeFloat(floatOfBits(0xffc00001));
    out.writeDouble(-0.0);
    out.writeBlobId(s.blobId);
    out.writeCommitId(s.commitId);
    out.writeUUId(s.uuid);
    out.writeString(s.text);
    // An empty string and, below, an empty Blob still write their 64-bit length, so each takes
    // eight bytes in the binary form.
    out.writeString("");
    out.writeBlob(s.blob);
    out.writeBlob(Blob());
    // The binary form does not store the counts of these arrays, so readSample has to ask for the
    // same numbers: 3 for the integers, 4 for the floats and doubles.
    out.writeUInt8s(s.uint8s.data(), s.uint8s.size());
    out.writeUInt16s(s.uint16s.data(), s.uint16s.size());
    out.writeUInt32s(s.uint32s.data(), s.uint32s.size());
    out.writeUInt64s(s.uint64s.data(), s.uint64s.size());
    out.writeInt8s(s.int8s.data(), s.int8s.size());
    out.writeInt16s(s.int16s.data(), s.int16s.size());
    out.writeInt32s(s.int32s.data(), s.int32s.size());
    out.writeInt64s(s.int64s.data(), s.int64s.size());
    out.writeFloats(s.floats.data(), s.floats.size());
    out.writeDoubles(s.doubles.data(), s.doubles.size());
    out.writeDoubles(s.noDoubles.data(), 0);
    // A closing marker. Reading it back shows that the empty array before it left the position
    // where it was.
    out.writeUInt8(0x5a);
}

// Compares memory because == would reject equal NaNs and accept -0.0 for 0.0. The size check comes
// first and leaves the function on a mismatch, so memcmp does not run past the shorter vector.
template <typename Number>
void expectSameBits(const std::vector<Number>& expected, const std::vector<Number>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    EXPECT_EQ(std::memcmp(expected.data(), actual.data(), expected.size() * sizeof(Number)), 0);
}

template <typename Number, typename Read>
std::vector<Number> readArray(std::size_t count, Read read) {
    // The buffer gets its full size up front, since the read functions fill memory and do not grow
    // it.
    std::vector<Number> values(count);
    read(values.data(), count);
    return values;
}

// Reads back what writeSample wrote, comparing bit patterns for floats.
inline void readSample(StreamReading& in, const Sample& s = Sample()) {
    EXPECT_TRUE(in.readBool());
    EXPECT_FALSE(in.readBool());
    EXPECT_EQ(in.readUInt8(), 0xab);
    EXPECT_EQ(in.readUInt16(), 0x0102);
    EXPECT_EQ(in.readUInt32(), 0x01020304u);
    EXPECT_EQ(in.readUInt64(), 0x0102030405060708u);
    EXPECT_EQ(in.readInt8(), -1);
    EXPECT_EQ(in.readInt16(), -2);
    EXPECT_EQ(in.readInt32(), -3);
    EXPECT_EQ(in.readInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(std::bit_cast<std::uint32_t>(in.readFloat()), 0xffc00001u);
    // This pattern is the sign bit alone, that is -0.0. Comparing as double would also accept
    // +0.0.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(in.readDouble()), 0x8000000000000000u);
    EXPECT_EQ(in.readBlobId(), s.blobId);
    EXPECT_EQ(in.readCommitId(), s.commitId);
    EXPECT_EQ(in.readUUId(), s.uuid);
    EXPECT_EQ(in.readString(), s.text);
    EXPECT_EQ(in.readString(), "");
    EXPECT_EQ(in.readBlob(), s.blob);
    EXPECT_EQ(in.readBlob(), Blob());
    // Turns a member function of StreamReading into a callable taking pointer and count, the shape
    // readArray expects. It holds the stream by reference, so it must not outlive this function.
    auto bind = [&in](auto method) { return [&in, method](auto* values, auto count) { (in.*method)(values, count); }; };
    EXPECT_EQ(readArray<std::uint8_t>(3, bind(&StreamReading::readUInt8s)), s.uint8s);
    EXPECT_EQ(readArray<std::uint16_t>(3, bind(&StreamReading::readUInt16s)), s.uint16s);
    EXPECT_EQ(readArray<std::uint32_t>(3, bind(&StreamReading::readUInt32s)), s.uint32s);
    EXPECT_EQ(readArray<std::uint64_t>(3, bind(&StreamReading::readUInt64s)), s.uint64s);
    EXPECT_EQ(readArray<std::int8_t>(3, bind(&StreamReading::readInt8s)), s.int8s);
    EXPECT_EQ(readArray<std::int16_t>(3, bind(&StreamReading::readInt16s)), s.int16s);
    EXPECT_EQ(readArray<std::int32_t>(3, bind(&StreamReading::readInt32s)), s.int32s);
    EXPECT_EQ(readArray<std::int64_t>(3, bind(&StreamReading::readInt64s)), s.int64s);
    expectSameBits(s.floats, readArray<float>(4, bind(&StreamReading::readFloats)));
    expectSameBits(s.doubles, readArray<double>(4, bind(&StreamReading::readDoubles)));
    EXPECT_TRUE(readArray<double>(0, bind(&StreamReading::readDoubles)).empty());
    EXPECT_EQ(in.readUInt8(), 0x5a);
}

// The "StreamBinary" bytes of writeSample, written out from the format's layout:
// little-endian numbers, raw identifier bytes, 64-bit lengths, arrays without counts.
inline Blob sampleBinaryBytes() {
    // The rows follow writeSample's order, and some hold several values: FF, FE FF and FD FF FF FF
    // are the int8 -1, int16 -2 and int32 -3. The string row is the length 4, then 61 00 62 FF.
    // The last row before 5A is the fourth double, the smallest subnormal, and the empty array
    // between them adds no bytes.
    return concat({
        hex("01 00 AB"),
        hex("02 01"),
        hex("04 03 02 01"),
        hex("08 07 06 05 04 03 02 01"),
        hex("FF FE FF FD FF FF FF"),
        hex("00 00 00 00 00 00 00 80"),
        hex("01 00 C0 FF"),
        hex("00 00 00 00 00 00 00 80"),
        hex("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13"),
        hex("FF EE DD CC BB AA 99 88 77 66 55 44 33 22 11 00 FE DC BA 98"),
        hex("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF"),
        hex("04 00 00 00 00 00 00 00 61 00 62 FF"),
        hex("00 00 00 00 00 00 00 00"),
        hex("05 00 00 00 00 00 00 00 00 01 02 FE FF"),
        hex("00 00 00 00 00 00 00 00"),
        hex("00 01 FF"),
        hex("00 00 02 01 FF FF"),
        hex("00 00 00 00 04 03 02 01 FF FF FF FF"),
        hex("00 00 00 00 00 00 00 00 08 07 06 05 04 03 02 01 FF FF FF FF FF FF FF FF"),
        hex("80 FF 7F"),
        hex("00 80 FE FF FF 7F"),
        hex("00 00 00 80 FD FF FF FF 07 00 00 00"),
        hex("00 00 00 00 00 00 00 80 FC FF FF FF FF FF FF FF 09 00 00 00 00 00 00 00"),
        hex("34 12 C0 7F 00 00 00 80 00 00 80 7F 01 00 00 00"),
        hex("EF CD AB 00 00 00 F8 7F 00 00 00 00 00 00 00 80 00 00 00 00 00 00 F0 FF"),
        hex("01 00 00 00 00 00 00 00"),
        hex("5A"),
    });
}

}  // namespace Zorun::StreamTest
