// Successor values: one table of (value, expected successor) over every kind, the
// kinds whose successor is random (uuid, key), the key of a club or of any_concept, and
// the refusals.

#include "../values/ValueFixtures.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/valuetools/Zorun_Nexter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using Testing::doubleValue;
using Testing::int32Value;
using Testing::stringValue;
using Testing::uint8Value;

// Checks what Nexter::next returns for values built by hand. The helper functions make small
// composites, successorCases pairs each value with the successor expected of it, and
// SuccessorOfEachKind runs the same checks on every row. A successor that holds a random id cannot
// be written down beforehand, so the tests after the table check properties instead: that the new
// id is valid, and that it differs from the given one. The last two tests expect errors and
// compare their component, group, number and message. Tests share no state; those that need a
// registry build their own.
const std::string NexterTestComponent = "Zorun.Nexter";

// One row of the table. All rows run inside a single test, so the name is what tells them apart in
// a failure's trace.
struct SuccessorCase {
    std::string name;
    std::shared_ptr<Value> value;
    std::shared_ptr<Value> expected;
};

// The element type is passed apart from the members because an empty list, used for the "empty
// set" row, would leave nothing to take it from.
std::shared_ptr<Value> nexterSet(const std::shared_ptr<Type>& elementType,
                                 const std::vector<std::shared_ptr<Value>>& members) {
    const auto set = ValueSet::make(TypeSet::make(elementType));
    for (const auto& member : members) {
        set->add(member);
    }
    return set;
}

// The keys are uint8 so that a row can reach the greatest key, 255, and make the successor key go
// round to 0.
std::shared_ptr<Value> nexterMap(const std::vector<std::pair<std::uint8_t, std::string>>& entries) {
    const auto map = ValueMap::make(TypeMap::make(TypeUInt8::instance(), TypeString::instance()));
    for (const auto& [key, text] : entries) {
        map->set(uint8Value(key), stringValue(text));
    }
    return map;
}

// The length is part of the vec's type and is taken from the list, so an empty list gives a vec
// with no element 0. RefusesNullAndKindsWithoutValues relies on that.
std::shared_ptr<Value> nexterVec(const std::vector<std::int32_t>& numbers) {
    const auto vec = ValueVec::make(TypeVec::make(TypeInt32::instance(), numbers.size()));
    for (std::uint64_t i = 0; i < numbers.size(); ++i) {
        vec->set(i, int32Value(numbers[i]));
    }
    return vec;
}

// The shape is fixed at 2 by 2 and the numbers are set by one running index, so a caller gives
// four of them. Index 0 is the element that the successor changes.
std::shared_ptr<Value> nexterMat(const std::vector<double>& numbers) {
    const auto mat = ValueMat::make(TypeMat::make(TypeDouble::instance(), 2, 2));
    for (std::uint64_t i = 0; i < numbers.size(); ++i) {
        mat->set(i, doubleValue(numbers[i]));
    }
    return mat;
}

// The type must have a double field "x" and a string field "label", as the registry's point is
// used here. The successor moves x and keeps the label.
std::shared_ptr<Value> nexterStructure(const std::shared_ptr<TypeStructure>& type, double x, const std::string& label) {
    const auto structure = ValueStructure::make(type);
    structure->set("x", doubleValue(x));
    structure->set("label", stringValue(label));
    return structure;
}

