// The binary form of values: the bytes the binary codec gets for a value of every
// type code, written out by hand from the layout (numbers little-endian, a string or
// blob as its uint64 length and bytes, a count as a uint64), and the stream
// operations the writer issues.

#include "../streams/StreamTestKit.h"
#include "ValueFixtures.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryWriter.h"
#include "core/streams/Zorun_StreamHasher.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamRawWriter.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/streams/Zorun_StreamWriterBlob.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::ValueWriterTests {
namespace {

using StreamTest::hex;
using Testing::count;
using Testing::stringValue;
using Testing::uint8Value;

// Runs a value through a complete binary encoding and returns the finished bytes, so the tests
// below can compare whole results with hex text.
Blob encoded(const std::shared_ptr<Value>& value) {
    return ValueEncoder::encode(value, StreamBinaryCodec::instance());
}

// A uuid is written as its 16 bytes with no length before them. These bytes serve both as the bare
// uuid value and as the first half of the key at the end of the table.
const std::string InstanceIdBytes = "0A 0B 0C 0D 0E 0F 40 01 82 03 04 05 06 07 08 09";
// The first and second xarray positions, which appear in the position list, in the entries and in
// the disabled set of the xarray row.
const std::string FirstBytes = "11 11 11 11 11 11 41 11 81 11 11 11 11 11 11 11";
const std::string SecondBytes = "22 22 22 22 22 22 42 22 82 22 22 22 22 22 22 22";
// The nil uuid, which ends the position list of an xarray and is counted as one of its positions.
const std::string NilBytes = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
// The runtime id of the concept Car (MD5 of the Garden uuid, the length and "Car",
// and the runtime id of Vehicle), worked out with python3.
const std::string CarIdBytes = "04 38 D6 D5 9E A5 E8 CB 85 23 AF 1D E2 7E 77 9A";

// The table and the fixture's values are matched by index, and that index is the type code. A new
// kind needs a row at the place of its code, or the rows after it are compared with the wrong
// values.
TEST(ValueWriter, WritesEveryKindInTheBinaryLayout) {
    Testing::ValueRegistry registry;
    // Pins the id that CarIdBytes spells out, so a change in how ids are derived fails here first.
    // Uuid bytes keep the order of the text, 0438d6d5 giving 04 38 D6 D5, unlike numbers, which
    // have their low byte first.
    ASSERT_EQ(registry.car->runtimeId().toString(), "0438d6d5-9ea5-e8cb-8523-af1de27e779a");
    // Numbers have their low byte first: 65000 is FDE8 in hexadecimal and is written E8 FD; -300
    // is FED4 in two's complement and is written D4 FE. Where the type fixes the number of
    // elements, as in vec, mat, tuple and struct, no count is written; vector, set, map and xarray
    // carry one.
    const std::vector<std::string> expected = {
        "",                                                    // void
        "01",                                                  // bool true
        "C8",                                                  // uint8 200
        "E8 FD",                                               // uint16 65000
        "00 28 6B EE",                                         // uint32 4000000000
        "FF FF FF FF FF FF FF FF",                             // uint64 max
        "FB",                                                  // int8 -5
        "D4 FE",                                               // int16 -300
        "90 EE FE FF",                                         // int32 -70000
        "00 E6 8E E7 FD FF FF FF",                             // int64 -9000000000
        "00 00 C0 3F",                                         // float 1.5
        "00 00 00 00 00 00 D0 BF",                             // double -0.25
        "AB 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01",  // blob_id
        "00 CD 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00",  // commit_id
        InstanceIdBytes,                                       // uuid
        count(6) + " 68 C3 A9 6C 6C 6F",                       // string
        count(3) + " 01 02 03",                                // blob
        "00 00 C0 3F 00 00 20 40 00 00 60 40",                 // vec<float, 3>, no count
        "FF FF FE FF FD FF FC FF FB FF FA FF",                 // mat<int16, 2, 3>, column by column
        "FE " + count(1) + " 74",                              // tuple<int8, string>
        "01 " + count(1) + " 78",                              // optional<string>
        count(3) + " 01 00 00 00 02 00 00 00 03 00 00 00",     // vector<int32>
        count(2) + " " + count(1) + " 61 " + count(1) + " 62", // set<string>, ascending
        count(2) + " " + count(1) + " 61 01 " + count(1) + " 62 02",  // map<string, uint8>
        count(3) + " " + FirstBytes + " " + SecondBytes + " " + NilBytes + " " + count(1) + " " + SecondBytes +
            " " + count(1) + " " + FirstBytes + " 07 00 00 00",  // xarray<int32>
        "01 15 0F " + count(1) + " " + count(2) + " 69 6E",    // any: the type vector<string>, then the value
        "01 " + count(1) + " 76",                              // variant<int32, string> holding a string
        "02",                                                  // enum at its third case
        "00 00 00 00 00 00 D0 BF " + count(1) + " 70",         // struct {x: double, label: string}
        InstanceIdBytes + " " + CarIdBytes,                    // key<Vehicle> of a Car
    };
    const std::vector<std::shared_ptr<Value>> values = Testing::valuePerTypeCode(registry);
    // Stops the test before the loop, which indexes the expected rows by the position of the value
    // and would run past their end if the fixture had more values.
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t code = 0; code < values.size(); ++code) {
        // The code goes into the failure message because the bytes alone do not tell which kind of
        // value went wrong.
        EXPECT_EQ(encoded(values[code]), hex(expected[code])) << "type code " << code;
    }
}

