/*
 * Builds values, expected bytes and a small schema, so that tests can state them as literals.
 * Scalar makers return the base Value pointer, while container makers return the concrete type,
 * because tests go on adding to what they get. The byte helpers build on one another: stringBytes
 * joins a le64 length and the text. PathTestTypes registers its types on construction, and makeDoc
 * and makePoint draw on them. The free functions are inline so that several test sources can
 * include this header.
 */
#pragma once

// Small values and types shared by the tests of paths, opcodes, programs and the
// processor: scalar makers, byte-string helpers for hand-written binary forms, and a
// registry holding the structures and the enumeration the tests use.

#include "core/foundation/Zorun_Blob.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueMat.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueUUId.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVec.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVoid.h"
#include "core/values/Zorun_ValueXArray.h"
#include "types/TestNameSpaces.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::Testing {

// The width matters to the tests: 1 as uint64 and 1 as uint8 are not equal, so pick the maker that
// fits the field or key type.
inline std::shared_ptr<Value> u64(std::uint64_t number) {
    return ValueUInt64::make(number);
}
inline std::shared_ptr<Value> u8(std::uint8_t number) {
    return ValueUInt8::make(number);
}
inline std::shared_ptr<Value> i64(std::int64_t number) {
    return ValueInt64::make(number);
}
inline std::shared_ptr<Value> str(const std::string& text) {
    return ValueString::make(text);
}

// Takes int so that literals need no cast. Only the low eight bits are kept: 255 stays 255, but
// 256 would become 0.
inline Blob bytesOf(std::initializer_list<int> bytes) {
    Blob blob;
    for (const int byte : bytes) {
        blob.push_back(static_cast<std::uint8_t>(byte));
    }
    return blob;
}

// The pieces joined in order.
inline Blob joined(std::initializer_list<Blob> pieces) {
    Blob blob;
    for (const Blob& piece : pieces) {
        // Appends at the end, so the bytes come out in argument order; an empty piece adds
        // nothing.
        blob.insert(blob.end(), piece.begin(), piece.end());
    }
    return blob;
}

// The little-endian eight bytes of a count or uint64.
inline Blob le64(std::uint64_t number) {
    Blob blob;
    // The shift runs 0, 8, ... 56 and the cast keeps the low byte each time, so the result does
    // not depend on the host's byte order. 258 gives 2, 1 and then six zeros.
    for (int shift = 0; shift < 64; shift += 8) {
        blob.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return blob;
}

inline Blob idBytes(const UUId& id) {
    // Held in a variable because begin and end must come from the same array, and two calls to
    // bytes() could return two.
    const UUId::Bytes bytes = id.bytes();
    return Blob(bytes.begin(), bytes.end());
}

// A string in the binary codec: its 64-bit length, then its bytes.
inline Blob stringBytes(const std::string& text) {
    // size() counts bytes, not characters, so a two-byte UTF-8 character adds 2 to the length. An
    // empty text gives just the eight zero bytes.
    return joined({le64(text.size()), Blob(text.begin(), text.end())});
}

// A fixed id whose sixteen bytes are first, first + 1, ... (mod 256).
inline UUId sequenceId(int first) {
    UUId::Bytes bytes{};
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        // The cast does the wrapping: a start of 250 gives 250 to 255 and then 0 to 9.
        bytes[index] = static_cast<std::uint8_t>(first + static_cast<int>(index));
    }
    return UUId(bytes);
}

// The element type is set before the loop, so an empty list still gives a set<string>. The order
// of the arguments does not matter, as the set keeps its own.
inline std::shared_ptr<ValueSet> stringSet(std::initializer_list<std::string> texts) {
    auto set = ValueSet::make(TypeSet::make(TypeString::instance()));
    for (const auto& text : texts) {
        set->add(str(text));
    }
    return set;
}

// Used both for the scores field and for the maps put into it, so the two types cannot drift
// apart.
inline std::shared_ptr<TypeMap> stringToInt64() {
    return TypeMap::make(TypeString::instance(), TypeInt64::instance());
}