// The value and the expected value of a row share one type object where the type is made here or
// comes from the registry, so a difference found by the test lies in the contents.
std::vector<SuccessorCase> successorCases(const Testing::ValueRegistry& registry) {
    const auto variantType = TypeVariant::make({TypeInt32::instance(), TypeString::instance()});
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    const auto emptyTupleType = TypeTuple::make({});
    const auto bareStructure = Testing::gardenStructure("Bare", {});
    // One byte of each id is set so that neither input is all zero bytes. The rows expect the
    // invalid id as the successor of both.
    BlobId::Bytes blobBytes{};
    blobBytes[3] = 9;
    CommitId::Bytes commitBytes{};
    commitBytes[19] = 1;
    const float greatestFloat = std::numeric_limits<float>::max();
    const double greatestDouble = std::numeric_limits<double>::max();
    // Infinity plus one is infinity again, so its row expects no change, unlike the greatest
    // finite number, which goes round to its negative.
    const double infinity = std::numeric_limits<double>::infinity();
    // 2^24: the float after it is 2^24 + 2, so adding one rounds back.
    const float roundingFloat = 16777216.0f;

    // Vec, mat, tuple and structure advance their first component only, with no carry:
    // {2147483647, 5} gives {-2147483648, 5}. A vector appends its element type's default, a
    // string "+", a blob a zero byte. A set adds the successor of its greatest member: {1, 3}
    // gains 4, but {0, 255} stays, as 255 goes round to the 0 already there. A map does the same
    // with its greatest key and an empty text, so {0: "a", 255: "b"} has the text at 0 replaced.
    // The least signed numbers are written as a subtraction because their magnitude does not fit
    // the literal's signed type.
    return {
        {"void", ValueVoid::make(), ValueVoid::make()},
        {"true", ValueBool::make(true), ValueBool::make(false)},
        {"false", ValueBool::make(false), ValueBool::make(true)},
        {"uint8", ValueUInt8::make(7), ValueUInt8::make(8)},
        {"uint8 wraps", ValueUInt8::make(255), ValueUInt8::make(0)},
        {"uint16 wraps", ValueUInt16::make(65535), ValueUInt16::make(0)},
        {"uint32 wraps", ValueUInt32::make(4294967295u), ValueUInt32::make(0)},
        {"uint64 wraps", ValueUInt64::make(18446744073709551615ull), ValueUInt64::make(0)},
        {"int8", ValueInt8::make(-1), ValueInt8::make(0)},
        {"int8 wraps", ValueInt8::make(127), ValueInt8::make(-128)},
        {"int16 wraps", ValueInt16::make(32767), ValueInt16::make(-32768)},
        {"int32 wraps", ValueInt32::make(2147483647), ValueInt32::make(-2147483647 - 1)},
        {"int64 wraps", ValueInt64::make(9223372036854775807ll), ValueInt64::make(-9223372036854775807ll - 1)},
        {"float", ValueFloat::make(1.5f), ValueFloat::make(2.5f)},
        {"float rounds back", ValueFloat::make(roundingFloat), ValueFloat::make(roundingFloat)},
        {"float wraps", ValueFloat::make(greatestFloat), ValueFloat::make(-greatestFloat)},
        {"float NaN", ValueFloat::nan(), ValueFloat::nan()},
        {"double", ValueDouble::make(-0.5), ValueDouble::make(0.5)},
        {"double wraps", ValueDouble::make(greatestDouble), ValueDouble::make(-greatestDouble)},
        {"double infinity", ValueDouble::make(infinity), ValueDouble::make(infinity)},
        {"double NaN", ValueDouble::nan(), ValueDouble::nan()},
        {"blob_id", ValueBlobId::make(BlobId(blobBytes)), ValueBlobId::invalidValue()},
        {"commit_id", ValueCommitId::make(CommitId(commitBytes)), ValueCommitId::invalidValue()},
        {"empty string", ValueString::emptyValue(), stringValue("+")},
        {"string", stringValue("ab"), stringValue("ab+")},
        {"empty blob", ValueBlob::emptyValue(), ValueBlob::make(Blob{0})},
        {"blob", ValueBlob::make(Blob{1, 2}), ValueBlob::make(Blob{1, 2, 0})},
        {"vec", nexterVec({1, 2, 3}), nexterVec({2, 2, 3})},
        {"vec wraps element 0", nexterVec({2147483647, 5}), nexterVec({-2147483647 - 1, 5})},
        {"mat", nexterMat({1.5, 4, 4, 4}), nexterMat({2.5, 4, 4, 4})},
        {"tuple", ValueTuple::make({ValueVariant::make(variantType, int32Value(5)), stringValue("t")}),
         ValueTuple::make({ValueVariant::make(variantType, int32Value(6)), stringValue("t")})},
        {"empty tuple", ValueTuple::make(emptyTupleType, {}), ValueTuple::make(emptyTupleType, {})},
        {"empty optional", ValueOptional::make(optionalType), ValueOptional::make(optionalType, int32Value(0))},
        {"optional", ValueOptional::make(optionalType, int32Value(41)),
         ValueOptional::make(optionalType, int32Value(42))},
        {"vector", Testing::int32Vector({1, 2}), Testing::int32Vector({1, 2, 0})},
        {"empty set", nexterSet(TypeUInt8::instance(), {}), nexterSet(TypeUInt8::instance(), {uint8Value(0)})},
        {"set", nexterSet(TypeUInt8::instance(), {uint8Value(3), uint8Value(1)}),
         nexterSet(TypeUInt8::instance(), {uint8Value(1), uint8Value(3), uint8Value(4)})},
        {"set whose successor is present", nexterSet(TypeUInt8::instance(), {uint8Value(0), uint8Value(255)}),
         nexterSet(TypeUInt8::instance(), {uint8Value(0), uint8Value(255)})},
        {"empty map", nexterMap({}), nexterMap({{0, ""}})},
        {"map", nexterMap({{1, "a"}, {3, "c"}}), nexterMap({{1, "a"}, {3, "c"}, {4, ""}})},
        {"map whose successor key is present", nexterMap({{0, "a"}, {255, "b"}}), nexterMap({{0, ""}, {255, "b"}})},
        {"empty any", ValueAny::make(nullptr), ValueAny::make(ValueUInt64::make(0))},
        {"any", ValueAny::make(stringValue("x")), ValueAny::make(stringValue("x+"))},
        {"variant", ValueVariant::make(variantType, int32Value(5)), ValueVariant::make(variantType, int32Value(6))},
        {"enumeration", ValueEnumeration::make(registry.color, std::string("Red")),
         ValueEnumeration::make(registry.color, std::string("Green"))},
        {"last case", ValueEnumeration::make(registry.color, std::string("Blue")),
         ValueEnumeration::make(registry.color, std::string("Red"))},
        {"structure", nexterStructure(registry.point, 1.0, "p"), nexterStructure(registry.point, 2.0, "p")},
        {"structure without fields", ValueStructure::make(bareStructure), ValueStructure::make(bareStructure)},
    };
}