// Containers with keys are written in key order and not in insertion order, so equal sets or maps
// filled differently give the same bytes.
TEST(ValueWriter, WritesSetsAndMapsInAscendingOrderAndSharedValuesEachTime) {
    const auto set = ValueSet::make(TypeSet::make(TypeUInt8::instance()));
    for (const std::uint8_t number : {3, 1, 2}) {
        set->add(uint8Value(number));
    }
    EXPECT_EQ(encoded(set), hex(count(3) + " 01 02 03"));

    const auto map = ValueMap::make(TypeMap::make(TypeUInt8::instance(), TypeString::instance()));
    // One string object stands under both keys. The format has no back references: its length and
    // its byte 73 are written after key 4 and again after key 9.
    const auto shared = stringValue("s");
    map->set(uint8Value(9), shared);
    map->set(uint8Value(4), shared);
    EXPECT_EQ(encoded(map), hex(count(2) + " 04 " + count(1) + " 73 09 " + count(1) + " 73"));

    // The worked example: optional<map<string, uint8>> holding b: 2 and a: 1, 29 bytes.
    const auto inner = ValueMap::make(TypeMap::make(TypeString::instance(), TypeUInt8::instance()));
    // The keys go in as b, then a, so the expected bytes, with 61 before 62, also show the sorting
    // inside a wrapper.
    inner->set(stringValue("b"), uint8Value(2));
    inner->set(stringValue("a"), uint8Value(1));
    const auto optional = ValueOptional::make(TypeOptional::make(inner->typeMap()), inner);
    EXPECT_EQ(encoded(optional), hex("01 " + count(2) + " " + count(1) + " 61 01 " + count(1) + " 62 02"));
    // The 29 bytes are 1 for the optional's flag, 8 for the map's count, and twice 10 for an
    // entry: 8 for the key's length, 1 for its letter and 1 for the uint8.
    EXPECT_EQ(encoded(optional).size(), 29u);
}

// Absence and emptiness must stay apart in the bytes: a nil wrapper is a single 00, while a
// wrapper around a zero starts with 01.
TEST(ValueWriter, WritesNilWrappersAsOneFalseAndEmptyContainersAsTheirCounts) {
    EXPECT_EQ(encoded(ValueAny::make(nullptr)), hex("00"));
    EXPECT_EQ(encoded(ValueOptional::make(TypeOptional::make(TypeUInt8::instance()))), hex("00"));
    EXPECT_EQ(encoded(ValueOptional::make(TypeOptional::make(TypeUInt8::instance()), uint8Value(0))), hex("01 00"));
    // An any carries its type, as a reader cannot know it beforehand: 01 for filled, 02 as the
    // type code of uint8, then the value 00.
    EXPECT_EQ(encoded(ValueAny::make(uint8Value(0))), hex("01 02 00"));
    // Even an empty xarray has one position, the end marker. Hence a count of 1 and the nil uuid,
    // then 0 entries and 0 disabled positions, 40 bytes in total.
    EXPECT_EQ(encoded(ValueXArray::make(TypeXArray::make(TypeInt32::instance()))),
              hex(count(1) + " " + NilBytes + " " + count(0) + " " + count(0)));
    EXPECT_EQ(encoded(Testing::int32Vector({})), hex(count(0)));
    // The tuple's type already says how many elements follow, so a tuple without elements leaves
    // no bytes, not even a count.
    EXPECT_EQ(encoded(ValueTuple::make(TypeTuple::make({}), {})), Blob{});
    EXPECT_EQ(encoded(ValueString::emptyValue()), hex(count(0)));
}