// A key given twice keeps its last number, since set replaces the value under a key that is
// already there.
inline std::shared_ptr<ValueMap> stringInt64Map(std::initializer_list<std::pair<std::string, std::int64_t>> entries) {
    auto map = ValueMap::make(stringToInt64());
    for (const auto& [key, number] : entries) {
        map->set(str(key), i64(number));
    }
    return map;
}

// Unlike stringSet, this keeps order and repeats.
inline std::shared_ptr<ValueVector> uint64Vector(std::initializer_list<std::uint64_t> numbers) {
    auto vector = ValueVector::make(TypeVector::make(TypeUInt64::instance()), false, nullptr);
    for (const auto number : numbers) {
        vector->append(u64(number));
    }
    return vector;
}

// The registry of the tests: an enumeration Color (red, green, blue), a structure
// Point {x: int64, y: int64}, and a structure Doc of one field of each container kind
// the tests walk through.
class PathTestTypes {
public:
    // Each descriptor is filled before it is passed on, and color and point must exist before the
    // Doc descriptor uses them as field types.
    PathTestTypes() {
        const auto colors = TypeEnumerationDescriptor::make("Color", "");
        colors->addCase("red", "");
        colors->addCase("green", "");
        colors->addCase("blue", "");
        color = definitions->createEnumeration(Geo, colors);

        const auto points = TypeStructureDescriptor::make("Point", "");
        points->addField("x", TypeInt64::instance(), "");
        points->addField("y", TypeInt64::instance(), "");
        point = definitions->createStructure(Geo, points);

        // The order of these fields is visible to tests: a document difference lists its opcodes
        // in this order, for instance .numbers before .anything. Moving a field can break them.
        const auto docs = TypeStructureDescriptor::make("Doc", "");
        docs->addField("name", TypeString::instance(), "");
        docs->addField("numbers", TypeVector::make(TypeUInt64::instance()), "");
        docs->addField("tags", TypeSet::make(TypeString::instance()), "");
        docs->addField("scores", stringToInt64(), "");
        docs->addField("where", point, "");
        docs->addField("maybe", TypeOptional::make(TypeInt64::instance()), "");
        docs->addField("either", TypeVariant::make({TypeInt64::instance(), TypeString::instance()}), "");
        docs->addField("anything", TypeAny::instance(), "");
        docs->addField("items", TypeXArray::make(TypeString::instance()), "");
        docs->addField("pair", TypeTuple::make({TypeString::instance(), TypeUInt8::instance()}), "");
        docs->addField("direction", TypeVec::make(TypeFloat::instance(), 3), "");
        docs->addField("turn", TypeMat::make(TypeDouble::instance(), 2, 2), "");
        docs->addField("hue", color, "");
        doc = definitions->createStructure(Geo, docs);
    }

    // Each call gives a separate document with default fields, and two fresh ones compare equal.
    std::shared_ptr<ValueStructure> makeDoc() const {
        return ValueStructure::make(doc);
    }
    std::shared_ptr<ValueStructure> makePoint(std::int64_t x, std::int64_t y) const {
        auto value = ValueStructure::make(point);
        value->set("x", i64(x));
        value->set("y", i64(y));
        return value;
    }

    // Initialised here because the constructor body already registers types through it.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    // The same object as definitions seen through its checking interface, so it also knows the
    // types added later. It has to be declared after definitions, from which it is initialised.
    std::shared_ptr<const DefinitionsChecking> registry = definitions;
    // This type and the two below are null until the constructor body assigns them.
    std::shared_ptr<TypeEnumeration> color;
    std::shared_ptr<TypeStructure> point;
    std::shared_ptr<TypeStructure> doc;
};

// Whether two values are equal, printing both when they are not.
inline ::testing::AssertionResult sameValue(const std::shared_ptr<Value>& expected,
                                            const std::shared_ptr<Value>& actual) {
    // Tested first because the code below dereferences both pointers. Two nulls count as equal;
    // one null is a failure, not a crash.
    if (!expected || !actual) {
        return expected == actual ? ::testing::AssertionSuccess()
                                  : ::testing::AssertionFailure() << "one of the values is null";
    }
    if (expected->equal(actual)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "expected " << expected->description() << ", got "
                                         << actual->description();
}

}  // namespace Zorun::Testing