TEST(Nexter, SuccessorOfEachKind) {
    const Testing::ValueRegistry registry;
    for (const SuccessorCase& item : successorCases(registry)) {
        SCOPED_TRACE(item.name);
        // The copy is taken before the call. If next changed the value in place, comparing the
        // value with itself afterwards would not show it.
        const std::shared_ptr<Value> before = Value::copy(item.value);
        const std::shared_ptr<Value> successor = Nexter::next(item.value);
        // ASSERT and not EXPECT, because the following lines dereference the successor. A null one
        // ends the whole test, including the rows not yet run.
        ASSERT_TRUE(successor);
        EXPECT_TRUE(successor->equal(item.expected)) << successor->description();
        EXPECT_EQ(successor->typeCode(), item.value->typeCode());
        // The type code gives only the kind, such as Vec, so the runtime id of the full type is
        // compared as well.
        EXPECT_EQ(successor->type()->runtimeId(), item.value->type()->runtimeId());
        // The given value is left as it was, and a composite is a new object.
        EXPECT_TRUE(item.value->equal(before)) << item.value->description();
        // This relies on the order of TypeCode: the codes from Vec on are taken as composites,
        // with Enumeration as the exception. A composite must be a new object even when it equals
        // its input, as with the empty tuple or the set that gains nothing. For the other kinds
        // next may return the given object.
        if (item.value->typeCode() >= TypeCode::Vec && item.value->typeCode() != TypeCode::Enumeration) {
            EXPECT_NE(successor, item.value);
        }
    }
}

TEST(Nexter, XArraySuccessorAppendsTheDefaultAtANewPosition) {
    const auto xarray = ValueXArray::make(TypeXArray::make(TypeInt32::instance()));
    xarray->insert(UUId::nil(), int32Value(4), Testing::FirstPosition);
    const auto successor = ValueXArray::cast(Nexter::next(xarray));
    // Two elements give three positions: positions() has an entry beyond the elements, while
    // toVector below yields just 4 and 0. ASSERT guards the indexing that follows.
    ASSERT_EQ(successor->positions().size(), 3u);
    EXPECT_EQ(successor->positions()[0], Testing::FirstPosition);
    const UUId added = successor->positions()[1];
    EXPECT_TRUE(added.isValid());
    EXPECT_NE(added, Testing::FirstPosition);
    EXPECT_TRUE(successor->at(added)->equal(int32Value(0)));
    EXPECT_TRUE(successor->toVector()->equal(Testing::int32Vector({4, 0})));
    // The given xarray still has its single element, so the append went to another object.
    EXPECT_EQ(xarray->size(), 1u);
}

// The table compares through equal, which must treat two NaN values as the same for its rows to
// pass. Here the raw number is tested with isnan, since NaN == NaN is false in C++.
TEST(Nexter, FloatingSuccessorsKeepNaN) {
    EXPECT_TRUE(std::isnan(ValueFloat::cast(Nexter::next(ValueFloat::nan()))->value()));
    EXPECT_TRUE(std::isnan(ValueDouble::cast(Nexter::next(ValueDouble::nan()))->value()));
    // The wrap goes to lowest(), the negative of max(). The similarly named min() is the smallest
    // positive normal number.
    EXPECT_EQ(ValueDouble::cast(Nexter::next(ValueDouble::make(std::numeric_limits<double>::max())))->value(),
              std::numeric_limits<double>::lowest());
}