// Packing is a way of storing elements and must not show in the output. For each codec a packed
// vector is compared with a generic one of the same numbers, including a negative one.
TEST(ValueWriter, PackedVectorsWriteTheBytesOfTheirElementsInEveryCodec) {
    const std::shared_ptr<StreamCodecInstancing> codecs[] = {
        StreamBinaryCodec::instance(), StreamRawCodec::instance(), StreamTokenBinaryCodec::instance()};
    for (const auto& codec : codecs) {
        const auto packed = ValueVector::make(TypeVector::make(TypeInt32::instance()), true, codec);
        for (const std::int32_t number : {1, -2, 3}) {
            packed->append(Testing::int32Value(number));
        }
        // Without this check the test could pass by comparing two generic vectors, should the
        // packed store not be used for the type.
        ASSERT_TRUE(packed->isPackSized());
        EXPECT_EQ(ValueEncoder::encode(packed, codec), ValueEncoder::encode(Testing::int32Vector({1, -2, 3}), codec))
            << codec->name();
    }
    // A packed store of one codec is written element by element to another.
    const auto packed = ValueVector::make(TypeVector::make(TypeInt32::instance()), true, StreamRawCodec::instance());
    packed->append(Testing::int32Value(5));
    EXPECT_EQ(ValueEncoder::encode(packed, StreamTokenBinaryCodec::instance()),
              ValueEncoder::encode(Testing::int32Vector({5}), StreamTokenBinaryCodec::instance()));
}

TEST(ValueWriter, PackedVectorsWriteTheirElementsAsValuesNotAsTheBytesRead) {
    // Bytes that read back as other values than they spell: a bool byte 02 reads as true
    // and a NaN with the sign bit set as the one quiet NaN. The form of a vector must not
    // depend on how it keeps its elements, or equal vectors would digest apart.
    struct PackedCase {
        // The bytes in read go to the decoder and those in written must come back from the
        // encoder; the two differ where a stored byte pattern is not the usual spelling of its
        // value.
        std::shared_ptr<Type> elementType;
        std::string read;
        std::string written;
    };
    // In the float row 01 00 C0 FF is the NaN FFC00001, and it must come out as 7FC00000, written
    // 00 00 C0 7F; the second element, 1.0, passes unchanged. In the tuple row the 7 stays and the
    // bool byte 05 becomes 01.
    const PackedCase cases[] = {
        {TypeBool::instance(), count(2) + " 02 00", count(2) + " 01 00"},
        {TypeFloat::instance(), count(2) + " 01 00 C0 FF 00 00 80 3F", count(2) + " 00 00 C0 7F 00 00 80 3F"},
        {TypeTuple::make({TypeUInt8::instance(), TypeBool::instance()}), count(1) + " 07 05", count(1) + " 07 01"},
    };
    for (const PackedCase& packedCase : cases) {
        const auto type = TypeVector::make(packedCase.elementType);
        // The same bytes are decoded twice, and the last argument decides the storage: true keeps
        // the elements packed, false makes a value object for each.
        const auto packed = ValueDecoder::decode(hex(packedCase.read), StreamBinaryCodec::instance(), type, nullptr, true);
        const auto generic =
            ValueDecoder::decode(hex(packedCase.read), StreamBinaryCodec::instance(), type, nullptr, false);
        ASSERT_TRUE(ValueVector::cast(packed)->isPackSized()) << type->representation();
        // The two forms must be equal as values first; the lines after this then require equal
        // values to have equal bytes, whichever way they are stored.
        EXPECT_TRUE(packed->equal(generic)) << type->representation();
        EXPECT_EQ(encoded(generic), hex(packedCase.written)) << type->representation();
        EXPECT_EQ(encoded(packed), hex(packedCase.written)) << type->representation();
    }
    // An enumeration byte without its case is no value, and so cannot be written.
    Testing::ValueRegistry registry;
    // Decoding to a packed vector takes the byte 09 without an error, since no case is looked up
    // yet. The failure comes when the writer turns the element into a value.
    const auto packed = ValueDecoder::decode(hex(count(1) + " 09"), StreamBinaryCodec::instance(),
                                             TypeVector::make(registry.color), nullptr, true);
    ASSERT_TRUE(ValueVector::cast(packed)->isPackSized());
    EXPECT_ZORUN_ERROR(encoded(packed), "Zorun.TypeEnumeration", "TypeErrors", 34,
                       "the index 9 is not defined for enum " + registry.color->representation() +
                           " [Zorun.EnumerationCase.make].");
}

