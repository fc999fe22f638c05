// The value reader on bytes written out by hand (binary codec): what each kind reads
// back to, and its refusals of counts larger than the data, of elements without bytes
// beyond the limit, of over-deep nesting, and of corrupt indexes and ids; and the
// numbers it reads, which outlive it and what held them.

#include "../streams/StreamTestKit.h"
#include "ValueFixtures.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamBinaryReader.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueReader.h"

#include <gtest/gtest.h>

namespace Zorun::ValueReaderTests {
namespace {

using StreamTest::hex;
using Testing::count;

// Fixture for the tests below. GoogleTest builds a fresh one for each test, so types registered in
// one registry are not shared with another test.
class ValueReaderTest : public ::testing::Test {
protected:
    // Supplies both the sample types (color, vehicle, point) and the definitions against which
    // decode() resolves ids, so a type taken from here and the lookup always agree.
    Testing::ValueRegistry registry;

    // Decodes with the binary codec and the registry's definitions. Tests that need null
    // definitions, another codec or a stream they can inspect afterwards call ValueDecoder or
    // ValueReader directly. packSized selects whether the numbers of a vector are taken as one
    // block or one by one.
    std::shared_ptr<Value> decode(const std::shared_ptr<Type>& type, const Blob& bytes, bool packSized = false) {
        return ValueDecoder::decode(bytes, StreamBinaryCodec::instance(), type, registry.definitions, packSized);
    }
};

// Each case announces more elements than the remaining bytes could hold, and must fail at the
// count itself, in the function named as context. The vector of strings announces nine with eight
// bytes left. The three xarray cases put the bad count first, second and third, with zeros before
// it, so each of its counts is checked on its own.
TEST_F(ValueReaderTest, RefusesCountsLargerThanTheBytesLeftBeforeMakingRoom) {
    // Four bytes times 2^62 is 2^64, which wraps to 0 in 64 bits. A check that multiplied the
    // count by the element size without care would see nothing to read and let it through.
    const std::uint64_t huge = std::uint64_t{1} << 62;
    const struct {
        std::shared_ptr<Type> type;
        std::string bytes;
        const char* context;
    } cases[] = {
        {TypeVector::make(TypeInt32::instance()), count(huge) + " 01 00 00 00", "readVector"},
        {TypeVector::make(TypeString::instance()), count(9) + " " + count(0), "readVector"},
        {TypeSet::make(TypeString::instance()), count(huge), "readSet"},
        {TypeMap::make(TypeUInt8::instance(), TypeUInt8::instance()), count(huge) + " 01 02", "readMap"},
        {TypeXArray::make(TypeInt32::instance()), count(huge), "readXArray"},
        {TypeXArray::make(TypeInt32::instance()), count(0) + " " + count(huge), "readXArray"},
        {TypeXArray::make(TypeInt32::instance()), count(0) + " " + count(0) + " " + count(huge), "readXArray"},
        // An any carrying vec<double, 2^40> and mat<double, 2^20, 2^20>: the numbers
        // cannot be there, so no storage is made for them.
        {TypeAny::instance(), "01 11 0B " + count(std::uint64_t{1} << 40), "readVec"},
        {TypeAny::instance(), "01 12 0B " + count(1 << 20) + " " + count(1 << 20), "readMat"},
    };
    for (const auto& c : cases) {
        // The expected error is the same for both settings, since the count is refused before the
        // layout of the elements matters. The packed case after the loop differs: its count of 3
        // is not above the 8 bytes left, so it gets past that check and fails on the 12 bytes its
        // block needs.
        for (const bool packSized : {false, true}) {
            EXPECT_ZORUN_ERROR(decode(c.type, hex(c.bytes), packSized), "Zorun.ValueReader", "StreamErrors", 2,
                               std::string("Prematurely reached the end of the stream [") + c.context + "].");
        }
    }
    // A packed block longer than what is left fails before it is made.
    EXPECT_ZORUN_ERROR(decode(TypeVector::make(TypeInt32::instance()), hex(count(3) + " 01 00 00 00 02 00 00 00"),
                              true),
                       "Zorun.ValueVectorStoreSized", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readElements].");
}

// Reads through a StreamBinaryReader over a byte source instead of a decoder over a blob. The
// announced count must end in a stream error once the data runs out, not in an attempt to allocate
// for it.
TEST_F(ValueReaderTest, BoundsWhatItReservesForStreamsOfUnknownSize) {
    // Announces 2^40 int32, which would take 4 TiB, and supplies just one of them.
    const Blob bytes = hex(count(std::uint64_t{1} << 40) + " 01 00 00 00");
    for (const bool packSized : {false, true}) {
        const auto reader = StreamBinaryReader::make(StreamReaderBlob::make(bytes));
        try {
            // The null definitions suffice here because a vector of int32 holds no id to look up.
            ValueReader::read(TypeVector::make(TypeInt32::instance()), reader, nullptr, packSized);
            ADD_FAILURE() << "a count beyond the data was read";
        } catch (const Error& error) {
            // Domain and code are compared without the message, so the test does not fix which
            // function reports the end of the stream.
            EXPECT_EQ(error.domain(), "StreamErrors");
            EXPECT_EQ(error.code(), 2);
        }
    }
    // count x 4 does not fit in 64 bits.
    const Blob overflowingCount = hex(count((std::uint64_t{1} << 62) + 1));
    // (2^62 + 1) x 4 is 2^64 + 4, which wraps to 4. The block must be refused for its true size,
    // not treated as one of four bytes.
    const auto overflowing = StreamBinaryReader::make(StreamReaderBlob::make(overflowingCount));
    EXPECT_ZORUN_ERROR(ValueReader::read(TypeVector::make(TypeInt32::instance()), overflowing, nullptr, true),
                       "Zorun.ValueVectorStoreSized", "StreamErrors", 2,
                       "Prematurely reached the end of the stream [readElements].");
    // The counterpart to the refusals: a truthful count of 2 followed by its eight bytes still
    // reads normally from the same kind of source.
    const Blob good = hex(count(2) + " 07 00 00 00 08 00 00 00");
    const auto reader = StreamBinaryReader::make(StreamReaderBlob::make(good));
    EXPECT_TRUE(ValueReader::read(TypeVector::make(TypeInt32::instance()), reader, nullptr, false)
                    ->equal(Testing::int32Vector({7, 8})));
}

// A void or an empty tuple occupies no byte, so its count cannot be compared with the bytes left:
// three voids are valid with nothing after the count. A fixed limit takes the place of that
// comparison.
TEST_F(ValueReaderTest, CountsElementsWithoutBytesAgainstTheirLimit) {
    const auto voids = ValueVector::cast(decode(TypeVector::make(TypeVoid::instance()), hex(count(3))));
    EXPECT_EQ(voids->size(), 3u);
    // Pointers are compared, so the element has to be the very object that ValueVoid::make() hands
    // out, not merely an equal one.
    EXPECT_EQ(voids->at(2), ValueVoid::make());
    // Five empty tuples are all equal, so the set keeps one. The count in the stream is therefore
    // not the size of the result.
    const auto emptyTuples = ValueSet::cast(decode(TypeSet::make(TypeTuple::make({})), hex(count(5))));
    EXPECT_EQ(emptyTuples->size(), 1u);
    EXPECT_EQ(ValueVector::cast(decode(TypeVector::make(TypeVoid::instance()), hex(count(3)), true))->size(), 3u);

    // 1048576 is 2^20. The container that meets the excess adds its own function name to the text,
    // hence the open bracket at the end.
    const std::string limitText = "the value holds more than 1048576 elements that take no byte in the stream [";
    // 2^63 elements would keep a loop busy practically without end although the input is eight
    // bytes long, so the refusal has to come from the count.
    EXPECT_ZORUN_ERROR(decode(TypeVector::make(TypeVoid::instance()), hex(count(std::uint64_t{1} << 63))),
                       "Zorun.ValueReader", "GeneralErrors", 0, limitText + "readVector].");
    // Neither the key nor the value takes a byte here, so the entries fall under the same limit:
    // 2^21 is twice what is allowed.
    EXPECT_ZORUN_ERROR(decode(TypeMap::make(TypeVoid::instance(), TypeTuple::make({})), hex(count(1 << 21))),
                       "Zorun.ValueReader", "GeneralErrors", 0, limitText + "readMap].");
    // The limit is one for the whole value, not one per container.
    const std::string half = count((1 << 19) + 1);
    // Each inner vector announces 524289 voids, below the limit alone, but together they make
    // 1048578, two too many. The outer vector's own elements do take bytes, namely their counts.
    EXPECT_ZORUN_ERROR(
        decode(TypeVector::make(TypeVector::make(TypeVoid::instance())), hex(count(2) + " " + half + " " + half)),
        "Zorun.ValueReader", "GeneralErrors", 0, limitText + "readVector].");
}

// Pins the limit from both sides: a value of exactly MaximumDepth levels is read in full, and one
// level more is refused.
TEST_F(ValueReaderTest, RefusesValuesNestedDeeperThanItsLimit) {
    // Each level is an any holding an any: true, then the type any (code 25).
    const auto nested = [](std::size_t levels) {
        // Writes levels - 1 pairs of 01 19 and closes with 00, the flag of a nil any. So nested(1)
        // is 00 and nested(3) is 01 19 01 19 00.
        Blob bytes;
        for (std::size_t level = 1; level < levels; ++level) {
            bytes.push_back(0x01);
            bytes.push_back(0x19);
        }
        bytes.push_back(0x00);
        return bytes;
    };
    // The deepest value still accepted. Starting at level 1, the loop unwraps 1023 times and must
    // arrive at the innermost any, the nil one.
    std::shared_ptr<Value> value = decode(TypeAny::instance(), nested(ValueReader::MaximumDepth));
    for (std::size_t level = 1; level < ValueReader::MaximumDepth; ++level) {
        value = ValueAny::cast(value)->unwrap();
    }
    EXPECT_TRUE(ValueAny::cast(value)->isNil());
    // 1025 levels catch a limit that is off by one. 100000 levels check that the reader gives up
    // at the limit with an ordinary error, rather than following the input down and using up the
    // call stack.
    for (const std::size_t levels : {ValueReader::MaximumDepth + 1, std::size_t{100000}}) {
        EXPECT_ZORUN_ERROR(decode(TypeAny::instance(), nested(levels)), "Zorun.ValueReader", "GeneralErrors", 0,
                           "the value is nested deeper than 1024 levels [readValue].");
    }
}

// Calls ValueReader directly because the decoder's offset is checked afterwards, which decode()
// would keep out of reach.
TEST_F(ValueReaderTest, ReadsPackedVectorsAsOneBlock) {
    const Blob bytes = hex(count(3) + " 01 00 00 00 FE FF FF FF 03 00 00 00");
    const auto decoder = StreamBinaryDecoder::make(bytes);
    const auto vector =
        ValueVector::cast(ValueReader::read(TypeVector::make(TypeInt32::instance()), decoder, nullptr, true));
    EXPECT_TRUE(vector->isPackSized());
    // Eight bytes of count and three times four of numbers: the block is consumed exactly, with
    // nothing skipped or left over.
    EXPECT_EQ(decoder->offset(), 20u);
    EXPECT_EQ(vector->representation(), "[1, -2, 3]");
}

// A binary decoder under another codec name.
class StrangeCodecStream final : public StreamReading {
public:
    // Wraps a real binary decoder, so whatever fails in the test that uses this class can be put
    // down to the codec name and not to the bytes.
    explicit StrangeCodecStream(const Blob& blob) : inner_(StreamBinaryDecoder::make(blob)) {}
    // The one method that does not forward. The reader sees a name that no codec is registered
    // under, while the data stays plain binary.
    std::string codecName() const override { return "Strange"; }
    bool readBool() override { return inner_->readBool(); }
    std::uint8_t readUInt8() override { return inner_->readUInt8(); }
    std::uint16_t readUInt16() override { return inner_->readUInt16(); }
    std::uint32_t readUInt32() override { return inner_->readUInt32(); }
    std::uint64_t readUInt64() override { return inner_->readUInt64(); }
    std::int8_t readInt8() override { return inner_->readInt8(); }
    std::int16_t readInt16() override { return inner_->readInt16(); }
    std::int32_t readInt32() override { return inner_->readInt32(); }
    std::int64_t readInt64() override { return inner_->readInt64(); }
    float readFloat() override { return inner_->readFloat(); }
    double readDouble() override { return inner_->readDouble(); }
    BlobId readBlobId() override { return inner_->readBlobId(); }
    CommitId readCommitId() override { return inner_->readCommitId(); }
    UUId readUUId() override { return inner_->readUUId(); }
    std::string readString() override { return inner_->readString(); }
    Blob readBlob() override { return inner_->readBlob(); }
    // The bulk reads forward too, and to the same decoder as the single reads, so both advance one
    // common position and can be mixed freely.
    void readUInt8s(std::uint8_t* v, std::uint64_t n) override { inner_->readUInt8s(v, n); }
    void readUInt16s(std::uint16_t* v, std::uint64_t n) override { inner_->readUInt16s(v, n); }
    void readUInt32s(std::uint32_t* v, std::uint64_t n) override { inner_->readUInt32s(v, n); }
    void readUInt64s(std::uint64_t* v, std::uint64_t n) override { inner_->readUInt64s(v, n); }
    void readInt8s(std::int8_t* v, std::uint64_t n) override { inner_->readInt8s(v, n); }
    void readInt16s(std::int16_t* v, std::uint64_t n) override { inner_->readInt16s(v, n); }
    void readInt32s(std::int32_t* v, std::uint64_t n) override { inner_->readInt32s(v, n); }
    void readInt64s(std::int64_t* v, std::uint64_t n) override { inner_->readInt64s(v, n); }
    void readFloats(float* v, std::uint64_t n) override { inner_->readFloats(v, n); }
    void readDoubles(double* v, std::uint64_t n) override { inner_->readDoubles(v, n); }
    void read(std::uint8_t* bytes, std::uint64_t size) override { inner_->read(bytes, size); }

private:
    std::shared_ptr<StreamBinaryDecoder> inner_;
};

// A tuple of an int32 and a string reads without the codec being looked up by name, so a stream
// with an unknown name works. A vector does look it up, and fails.
TEST_F(ValueReaderTest, ResolvesTheCodecNameAtEveryVectorOnly) {
    // The int32 5 in little-endian order, then a string of one byte, 61, which is 'a'.
    const Blob tupleBytes = hex("05 00 00 00 " + count(1) + " 61");
    const auto tupleType = TypeTuple::make({TypeInt32::instance(), TypeString::instance()});
    EXPECT_EQ(ValueReader::read(tupleType, std::make_shared<StrangeCodecStream>(tupleBytes), nullptr, false)
                  ->representation(),
              "(5, 'a')");
    // With a count of zero there is no element to read, so the error shows that the name is
    // resolved for the vector itself and not on reaching its first element.
    const Blob emptyVector = hex(count(0));
    EXPECT_ZORUN_ERROR(ValueReader::read(TypeVector::make(TypeInt32::instance()),
                                         std::make_shared<StrangeCodecStream>(emptyVector), nullptr, false),
                       "Zorun.Codec", "CodecErrors", 0, "unknown codec named Strange.");
}

// The index comes first, as one byte counted from zero, and chooses the type that the following
// bytes are read as.
TEST_F(ValueReaderTest, VariantIndexesMustNameAnAlternative) {
    const auto variantType = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    // Two alternatives allow the indexes 0 and 1. The four bytes after the 02 would make a valid
    // int32, so the index alone causes the failure.
    EXPECT_ZORUN_ERROR(decode(variantType, hex("02 05 00 00 00")), "Zorun.ValueReader", "TypeErrors", 73,
                       "the index 2 is not a member of variant int32|string [readVariant].");
    // A variant with a single alternative still stores its index: 00 is consumed before the 09.
    const auto single = ValueVariant::cast(decode(TypeVariant::make({TypeUInt8::instance()}), hex("00 09")));
    EXPECT_EQ(single->unwrap()->description(), "9:uint8");
    // An enumeration is also stored as an index, but here the type refuses it, not the reader, so
    // the error carries another component and code.
    EXPECT_ZORUN_ERROR(decode(registry.color, hex("03")), "Zorun.TypeEnumeration", "TypeErrors", 34,
                       "the index 3 is not defined for enum Garden::Color [Zorun.EnumerationCase.make].");
}

// A key is stored as two ids of 16 bytes, first the instance and then the concept. The concept
// read from the stream has to be resolved to a type, which is what the definitions are needed for.
TEST_F(ValueReaderTest, KeysResolveTheirConceptThroughTheRegistry) {
    const auto keyType = TypeKey::make(registry.vehicle);
    const std::string instance = "0A 0B 0C 0D 0E 0F 40 01 82 03 04 05 06 07 08 09";
    const std::string nil = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    // A nil concept id is not an error: it yields the invalid concept, and the instance id next to
    // it is kept.
    const auto placeholder = ValueKey::cast(decode(keyType, hex(instance + " " + nil)));
    EXPECT_EQ(placeholder->typeConcept(), TypeConcept::invalidConcept());
    EXPECT_EQ(placeholder->instanceId(), Testing::InstanceId);
    const std::string unknownId = "FF 00 00 00 00 00 40 00 80 00 00 00 00 00 00 01";
    // With definitions at hand the lookup itself reports the unregistered concept. Without them,
    // in the next check, the reader reports it with the same code and text, so callers can handle
    // both alike.
    EXPECT_ZORUN_ERROR(decode(keyType, hex(instance + " " + unknownId)), "Zorun.Definitions", "TypeErrors", 85,
                       "unregistered TypeConcept {ff000000-0000-4000-8000-000000000001} [checkConcept].");
    EXPECT_ZORUN_ERROR(ValueDecoder::decode(hex(instance + " " + unknownId), StreamBinaryCodec::instance(), keyType,
                                            nullptr, false),
                       "Zorun.ValueReader", "TypeErrors", 85,
                       "unregistered TypeConcept {ff000000-0000-4000-8000-000000000001} [checkConcept].");
    // A concept is not a type that values are read as. The input is empty, so the expected error
    // also shows that the type is refused before any byte is asked for; otherwise the stream would
    // report its end.
    EXPECT_ZORUN_ERROR(decode(registry.vehicle, Blob{}), "Zorun.ValueReader", "PanicErrors", 0,
                       "Panic: unhandled type Garden::Vehicle [readType].");
}

// Repeated entries are accepted, but which one counts depends on the container: a set merges them,
// a map keeps the last, and an xarray keeps the first element given for a position.
TEST_F(ValueReaderTest, RepeatedElementsKeysAndPositionsAreResolvedAsStored) {
    const auto set = decode(TypeSet::make(TypeUInt8::instance()), hex(count(3) + " 02 01 02"));
    EXPECT_EQ(set->representation(), "{1, 2}");
    const auto map =
        ValueMap::cast(decode(TypeMap::make(TypeUInt8::instance(), TypeUInt8::instance()), hex(count(2) + " 01 0A 01 0B")));
    // Both entries have the key 1. The later value 0B replaces 0A, so the map holds one entry with
    // the value 11.
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(map->at(Testing::uint8Value(1))->representation(), "11");

    const std::string first = "11 11 11 11 11 11 41 11 81 11 11 11 11 11 11 11";
    const std::string nil = "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
    const auto xarray = ValueXArray::cast(
        decode(TypeXArray::make(TypeUInt8::instance()), hex(count(3) + " " + first + " " + first + " " + nil + " " +
                                                            count(0) + " " + count(2) + " " + first + " 05 " + first +
                                                            " 06")));
    // The list of positions is kept as stored, including the repeated id and the nil one. It is
    // not reduced to distinct positions as the elements of a set are.
    EXPECT_EQ(xarray->positions(), (std::vector<UUId>{Testing::FirstPosition, Testing::FirstPosition, UUId::nil()}));
    // The position has two elements in the stream, 5 and then 6, and the first stays. That is the
    // opposite of the map above.
    EXPECT_EQ(xarray->at(Testing::FirstPosition)->representation(), "5");
}

// An any and an optional start with a flag byte, and 00 ends the value there: no type or content
// follows.
TEST_F(ValueReaderTest, WrappersReadTheirFlagFirstAndMatricesEveryNumber) {
    EXPECT_TRUE(ValueAny::cast(decode(TypeAny::instance(), hex("00")))->isNil());
    EXPECT_TRUE(ValueOptional::cast(decode(TypeOptional::make(TypeUInt8::instance()), hex("00")))->isNil());
    EXPECT_EQ(decode(TypeOptional::make(TypeUInt8::instance()), hex("01 07"))->representation(), "Optional(7)");
    // Four little-endian floats, 2.0 to 5.0, fill the 2 by 2 matrix in stream order. The closing
    // FF belongs to no value and is left unread, which decoding does not report as an error.
    const auto mat = decode(TypeMat::make(TypeFloat::instance(), 2, 2),
                            hex("00 00 00 40 00 00 40 40 00 00 80 40 00 00 A0 40 FF"));
    EXPECT_EQ(mat->representation(), "[(2.0, 3.0), (4.0, 5.0)]");
    // Fields follow one another without names or separators: eight bytes for x, then the label
    // with its length. The order in the stream has to match the order in the type.
    const auto structure = ValueStructure::cast(decode(registry.point, hex("00 00 00 00 00 00 F8 3F " + count(1) + " 71")));
    EXPECT_EQ(structure->representation(), "{x=1.5, label='q'}");
}

// Vectors of numbers read element by element give the same values through every
// codec's decoder and through a reader of a byte source, and a cut stream fails with
// the very error of reading the numbers one by one through the stream interface.
TEST_F(ValueReaderTest, NumberVectorsReadAlikeThroughEveryStream) {
    // Builds the expected vector by appending ready values, so it does not depend on the reader
    // under test.
    const auto vectorOf = [](const std::shared_ptr<Type>& elementType, const std::vector<std::shared_ptr<Value>>& all) {
        const auto vector = ValueVector::make(TypeVector::make(elementType), false, nullptr);
        for (const auto& element : all) {
            vector->append(element);
        }
        return vector;
    };
    // Chosen for the edges of their types: a negative number, the largest uint64, negative zero,
    // infinity and NaN. The NaN has to compare equal to the one read back, as the equality of
    // values requires here.
    const std::shared_ptr<ValueVector> vectors[] = {
        vectorOf(TypeInt32::instance(), {ValueInt32::make(-7), ValueInt32::make(0), ValueInt32::make(1 << 30)}),
        vectorOf(TypeUInt8::instance(), {ValueUInt8::make(255), ValueUInt8::make(1)}),
        vectorOf(TypeUInt64::instance(), {ValueUInt64::make(~std::uint64_t{0})}),
        vectorOf(TypeInt16::instance(), {ValueInt16::make(-300), ValueInt16::make(300)}),
        vectorOf(TypeDouble::instance(), {ValueDouble::make(-0.0), ValueDouble::make(2.5), ValueDouble::nan()}),
        vectorOf(TypeFloat::instance(), {ValueFloat::make(0.25f), ValueFloat::inf()}),
    };
    const std::shared_ptr<StreamCodecInstancing> codecs[] = {StreamBinaryCodec::instance(), StreamRawCodec::instance(),
                                                             StreamTokenBinaryCodec::instance()};
    for (const auto& codec : codecs) {
        for (const auto& vector : vectors) {
            const Blob bytes = ValueEncoder::encode(vector, codec);
            // The codec that encoded the vector also makes the decoder, so what is compared is the
            // reader's element-by-element path under each of them.
            const auto read = ValueVector::cast(ValueReader::read(vector->type(), codec->createDecoder(bytes), nullptr, false));
            EXPECT_TRUE(read->equal(vector)) << codec->name() << " " << vector->description();
            EXPECT_EQ(read->representation(), vector->representation());
            EXPECT_FALSE(read->isPackSized());
        }
    }
    const Blob binary = ValueEncoder::encode(vectors[0], StreamBinaryCodec::instance());
    const auto sourceReader = StreamBinaryReader::make(StreamReaderBlob::make(binary));
    EXPECT_TRUE(ValueReader::read(vectors[0]->type(), sourceReader, nullptr, false)->equal(vectors[0]));

    // Three int32 announced, two and a half there.
    for (const auto& codec : codecs) {
        const Blob whole = ValueEncoder::encode(vectors[0], codec);
        // In the binary codec the whole is 20 bytes, 8 of count and 12 of numbers. Without the
        // last two, the third number has two of its four bytes.
        const Blob cut(whole.begin(), whole.end() - 2);
        std::string expected;
        try {
            const std::shared_ptr<StreamReading> stream = codec->createDecoder(cut);
            // Reads the count and then each number through the plain stream interface. The error
            // met on the way becomes the reference, so no codec's message has to be written out
            // here.
            for (std::uint64_t left = stream->readUInt64(); left > 0; --left) {
                stream->readInt32();
            }
        } catch (const Error& error) {
            expected = error.what();
        }
        // If the plain reading did not fail there would be nothing to compare with, so the test
        // stops here instead of going on with an empty text.
        ASSERT_FALSE(expected.empty()) << codec->name();
        try {
            ValueReader::read(vectors[0]->type(), codec->createDecoder(cut), nullptr, false);
            ADD_FAILURE() << "a cut stream was read through " << codec->name();
        } catch (const Error& error) {
            EXPECT_EQ(std::string(error.what()), expected);
        }
    }
}

// Values taken out of a decoded vector must own, or keep alive, the memory they lie in. Here the
// input is long enough to spread them over several blocks.
TEST_F(ValueReaderTest, NumbersReadOutliveTheReaderAndTheirContainer) {
    // More numbers than a block holds, so that they lie in several.
    constexpr std::int64_t Count = 1000;
    auto encoder = StreamBinaryCodec::instance()->createEncoder();
    encoder->writeUInt64(Count);
    for (std::int64_t i = 0; i < Count; ++i) {
        // Both formulas give a recognisable number for each index: entry 255 is 255 x 3 - 7 = 758
        // and 63.75. Quarters are exact in binary, so the texts compared at the end involve no
        // rounding.
        encoder->writeInt64(i * 3 - 7);
        encoder->writeDouble(static_cast<double>(i) / 4);
    }
    const Blob bytes = encoder->endEncoding();
    const auto pairType = TypeTuple::make({TypeInt64::instance(), TypeDouble::instance()});
    std::vector<std::shared_ptr<Value>> kept;
    {
        // The vector lives only in this scope, and the decoder was already gone when decode()
        // returned. After the closing brace, kept is all that still refers to the numbers.
        const auto vector = ValueVector::cast(decode(TypeVector::make(pairType), bytes));
        for (const std::uint64_t index : {0, 3, 255, 256, 999}) {
            // Takes the two numbers out of the pair and not the pair itself, so neither the tuple
            // nor the vector is kept alive by the test.
            const auto pair = ValueTuple::cast(vector->at(index));
            kept.push_back(pair->at(0));
            kept.push_back(pair->at(1));
        }
        // Every integer is a value of its own; 0.0 and 1.0 are the shared ones.
        EXPECT_NE(ValueTuple::cast(vector->at(1))->at(0), ValueTuple::cast(vector->at(2))->at(0));
        // Compares pointers, not numbers: entry 0 holds 0 / 4 and entry 4 holds 4 / 4, and both
        // must be the shared objects for zero and one.
        EXPECT_EQ(ValueTuple::cast(vector->at(0))->at(1), ValueDouble::zero());
        EXPECT_EQ(ValueTuple::cast(vector->at(4))->at(1), ValueDouble::one());
    }
    std::string texts;
    // Runs after the vector is gone and touches every number kept, so memory released too early
    // would show up here as wrong text, or under a memory checker.
    for (const auto& value : kept) {
        texts += value->representation() + " ";
    }
    EXPECT_EQ(texts, "-7 0.0 2 0.75 758 63.75 761 64.0 2990 249.75 ");
}

}  // namespace
}  // namespace Zorun::ValueReaderTests
