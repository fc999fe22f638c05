// The elements of vectors read element by element: numbers kept side by side until the
// vector is first changed, and structures with their fields' pointers in one block. Each
// behaves as the same vector built by appending, outlives the reader and the vector, and
// a cut stream fails cleanly at every byte.

#include "ValueFixtures.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamLayout.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamRawDecoder.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueReader.h"
#include "core/values/Zorun_ValueVectorStoring.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace Zorun::ValueReaderElementsTests {
namespace {

// More than a run of numbers holds, so that the elements lie in several.
constexpr int RunCrossingCount = 600;

std::shared_ptr<ValueVector> readBack(const std::shared_ptr<ValueVector>& vector) {
    const Blob bytes = ValueEncoder::encode(vector, StreamBinaryCodec::instance());
    return ValueVector::cast(ValueDecoder::decode(bytes, StreamBinaryCodec::instance(), vector->type(), nullptr, false));
}

std::shared_ptr<ValueVector> appendedVector(const std::shared_ptr<Type>& elementType,
                                            const std::vector<std::shared_ptr<Value>>& elements) {
    const auto vector = ValueVector::make(TypeVector::make(elementType), false, nullptr);
    for (const auto& element : elements) {
        vector->append(element);
    }
    return vector;
}

// Doubles with the shared ones (0.0, 1.0, NaN, the infinities) and -0.0 among them.
std::shared_ptr<ValueVector> readDoubles() {
    std::vector<std::shared_ptr<Value>> elements = {
        ValueDouble::make(0.0), ValueDouble::make(1.0), ValueDouble::nan(), ValueDouble::inf(),
        ValueDouble::negInf(), ValueDouble::make(-0.0)};
    for (int i = static_cast<int>(elements.size()); i < RunCrossingCount; ++i) {
        elements.push_back(ValueDouble::make(i * 0.5 + 0.25));
    }
    return appendedVector(TypeDouble::instance(), elements);
}

std::shared_ptr<ValueVector> int32s(int count) {
    std::vector<std::shared_ptr<Value>> elements;
    for (int i = 0; i < count; ++i) {
        elements.push_back(ValueInt32::make(i * 7 - 1000));
    }
    return appendedVector(TypeInt32::instance(), elements);
}

TEST(ValueReaderElements, NumbersReadAreTheSameObjectsAtEveryAsk) {
    const auto written = readDoubles();
    const auto read = readBack(written);
    EXPECT_TRUE(read->equal(written));
    EXPECT_EQ(read->representation(), written->representation());
    EXPECT_EQ(read->at(0), ValueDouble::zero());
    EXPECT_EQ(read->at(1), ValueDouble::one());
    EXPECT_EQ(read->at(2), ValueDouble::nan());
    EXPECT_EQ(read->at(3), ValueDouble::inf());
    EXPECT_EQ(read->at(4), ValueDouble::negInf());
    EXPECT_NE(read->at(5), ValueDouble::zero());
    EXPECT_TRUE(std::signbit(ValueDouble::cast(read->at(5))->value()));
    for (const std::uint64_t index : {6, 255, 256, 511, 512, 599}) {
        EXPECT_EQ(read->at(index), read->at(index)) << index;
        EXPECT_NE(read->at(index), read->at(index - 1)) << index;
        EXPECT_EQ(ValueDouble::cast(read->at(index))->value(), index * 0.5 + 0.25);
    }
    EXPECT_EQ(read->size(), 600u);
    EXPECT_GE(read->capacity(), 600u);
    EXPECT_EQ(read->index(ValueDouble::make(150.25)), 300u);
    EXPECT_EQ(read->count(ValueDouble::nan()), 1u);
}

// Every change of a vector read element by element gives what it gives on the same
// vector built by appending, and keeps the elements it does not replace.
TEST(ValueReaderElements, ChangesActAsOnAnAppendedVector) {
    const std::shared_ptr<Value> extra = ValueInt32::make(424242);
    const std::vector<std::pair<std::string, std::function<void(ValueVector&)>>> changes = {
        {"set", [&](ValueVector& v) { v.set(0, extra); }},
        {"insert", [&](ValueVector& v) { v.insert(256, extra); }},
        {"append", [&](ValueVector& v) { v.append(extra); }},
        {"pop", [](ValueVector& v) { v.pop(255); }},
        {"remove", [](ValueVector& v) { v.remove(ValueInt32::make(300 * 7 - 1000)); }},
        {"exchange", [](ValueVector& v) { v.exchange(0, 599); }},
        {"resize down", [](ValueVector& v) { v.resize(3); }},
        {"resize up", [](ValueVector& v) { v.resize(700); }},
        {"clear", [](ValueVector& v) { v.clear(); }},
        {"reserve", [](ValueVector& v) { v.reserve(2000); }},
        {"shrink", [](ValueVector& v) { v.shrinkToFit(); }},
        {"extend by a copy", [](ValueVector& v) { v.extend(v.copy()); }},
    };
    for (const auto& [name, change] : changes) {
        const auto appended = int32s(RunCrossingCount);
        const auto read = readBack(appended);
        const auto kept = read->at(400);
        change(*appended);
        change(*read);
        EXPECT_EQ(read->representation(), appended->representation()) << name;
        EXPECT_TRUE(read->equal(appended)) << name;
        if (read->size() > 400 && name != "insert" && name != "pop" && name != "remove") {
            EXPECT_EQ(read->at(400), kept) << name;
        }
    }
    const auto read = readBack(int32s(RunCrossingCount));
    read->extend(read);
    EXPECT_EQ(read->size(), 1200u);
    EXPECT_EQ(read->at(700), read->at(100));
    const auto copied = readBack(int32s(10))->copy();
    EXPECT_TRUE(copied->equal(int32s(10)));
}

// A store whose numbers are still in runs has no element list to walk in place: it
// says so (null), so that a reader walking the list (the Python iterator) reads each
// element through at instead of an empty list; its copy the same; the first change
// gives the list, which stays.
TEST(ValueReaderElements, NumbersInRunsGiveNoElementListUntilChanged) {
    for (const int count : {1, 3, RunCrossingCount}) {
        const auto read = readBack(int32s(count));
        EXPECT_EQ(read->store()->sharedElements(), nullptr) << count;
        const auto copied = read->copy();
        EXPECT_EQ(copied->store()->sharedElements(), nullptr) << count;
        for (const auto& vector : {read, copied}) {
            vector->set(0, ValueInt32::make(5));
            const auto* elements = vector->store()->sharedElements();
            ASSERT_NE(elements, nullptr) << count;
            EXPECT_EQ(elements->size(), static_cast<std::size_t>(count));
            EXPECT_EQ((*elements)[0], vector->at(0));
            vector->clear();
            EXPECT_EQ(vector->store()->sharedElements(), elements);
        }
    }
    // A vector built by appending, and an empty one read back, hold the list.
    EXPECT_NE(int32s(3)->store()->sharedElements(), nullptr);
    EXPECT_NE(readBack(int32s(0))->store()->sharedElements(), nullptr);
}

TEST(ValueReaderElements, NumbersOutliveTheirVectorAndAreReadOnSeveralThreads) {
    std::vector<std::shared_ptr<Value>> kept;
    std::shared_ptr<ValueVector> shared = readBack(int32s(RunCrossingCount));
    for (const std::uint64_t index : {0, 255, 256, 599}) {
        kept.push_back(shared->at(index));
    }
    const auto copy = shared->copy();
    std::int64_t expected = 0;
    for (int i = 0; i < RunCrossingCount; ++i) {
        expected += i * 7 - 1000;
    }
    std::vector<std::int64_t> sums(4, 0);
    {
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < sums.size(); ++t) {
            threads.emplace_back([&, t] {
                for (std::uint64_t i = 0; i < shared->size(); ++i) {
                    sums[t] += ValueInt32::cast(shared->at(i))->value();
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    for (const std::int64_t sum : sums) {
        EXPECT_EQ(sum, expected);
    }
    shared.reset();
    EXPECT_EQ(ValueInt32::cast(copy->at(599))->value(), 599 * 7 - 1000);
    std::string texts;
    for (const auto& value : kept) {
        texts += value->representation() + " ";
    }
    EXPECT_EQ(texts, "-1000 785 792 3193 ");
}

// Point {id: int32, label: string, note: string, inner: Inner {x: double}, tags:
// vector<int32>, maybe: optional<string>}: short and long texts, a nested structure and
// containers among the fields.
std::shared_ptr<TypeStructure> pointType() {
    const auto inner = Testing::gardenStructure("Inner", {{"x", TypeDouble::instance(), nullptr}});
    return Testing::gardenStructure("Point", {{"id", TypeInt32::instance(), nullptr},
                                              {"label", TypeString::instance(), nullptr},
                                              {"note", TypeString::instance(), nullptr},
                                              {"inner", inner, nullptr},
                                              {"tags", TypeVector::make(TypeInt32::instance()), nullptr},
                                              {"maybe", TypeOptional::make(TypeString::instance()), nullptr}});
}

std::shared_ptr<ValueVector> points(int count) {
    const auto type = pointType();
    std::vector<std::shared_ptr<Value>> elements;
    for (int i = 0; i < count; ++i) {
        const auto point = ValueStructure::make(type);
        point->set("id", ValueInt32::make(i));
        point->set("label", ValueString::make("p" + std::to_string(i)));
        point->set("note", ValueString::make("a text longer than any short one, number " + std::to_string(i)));
        ValueStructure::cast(point->at("inner"))->set("x", ValueDouble::make(i * 1.5));
        for (int tag = 0; tag < i % 4; ++tag) {
            ValueVector::cast(point->at("tags"))->append(ValueInt32::make(tag));
        }
        if (i % 2 == 0) {
            point->set("maybe", ValueOptional::make(TypeOptional::make(TypeString::instance()), ValueString::make("")));
        }
        elements.push_back(point);
    }
    return appendedVector(type, elements);
}

TEST(ValueReaderElements, StructuresReadAsBuiltAndOutliveTheirVector) {
    const auto written = points(70);
    std::shared_ptr<ValueVector> read = readBack(written);
    EXPECT_TRUE(read->equal(written));
    EXPECT_EQ(read->representation(), written->representation());
    EXPECT_EQ(ValueEncoder::encode(read, StreamBinaryCodec::instance()),
              ValueEncoder::encode(written, StreamBinaryCodec::instance()));
    // A field set on one structure changes no other.
    ValueStructure::cast(read->at(1))->set("label", ValueString::make("changed"));
    EXPECT_EQ(ValueString::cast(ValueStructure::cast(read->at(2))->at("label"))->text(), "p2");
    std::vector<std::shared_ptr<Value>> kept = {ValueStructure::cast(read->at(69))->at("label"),
                                                ValueStructure::cast(read->at(69))->at("note"),
                                                ValueStructure::cast(read->at(68))->at("inner"), read->at(67)};
    read.reset();
    EXPECT_EQ(kept[0]->representation(), "'p69'");
    EXPECT_EQ(kept[1]->representation(), "'a text longer than any short one, number 69'");
    EXPECT_EQ(kept[2]->representation(), "{x=102.0}");
    EXPECT_EQ(ValueStructure::cast(kept[3])->copy()->representation(), written->at(67)->representation());
}

TEST(ValueReaderElements, StructuresSharedAcrossThreadsAreReleasedByTheLastOwner) {
    const auto written = points(70);
    std::shared_ptr<ValueVector> read = readBack(written);
    std::vector<std::shared_ptr<Value>> structures;
    for (std::uint64_t index = 0; index < read->size(); ++index) {
        structures.push_back(read->at(index));
    }
    read.reset();
    // Each thread takes every fourth structure, reads it and drops it, while the others
    // drop the siblings of its block; one structure is kept past them all.
    const std::shared_ptr<Value> kept = structures[37];
    std::vector<std::string> texts(4);
    {
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < texts.size(); ++t) {
            std::vector<std::shared_ptr<Value>> own;
            for (std::size_t index = t; index < structures.size(); index += texts.size()) {
                own.push_back(std::move(structures[index]));
            }
            threads.emplace_back([&texts, t, own = std::move(own)]() mutable {
                for (auto& structure : own) {
                    texts[t] += structure->representation();
                    structure.reset();
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    for (std::size_t t = 0; t < texts.size(); ++t) {
        std::string expected;
        for (std::size_t index = t; index < written->size(); index += texts.size()) {
            expected += written->at(index)->representation();
        }
        EXPECT_EQ(texts[t], expected) << t;
    }
    EXPECT_EQ(kept->representation(), written->at(37)->representation());
}

// Scalars {b: bool, u8 .. u64, i8 .. i64, f: float, d: double, label: string, note:
// string}: every field kind whose value is built beside its structure.
std::shared_ptr<TypeStructure> scalarsType() {
    return Testing::gardenStructure(
        "Scalars", {{"b", TypeBool::instance(), nullptr},     {"u8", TypeUInt8::instance(), nullptr},
                    {"u16", TypeUInt16::instance(), nullptr}, {"u32", TypeUInt32::instance(), nullptr},
                    {"u64", TypeUInt64::instance(), nullptr}, {"i8", TypeInt8::instance(), nullptr},
                    {"i16", TypeInt16::instance(), nullptr},  {"i32", TypeInt32::instance(), nullptr},
                    {"i64", TypeInt64::instance(), nullptr},  {"f", TypeFloat::instance(), nullptr},
                    {"d", TypeDouble::instance(), nullptr},   {"label", TypeString::instance(), nullptr},
                    {"note", TypeString::instance(), nullptr}});
}

// The double of element i: the shared ones (0.0, 1.0, NaN, the infinities) and -0.0
// among the first, then ordinary numbers.
double scalarsDouble(int i) {
    constexpr double specials[] = {0.0, 1.0, std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                   -0.0};
    return i < 6 ? specials[i] : i * 0.5 + 0.125;
}

std::shared_ptr<ValueVector> scalars(int count) {
    const auto type = scalarsType();
    std::vector<std::shared_ptr<Value>> elements;
    for (int i = 0; i < count; ++i) {
        const auto structure = ValueStructure::make(type);
        structure->set("b", ValueBool::make(i % 3 == 0));
        structure->set("u8", ValueUInt8::make(static_cast<std::uint8_t>(200 + i)));
        structure->set("u16", ValueUInt16::make(static_cast<std::uint16_t>(60000 + i)));
        structure->set("u32", ValueUInt32::make(4000000000u + i));
        structure->set("u64", ValueUInt64::make(std::numeric_limits<std::uint64_t>::max() - i));
        structure->set("i8", ValueInt8::make(static_cast<std::int8_t>(-100 - i % 28)));
        structure->set("i16", ValueInt16::make(static_cast<std::int16_t>(-30000 + i)));
        structure->set("i32", ValueInt32::make(-2000000000 + i));
        structure->set("i64", ValueInt64::make(std::numeric_limits<std::int64_t>::min() + i));
        structure->set("f", ValueFloat::make(static_cast<float>(scalarsDouble(i))));
        structure->set("d", ValueDouble::make(scalarsDouble(i)));
        structure->set("label", ValueString::make("s" + std::to_string(i)));
        structure->set("note", ValueString::make("a text longer than any short one, number " + std::to_string(i)));
        elements.push_back(structure);
    }
    return appendedVector(type, elements);
}

std::shared_ptr<Value> fieldOf(const std::shared_ptr<Value>& structure, const std::string& name) {
    return ValueStructure::cast(structure)->at(name);
}

// Over several blocks, each field reads back as written, keeps its object at every
// ask, and a float or double that make shares is that shared instance.
TEST(ValueReaderElements, ScalarFieldsReadAsBuiltAcrossBlocks) {
    const auto written = scalars(70);
    const auto read = readBack(written);
    EXPECT_TRUE(read->equal(written));
    EXPECT_EQ(read->representation(), written->representation());
    EXPECT_EQ(ValueEncoder::encode(read, StreamBinaryCodec::instance()),
              ValueEncoder::encode(written, StreamBinaryCodec::instance()));
    for (const auto& [index, shared] : std::vector<std::pair<int, std::shared_ptr<Value>>>{
             {0, ValueDouble::zero()}, {1, ValueDouble::one()}, {2, ValueDouble::nan()},
             {3, ValueDouble::inf()}, {4, ValueDouble::negInf()}}) {
        EXPECT_EQ(fieldOf(read->at(index), "d"), shared) << index;
    }
    EXPECT_EQ(fieldOf(read->at(2), "f"), ValueFloat::nan());
    EXPECT_NE(fieldOf(read->at(5), "d"), ValueDouble::zero());
    EXPECT_TRUE(std::signbit(ValueDouble::cast(fieldOf(read->at(5), "d"))->value()));
    const auto type = scalarsType();
    for (const std::uint64_t index : {6, 15, 16, 31, 69}) {
        for (const auto& field : type->fields()) {
            EXPECT_EQ(fieldOf(read->at(index), field->name()), fieldOf(read->at(index), field->name()))
                << index << " " << field->name();
            EXPECT_TRUE(fieldOf(read->at(index), field->name())->equal(fieldOf(written->at(index), field->name())))
                << index << " " << field->name();
        }
    }
}

// Field values handed out stay as read after their fields are replaced and their
// structures released; a field given a value of another structure of the same block
// keeps it.
TEST(ValueReaderElements, ReplacedFieldsKeepTheValuesHandedOut) {
    std::shared_ptr<ValueVector> read = readBack(scalars(40));
    const auto first = ValueStructure::cast(read->at(20));
    const std::vector<std::shared_ptr<Value>> kept = {first->at("d"), first->at("i64"), first->at("label"),
                                                      fieldOf(read->at(21), "u16")};
    first->set("d", ValueDouble::make(-7.5));
    first->set("i64", fieldOf(read->at(22), "i64"));
    first->set("label", ValueString::make("changed"));
    first->set("u16", kept[3]);
    read.reset();
    const auto expected = ValueStructure::cast(scalars(40)->at(20));
    expected->set("d", ValueDouble::make(-7.5));
    expected->set("i64", ValueInt64::make(std::numeric_limits<std::int64_t>::min() + 22));
    expected->set("label", ValueString::make("changed"));
    expected->set("u16", ValueUInt16::make(60021));
    EXPECT_TRUE(first->equal(expected));
    EXPECT_EQ(first->representation(), expected->representation());
    EXPECT_EQ(ValueDouble::cast(kept[0])->value(), 10.125);
    EXPECT_EQ(ValueInt64::cast(kept[1])->value(), std::numeric_limits<std::int64_t>::min() + 20);
    EXPECT_EQ(ValueString::cast(kept[2])->text(), "s20");
}

// Four threads each take every fourth structure of the vector read back from written,
// keep what keep gives of it and drop it, then read and drop what they kept, while the
// vector is dropped and the other threads do the same with the other structures of the
// same blocks; what each read is what expected gives of the written structures.
template <typename Keep, typename Expected>
void expectKeptOnSeveralThreads(const std::shared_ptr<ValueVector>& written, Keep keep, Expected expected) {
    std::shared_ptr<ValueVector> read = readBack(written);
    std::vector<std::string> texts(4);
    {
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < texts.size(); ++t) {
            std::vector<std::shared_ptr<ValueStructure>> structures;
            for (std::size_t index = t; index < read->size(); index += texts.size()) {
                structures.push_back(ValueStructure::cast(read->at(index)));
            }
            threads.emplace_back([&texts, &keep, t, structures = std::move(structures)]() mutable {
                std::vector<std::shared_ptr<Value>> kept;
                for (auto& structure : structures) {
                    keep(*structure, kept);
                    structure.reset();
                }
                for (auto& value : kept) {
                    texts[t] += value->representation() + " ";
                    value.reset();
                }
            });
        }
        read.reset();
        for (auto& thread : threads) {
            thread.join();
        }
    }
    for (std::size_t t = 0; t < texts.size(); ++t) {
        std::string expectedTexts;
        for (std::size_t index = t; index < written->size(); index += texts.size()) {
            expectedTexts += expected(*ValueStructure::cast(written->at(index)));
        }
        EXPECT_EQ(texts[t], expectedTexts) << t;
    }
}

// The texts of the structure's field values, in field order.
std::string fieldTexts(const ValueStructure& structure) {
    std::string texts;
    for (const auto& value : structure.values()) {
        texts += value->representation() + " ";
    }
    return texts;
}

// Field values handed out in a row outlive their structures, blocks and vector.
TEST(ValueReaderElements, FieldValuesOutliveTheirStructuresOnSeveralThreads) {
    expectKeptOnSeveralThreads(
        scalars(70),
        [](const ValueStructure& structure, std::vector<std::shared_ptr<Value>>& kept) {
            const auto fields = structure.values();
            kept.insert(kept.end(), fields.begin(), fields.end());
        },
        fieldTexts);
}

// So do the field values taken by name and the copies of structures, whose fields own
// what they hold.
TEST(ValueReaderElements, FieldsTakenByNameAndCopiesOutliveTheirBlocksOnSeveralThreads) {
    const auto type = scalarsType();
    expectKeptOnSeveralThreads(
        scalars(70),
        [&type](const ValueStructure& structure, std::vector<std::shared_ptr<Value>>& kept) {
            kept.push_back(structure.copy());
            for (const auto& field : type->fields()) {
                kept.push_back(structure.at(field->name()));
            }
        },
        [](const ValueStructure& structure) { return structure.representation() + " " + fieldTexts(structure); });
}

// A block whose fields were all built beside their structures still releases the
// values set on its fields later, with the last of its structures.
TEST(ValueReaderElements, ValuesSetOnFieldsBuiltBesideTheirStructuresAreReleased) {
    const auto type = Testing::gardenStructure("Plain", {{"n", TypeInt64::instance(), nullptr},
                                                         {"d", TypeDouble::instance(), nullptr},
                                                         {"label", TypeString::instance(), nullptr}});
    std::vector<std::shared_ptr<Value>> elements;
    for (int i = 0; i < 40; ++i) {
        const auto structure = ValueStructure::make(type);
        structure->set("n", ValueInt64::make(100000 + i));
        structure->set("d", ValueDouble::make(i + 2.5));
        structure->set("label", ValueString::make("s" + std::to_string(i)));
        elements.push_back(structure);
    }
    std::shared_ptr<ValueVector> read = readBack(appendedVector(type, elements));
    std::weak_ptr<Value> setText;
    std::weak_ptr<Value> setNumber;
    {
        const auto text = ValueString::make("a text longer than any short one, set later");
        const auto number = ValueDouble::make(-7.5);
        setText = text;
        setNumber = number;
        ValueStructure::cast(read->at(20))->set("label", text);
        ValueStructure::cast(read->at(21))->set("d", number);
    }
    EXPECT_EQ(ValueStructure::cast(read->at(20))->at("label")->representation(),
              "'a text longer than any short one, set later'");
    read.reset();
    EXPECT_TRUE(setText.expired());
    EXPECT_TRUE(setNumber.expired());
}

TEST(ValueReaderElements, CutStructureVectorsFailAtEveryByte) {
    for (const auto& written : {points(3), scalars(3)}) {
        const Blob whole = ValueEncoder::encode(written, StreamBinaryCodec::instance());
        for (std::size_t length = 0; length < whole.size(); ++length) {
            const Blob cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            try {
                ValueDecoder::decode(cut, StreamBinaryCodec::instance(), written->type(), nullptr, false);
                ADD_FAILURE() << written->type()->representation() << " cut at " << length << " was read";
            } catch (const Error& error) {
                EXPECT_EQ(error.domain(), "StreamErrors") << length;
                EXPECT_EQ(error.code(), 2) << length;
            }
        }
    }
}

// Bytes of the binary layout written by hand in either byte order, each piece with the
// read that fails when the stream is cut inside it.
class HandWrittenBytes {
public:
    explicit HandWrittenBytes(bool bigEndian) : bigEndian_(bigEndian) {}

    void number(std::uint64_t value, std::size_t size, const std::string& operation) {
        for (std::size_t index = 0; index < size; ++index) {
            const std::size_t shift = 8 * (bigEndian_ ? size - 1 - index : index);
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
        pieces_.push_back({bytes_.size(), operation});
    }
    void text(const std::string& text) {
        number(text.size(), 8, "readUInt64");
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        pieces_.push_back({bytes_.size(), "readString"});
    }
    // The read that fails on the first length bytes alone.
    std::string failingRead(std::size_t length) const {
        for (const auto& [end, operation] : pieces_) {
            if (length < end) {
                return operation;
            }
        }
        return "";
    }
    // The vector's count is checked against the bytes left before any element is read.
    void countChecked(std::size_t count) { pieces_.push_back({bytes_.size() + count, "readVector"}); }
    const Blob& bytes() const noexcept { return bytes_; }

private:
    bool bigEndian_;
    Blob bytes_;
    std::vector<std::pair<std::size_t, std::string>> pieces_;
};

// Mixed {a: int32, s: string, o: optional<int16>, b: bool, d: double, t: string, u:
// uint16}: runs of fixed-size fields broken by strings and by a field of another kind.
std::shared_ptr<TypeStructure> mixedType() {
    return Testing::gardenStructure(
        "Mixed", {{"a", TypeInt32::instance(), nullptr},
                  {"s", TypeString::instance(), nullptr},
                  {"o", TypeOptional::make(TypeInt16::instance()), nullptr},
                  {"b", TypeBool::instance(), nullptr},
                  {"d", TypeDouble::instance(), nullptr},
                  {"t", TypeString::instance(), nullptr},
                  {"u", TypeUInt16::instance(), nullptr}});
}

struct MixedElement {
    std::int32_t a;
    std::string s;
    bool hasO;
    std::int16_t o;
    bool b;
    double d;
    std::string t;
    std::uint16_t u;
};

const std::vector<MixedElement>& mixedElements() {
    static const std::vector<MixedElement> elements = {
        {-123456789, "ab", true, -2, true, -1.5, "a text longer than any short one, first", 65000},
        {7, "", false, 0, false, 1.0, "", 3},
        {0x01020304, "fifteen bytes..", true, 0x0102, true, 0x1p-1070, "sixteen bytes..!", 0x0102}};
    return elements;
}

std::shared_ptr<ValueVector> mixedVector() {
    const auto type = mixedType();
    const auto optionalType = TypeOptional::make(TypeInt16::instance());
    std::vector<std::shared_ptr<Value>> elements;
    for (const auto& element : mixedElements()) {
        const auto structure = ValueStructure::make(type);
        structure->set("a", ValueInt32::make(element.a));
        structure->set("s", ValueString::make(element.s));
        structure->set("o", element.hasO ? ValueOptional::make(optionalType, ValueInt16::make(element.o))
                                         : ValueOptional::make(optionalType));
        structure->set("b", ValueBool::make(element.b));
        structure->set("d", ValueDouble::make(element.d));
        structure->set("t", ValueString::make(element.t));
        structure->set("u", ValueUInt16::make(element.u));
        elements.push_back(structure);
    }
    return appendedVector(type, elements);
}

HandWrittenBytes mixedBytes(bool bigEndian) {
    HandWrittenBytes bytes(bigEndian);
    bytes.number(mixedElements().size(), 8, "readUInt64");
    bytes.countChecked(mixedElements().size());
    for (const auto& element : mixedElements()) {
        bytes.number(static_cast<std::uint32_t>(element.a), 4, "readInt32");
        bytes.text(element.s);
        bytes.number(element.hasO ? 1 : 0, 1, "readBool");
        if (element.hasO) {
            bytes.number(static_cast<std::uint16_t>(element.o), 2, "readInt16");
        }
        bytes.number(element.b ? 1 : 0, 1, "readBool");
        bytes.number(std::bit_cast<std::uint64_t>(element.d), 8, "readDouble");
        bytes.text(element.t);
        bytes.number(element.u, 2, "readUInt16");
    }
    return bytes;
}

// Structures whose fixed-size fields are read in runs: both byte orders of the binary
// format read as written, and a stream cut at any byte fails with the error of the
// read that would have taken it, one field at a time.
TEST(ValueReaderElements, CutStructureRunsFailAsTheirFieldsAtEveryByte) {
    const auto expected = mixedVector();
    for (const bool bigEndian : {false, true}) {
        const HandWrittenBytes written = mixedBytes(bigEndian);
        const bool swap = bigEndian != StreamLayout::hostIsBigEndian;
        const auto read = [&](const Blob& bytes) {
            return ValueReader::read(expected->type(), std::make_shared<StreamBinaryDecoder>(bytes, swap), nullptr,
                                     false);
        };
        const auto whole = read(written.bytes());
        EXPECT_TRUE(whole->equal(expected)) << bigEndian;
        EXPECT_EQ(whole->representation(), expected->representation()) << bigEndian;
        for (std::size_t length = 0; length < written.bytes().size(); ++length) {
            const Blob cut(written.bytes().begin(), written.bytes().begin() + static_cast<std::ptrdiff_t>(length));
            try {
                read(cut);
                ADD_FAILURE() << "cut at " << length << " was read";
            } catch (const Error& error) {
                EXPECT_EQ(error.code(), 2) << bigEndian << " " << length;
                EXPECT_EQ(error.message(), "Prematurely reached the end of the stream [" +
                                               written.failingRead(length) + "].")
                    << bigEndian << " " << length;
            }
        }
    }
    // The raw format names its bounds test for every failure within the elements.
    const Blob raw = ValueEncoder::encode(expected, StreamRawCodec::instance());
    EXPECT_TRUE(ValueDecoder::decode(raw, StreamRawCodec::instance(), expected->type(), nullptr, false)->equal(expected));
    const HandWrittenBytes layout = mixedBytes(StreamLayout::hostIsBigEndian);
    ASSERT_EQ(raw, layout.bytes());
    for (std::size_t length = 0; length < raw.size(); ++length) {
        const Blob cut(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(length));
        try {
            ValueDecoder::decode(cut, StreamRawCodec::instance(), expected->type(), nullptr, false);
            ADD_FAILURE() << "raw cut at " << length << " was read";
        } catch (const Error& error) {
            const std::string failing = layout.failingRead(length) == "readVector" ? "readVector" : "_checkEOS";
            EXPECT_EQ(error.message(), "Prematurely reached the end of the stream [" + failing + "].") << length;
        }
    }
}

TEST(ValueReaderElements, StructuresOfManyOrNoFieldsReadAsBuilt) {
    std::vector<Testing::TestField> manyFields;
    for (int i = 0; i < 20; ++i) {
        manyFields.push_back({"f" + std::to_string(i), TypeInt64::instance(), nullptr});
    }
    const auto wide = Testing::gardenStructure("Wide", manyFields);
    const auto empty = Testing::gardenStructure("Empty", {});
    for (const auto& type : {wide, empty}) {
        std::vector<std::shared_ptr<Value>> elements;
        for (int i = 0; i < 3; ++i) {
            const auto structure = ValueStructure::make(type);
            for (std::size_t field = 0; field < type->fields().size(); ++field) {
                structure->set(type->fields()[field]->name(), ValueInt64::make(i * 100 + static_cast<int>(field)));
            }
            elements.push_back(structure);
        }
        const auto written = appendedVector(type, elements);
        const auto read = readBack(written);
        EXPECT_TRUE(read->equal(written)) << type->representation();
        EXPECT_EQ(read->representation(), written->representation());
        const auto copied = ValueStructure::cast(read->at(2))->copy();
        EXPECT_TRUE(copied->equal(written->at(2)));
        EXPECT_EQ(copied->values().size(), type->fields().size());
    }
}

}  // namespace
}  // namespace Zorun::ValueReaderElementsTests

namespace Zorun::ValueReaderElementsTests {
namespace {

// A structure of a block stored, at any depth, in a field of a structure of the same
// block is stored as its copy: the block is released with the last value outside it,
// as the same structures made one by one are, and the field shows the same value.
TEST(ValueReaderElements, StructuresStoredInStructuresOfTheirBlockLeaveNoCycle) {
    const auto type = Testing::gardenStructure("Holder", {{"n", TypeInt32::instance(), nullptr},
                                                          {"anything", TypeAny::instance(), nullptr}});
    const auto elementsOfType = TypeVector::make(type);
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<Value>(const std::shared_ptr<Value>&)>>>
        wrappers = {
            {"any", [](const std::shared_ptr<Value>& held) { return ValueAny::make(held); }},
            {"vector in any", [&](const std::shared_ptr<Value>& held) {
                 const auto vector = ValueVector::make(elementsOfType, false, nullptr);
                 vector->append(held);
                 return ValueAny::make(vector);
             }},
        };
    for (const auto& [name, wrap] : wrappers) {
        for (const bool itself : {false, true}) {
            std::weak_ptr<Value> watched;
            std::string shown;
            {
                std::vector<std::shared_ptr<Value>> elements;
                for (int i = 0; i < 3; ++i) {
                    const auto holder = ValueStructure::make(type);
                    holder->set("n", ValueInt32::make(i));
                    elements.push_back(holder);
                }
                const auto read = readBack(appendedVector(type, elements));
                const auto first = ValueStructure::cast(read->at(0));
                const auto holder = ValueStructure::cast(read->at(itself ? 0 : 1));
                holder->set("anything", wrap(first));
                watched = first;
                shown = holder->representation();
                EXPECT_NE(shown.find("n=0"), std::string::npos) << name;
            }
            EXPECT_TRUE(watched.expired()) << name << (itself ? " in itself" : " in another");
        }
    }
}


// A container already held by a field of a structure of the block, changed in place to
// hold a structure of the same block, leaves no cycle either.
TEST(ValueReaderElements, StructuresAddedInPlaceToContainersHeldInTheirBlockLeaveNoCycle) {
    const auto anyVector = TypeVector::make(TypeAny::instance());
    const auto type = Testing::gardenStructure("InPlaceHolder", {{"n", TypeInt32::instance(), nullptr},
                                                                 {"anything", TypeAny::instance(), nullptr},
                                                                 {"items", anyVector, nullptr}});
    const auto vectorOf = [](const std::shared_ptr<Value>& value) { return std::static_pointer_cast<ValueVector>(value); };
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<ValueVector>(ValueStructure&)>>> containers =
        {
            {"vector field as read", [&](ValueStructure& holder) { return vectorOf(holder.at("items")); }},
            {"vector set in an any field", [&](ValueStructure& holder) {
                 holder.set("anything", ValueAny::make(ValueVector::make(anyVector, false, nullptr)));
                 return vectorOf(std::static_pointer_cast<ValueAny>(holder.at("anything"))->unwrap());
             }},
        };
    // (A structure's own containers refuse it in the binding, which checks self-holding.)
    for (const auto& [name, container] : containers) {
        std::weak_ptr<Value> watched;
        {
            std::vector<std::shared_ptr<Value>> elements;
            for (int i = 0; i < 3; ++i) {
                const auto holder = ValueStructure::make(type);
                holder->set("n", ValueInt32::make(i));
                elements.push_back(holder);
            }
            const auto read = readBack(appendedVector(type, elements));
            const auto first = ValueStructure::cast(read->at(0));
            const auto holder = ValueStructure::cast(read->at(1));
            container(*holder)->append(ValueAny::make(first));
            EXPECT_NE(holder->representation().find("n=0"), std::string::npos) << name;
            watched = first;
        }
        EXPECT_TRUE(watched.expired()) << name;
    }
}

}  // namespace
}  // namespace Zorun::ValueReaderElementsTests