// A stream that records the names of the operations it is asked for.
class RecordingStream final : public StreamWriting {
public:
    std::vector<std::string> calls;
    std::string codecName() const override { return "Recording"; }
    void writeBool(bool) override { calls.push_back("writeBool"); }
    void writeUInt8(std::uint8_t) override { calls.push_back("writeUInt8"); }
    void writeUInt16(std::uint16_t) override { calls.push_back("writeUInt16"); }
    void writeUInt32(std::uint32_t) override { calls.push_back("writeUInt32"); }
    void writeUInt64(std::uint64_t) override { calls.push_back("writeUInt64"); }
    void writeInt8(std::int8_t) override { calls.push_back("writeInt8"); }
    void writeInt16(std::int16_t) override { calls.push_back("writeInt16"); }
    void writeInt32(std::int32_t) override { calls.push_back("writeInt32"); }
    void writeInt64(std::int64_t) override { calls.push_back("writeInt64"); }
    void writeFloat(float) override { calls.push_back("writeFloat"); }
    void writeDouble(double) override { calls.push_back("writeDouble"); }
    void writeBlobId(const BlobId&) override { calls.push_back("writeBlobId"); }
    void writeCommitId(const CommitId&) override { calls.push_back("writeCommitId"); }
    void writeUUId(const UUId&) override { calls.push_back("writeUUId"); }
    void writeString(const std::string&) override { calls.push_back("writeString"); }
    void writeBlob(const Blob&) override { calls.push_back("writeBlob"); }
    // The array operations never read the pointer; the count alone is noted, so the data behind it
    // plays no part in these tests.
    void writeUInt8s(const std::uint8_t*, std::uint64_t n) override { array("writeUInt8s", n); }
    void writeUInt16s(const std::uint16_t*, std::uint64_t n) override { array("writeUInt16s", n); }
    void writeUInt32s(const std::uint32_t*, std::uint64_t n) override { array("writeUInt32s", n); }
    void writeUInt64s(const std::uint64_t*, std::uint64_t n) override { array("writeUInt64s", n); }
    void writeInt8s(const std::int8_t*, std::uint64_t n) override { array("writeInt8s", n); }
    void writeInt16s(const std::int16_t*, std::uint64_t n) override { array("writeInt16s", n); }
    void writeInt32s(const std::int32_t*, std::uint64_t n) override { array("writeInt32s", n); }
    void writeInt64s(const std::int64_t*, std::uint64_t n) override { array("writeInt64s", n); }
    void writeFloats(const float*, std::uint64_t n) override { array("writeFloats", n); }
    void writeDoubles(const double*, std::uint64_t n) override { array("writeDoubles", n); }

private:
    // Builds the text the tests compare with: the name writeUInt8s and n = 6 give
    // "writeUInt8s(6)".
    void array(const char* name, std::uint64_t n) { calls.push_back(std::string(name) + "(" + std::to_string(n) + ")"); }
};

// Writes to a fresh stream each time, so the returned list holds the calls for this one value. The
// recorder goes straight to ValueWriter, with no codec or encoder in between.
std::vector<std::string> callsOf(const std::shared_ptr<Value>& value) {
    const auto stream = std::make_shared<RecordingStream>();
    ValueWriter::write(value, stream);
    return stream->calls;
}

// The byte tests above cannot tell one array call from a loop of scalar calls, since both give the
// same bytes. Recording the calls checks that difference.
TEST(ValueWriter, IssuesOneArrayOperationPerVecAndNothingForVoid) {
    using Calls = std::vector<std::string>;
    EXPECT_EQ(callsOf(ValueVoid::make()), Calls{});
    // A million elements must arrive as a single call; a writer that went element by element would
    // leave a million entries in the list.
    EXPECT_EQ(callsOf(ValueVec::make(TypeVec::make(TypeDouble::instance(), 1000000))), Calls{"writeDoubles(1000000)"});
    // The matrix is handed over flat: 3 times 2 elements make one call for 6, not one call per
    // column.
    EXPECT_EQ(callsOf(ValueMat::make(TypeMat::make(TypeUInt8::instance(), 3, 2))), Calls{"writeUInt8s(6)"});
    // The three calls are the flag for a filled any, the type code of uint8 and the value itself.
    EXPECT_EQ(callsOf(ValueAny::make(uint8Value(0))), (Calls{"writeBool", "writeUInt8", "writeUInt8"}));
    Testing::ValueRegistry registry;
    // A key is two uuids, first the instance id and then the runtime id of its concept, matching
    // the last row of the byte table.
    EXPECT_EQ(callsOf(Value::create(TypeKey::make(registry.vehicle))), (Calls{"writeUUId", "writeUUId"}));
    // The case index travels as a uint8, so this enumeration takes one scalar call and no text of
    // the case name.
    EXPECT_EQ(callsOf(ValueEnumeration::make(registry.color, std::uint8_t{2})), Calls{"writeUInt8"});
}

