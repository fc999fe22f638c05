// The elements of vectors read element by element: numbers kept side by side until the
// vector is first changed, and structures with their fields' pointers in one block. Each
// behaves as the same vector built by appending, outlives the reader and the vector, and
// a cut stream fails cleanly at every byte.

#include "ValueFixtures.h"
#include "Zorun_StreamBinaryCodec.h"
#include "Zorun_ValueDecoder.h"
#include "Zorun_ValueEncoder.h"

#include <gtest/gtest.h>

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

TEST(ValueReaderElements, CutStructureVectorsFailAtEveryByte) {
    const Blob whole = ValueEncoder::encode(points(3), StreamBinaryCodec::instance());
    const auto type = TypeVector::make(pointType());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const Blob cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        try {
            ValueDecoder::decode(cut, StreamBinaryCodec::instance(), type, nullptr, false);
            ADD_FAILURE() << "a structure vector cut at " << length << " was read";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "StreamErrors") << length;
            EXPECT_EQ(error.code(), 2) << length;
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