TEST(Nexter, UUIdSuccessorsAreFreshRandomIds) {
    const auto value = ValueUUId::make(Testing::InstanceId);
    const auto first = ValueUUId::cast(Nexter::next(value));
    // Two calls on the same value must differ. An id computed from the given one would be the same
    // both times and would still pass the checks against value.
    const auto second = ValueUUId::cast(Nexter::next(value));
    EXPECT_TRUE(first->id().isValid());
    EXPECT_NE(first->id(), value->id());
    EXPECT_NE(second->id(), value->id());
    EXPECT_NE(first->id(), second->id());
}

TEST(Nexter, KeySuccessorHasAFreshIdOfTheKeyTypesConcept) {
    const Testing::ValueRegistry registry;
    const auto keyType = TypeKey::make(registry.vehicle);
    // An instance of the child concept Car seen through key<Vehicle>.
    const auto key = ValueKey::make(keyType, registry.car, Testing::InstanceId);
    const auto successor = ValueKey::cast(Nexter::next(key));
    // Comparing shared pointers compares addresses, so the successor must carry the very same key
    // type object.
    EXPECT_EQ(successor->typeKey(), keyType);
    // The new instance is of Vehicle, the concept named by the key type, and not of Car, the
    // concept of the given key.
    EXPECT_EQ(successor->typeConcept(), registry.vehicle);
    EXPECT_TRUE(successor->instanceId().isValid());
    EXPECT_NE(successor->instanceId(), Testing::InstanceId);
    EXPECT_NE(ValueKey::cast(Nexter::next(key))->instanceId(), successor->instanceId());
}

TEST(Nexter, KeysOfAClubOrOfAnyConceptHaveNoSuccessor) {
    const Testing::ValueRegistry registry;
    // The key itself can be made because it names a concrete concept, Car. Its successor would
    // take the concept from the key type, and a club is not one.
    const auto clubKey = ValueKey::make(TypeKey::make(registry.fleet), registry.car, Testing::InstanceId);
    const auto anyConceptKey = ValueKey::make(TypeAnyConcept::keyType(), registry.car, Testing::InstanceId);
    const std::string clubMessage = "the type " + registry.fleet->representation() + " is not a concept [make].";
    // The component is Zorun.ValueKey and the message ends in [make], so the refusal arises where
    // the new key is made and next lets it through unchanged.
    EXPECT_ZORUN_ERROR(Nexter::next(clubKey), "Zorun.ValueKey", "KeyErrors", 2, clubMessage);
    EXPECT_ZORUN_ERROR(Nexter::next(anyConceptKey), "Zorun.ValueKey", "KeyErrors", 2,
                       "the type any_concept is not a concept [make].");
    // The same where the successor descends: the first member of a tuple, the held
    // value of an any.
    const auto tuple = ValueTuple::make({clubKey, int32Value(1)});
    // The club key has to be the first member, because a tuple's successor advances that one
    // alone; the int32 after it plays no part.
    EXPECT_ZORUN_ERROR(Nexter::next(tuple), "Zorun.ValueKey", "KeyErrors", 2, clubMessage);
    EXPECT_ZORUN_ERROR(Nexter::next(ValueAny::make(clubKey)), "Zorun.ValueKey", "KeyErrors", 2, clubMessage);
}

TEST(Nexter, RefusesNullAndKindsWithoutValues) {
    EXPECT_ZORUN_ERROR(Nexter::next(nullptr), NexterTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [next].");
    // Here the component is Nexter's own: a type code it has no case for ends in a panic error
    // rather than in a null or an unchanged value.
    EXPECT_ZORUN_ERROR(Nexter::next(std::make_shared<Testing::UnknownKindValue>()), NexterTestComponent,
                       "PanicErrors", 0, "Panic: unhandled type unknown [next].");
    // An error of a composite's own operation passes through: a vec without numbers
    // has no element 0.
    EXPECT_ZORUN_ERROR(Nexter::next(nexterVec({})), "Zorun.NumericArray", "ContainerErrors", -2,
                       "Index 0 is out of range [at].");
}

}  // namespace
}  // namespace Zorun