// Long vectors whose first elements are no guide to the size of the rest, which the
// encoder's room kept ahead is reckoned from: the bytes are those of a plain stream
// writer into a sink, and read back the same.
TEST(ValueWriter, EncodesLongVectorsOfElementsOfChangingSizesAsAPlainStreamWriter) {
    // Builds a generic vector of strings whose sizes come from sizeAt. The letter changes with the
    // index and starts again after z, so index 27 gives b, and a chunk written at the wrong place
    // shows up in the comparison.
    const auto texts = [](std::size_t count, const std::function<std::size_t(std::size_t)>& sizeAt) {
        const auto vector = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
        for (std::size_t index = 0; index < count; ++index) {
            vector->append(ValueString::make(std::string(sizeAt(index), static_cast<char>('a' + index % 26))));
        }
        return vector;
    };
    // The sizes mislead in both directions: 16 strings of 100000 bytes followed by 4984 of at most
    // 1 byte, or 1024 empty strings followed by 68976 of 40 bytes. The growing case never settles
    // on a size, and the last one is short, with 64 strings of 0 to 2 bytes. The binary form adds
    // 8 bytes of length to each string.
    const std::vector<std::pair<std::string, std::shared_ptr<ValueVector>>> cases = {
        {"large first", texts(5000, [](std::size_t i) { return i < 16 ? std::size_t{100000} : i % 2; })},
        {"small first", texts(70000, [](std::size_t i) { return i < 1024 ? std::size_t{0} : std::size_t{40}; })},
        {"growing", texts(3000, [](std::size_t i) { return i; })},
        {"just long", texts(64, [](std::size_t i) { return i % 3; })},
    };
    for (const auto& [name, vector] : cases) {
        // The reference bytes come from a plain writer on a blob sink, a path that does not go
        // through the encoder whose buffer is being tested.
        const std::shared_ptr<StreamWriterBlob> sink = StreamWriterBlob::make();
        ValueWriter::write(vector, StreamBinaryWriter::make(sink));
        // This local hides the helper function of the same name for the rest of the loop body, so
        // the encoder is called directly here.
        const Blob encoded = ValueEncoder::encode(vector, StreamBinaryCodec::instance());
        EXPECT_EQ(encoded, sink->blob) << name;
        const std::shared_ptr<StreamWriterBlob> rawSink = StreamWriterBlob::make();
        // The raw codec gets the same comparison with a sink of its own, as the first sink already
        // holds the binary bytes.
        ValueWriter::write(vector, StreamRawWriter::make(rawSink));
        EXPECT_EQ(ValueEncoder::encode(vector, StreamRawCodec::instance()), rawSink->blob) << name;
        // Reading back guards against both writers making the same mistake: equal bytes alone
        // would not show that the strings survive.
        const auto read = ValueDecoder::decode(encoded, StreamBinaryCodec::instance(), vector->type(), nullptr, false);
        EXPECT_TRUE(read->equal(vector)) << name;
    }
}

// A value whose kind the writer does not know is refused with a panic error instead of being
// skipped, because a gap in the bytes would mislead a reader.
TEST(ValueWriter, RefusesValuesOfCodesWithoutBinaryFormAndKeepsWhatWasWritten) {
    EXPECT_ZORUN_ERROR(encoded(std::make_shared<Testing::UnknownKindValue>()), "Zorun.ValueWriter", "PanicErrors", 0,
                       "Panic: unhandled type unknown [writeValue].");
    const auto encoder = StreamBinaryCodec::instance()->createEncoder();
    // The known element comes first on purpose: it has reached the encoder by the time the second
    // one is refused.
    const auto tuple = ValueTuple::make({uint8Value(7), std::make_shared<Testing::UnknownKindValue>()});
    EXPECT_ZORUN_ERROR(ValueWriter::write(tuple, encoder), "Zorun.ValueWriter", "PanicErrors", 0,
                       "Panic: unhandled type unknown [writeValue].");
    // The write is not rolled back: the 07 of the first element is still there after the error. A
    // caller that catches the error has to discard the encoder's output itself.
    EXPECT_EQ(encoder->endEncoding(), hex("07"));
    // endEncoding closes the encoder for good, so even a plain uint8 is refused afterwards. The
    // error comes from the encoder and not from ValueWriter.
    EXPECT_ZORUN_ERROR(ValueWriter::write(uint8Value(1), encoder), "Zorun.StreamBinaryEncoder", "StreamErrors", 1,
                       "Stream is ended [writeUInt8].");
}

}  // namespace
}  // namespace Zorun::ValueWriterTests
