// The default value of every type code, the deep copy of every kind, and the order
// of values of different codes.

#include "ValueFixtures.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueString.h"

#include <gtest/gtest.h>

namespace Zorun::ValueTests {
namespace {

using Testing::int32Value;
using Testing::stringValue;

// Checks how Value::create and Value::copy treat each kind of value and how values of different
// kinds compare. The first three tests sort the results of create into shared instances, newly
// built values and raised errors. The copy tests then compare pointers to tell which parts of a
// copied value are still the same object. The last test compares across kinds and needs the
// fixture list in type-code order. GoogleTest builds a new fixture for each test, so the registry
// that supplies the enumeration, concept and club types is not carried over between tests.
class ValueTest : public ::testing::Test {
protected:
    Testing::ValueRegistry registry;
};

TEST_F(ValueTest, DefaultsOfTheImmutableKindsAreTheSharedInstances) {
    const std::pair<std::shared_ptr<Type>, std::shared_ptr<Value>> defaults[] = {
        {TypeVoid::instance(), ValueVoid::make()},
        {TypeBool::instance(), ValueBool::falseValue()},
        {TypeUInt8::instance(), ValueUInt8::zeroValue()},
        {TypeUInt16::instance(), ValueUInt16::zeroValue()},
        {TypeUInt32::instance(), ValueUInt32::zeroValue()},
        {TypeUInt64::instance(), ValueUInt64::zeroValue()},
        {TypeInt8::instance(), ValueInt8::zero()},
        {TypeInt16::instance(), ValueInt16::zero()},
        {TypeInt32::instance(), ValueInt32::zero()},
        {TypeInt64::instance(), ValueInt64::zero()},
        {TypeFloat::instance(), ValueFloat::zero()},
        {TypeDouble::instance(), ValueDouble::zero()},
        {TypeBlobId::instance(), ValueBlobId::invalidValue()},
        {TypeCommitId::instance(), ValueCommitId::invalidValue()},
        {TypeUUId::instance(), ValueUUId::invalidValue()},
        {TypeString::instance(), ValueString::emptyValue()},
        {TypeBlob::instance(), ValueBlob::emptyValue()},
    };
    for (const auto& [type, shared] : defaults) {
        // Comparing two shared_ptr compares addresses, so an equal but newly allocated value would
        // fail here. The text after << names the type in a failure, as the loop covers many.
        EXPECT_EQ(Value::create(type), shared) << type->representation();
        EXPECT_EQ(Value::create(type), Value::create(type)) << type->representation();
    }
    EXPECT_EQ(Value::create(TypeDouble::instance())->representation(), "0.0");
}

TEST_F(ValueTest, DefaultsOfTheOtherKindsAreNewValuesOfTheType) {
    EXPECT_EQ(Value::create(TypeVec::make(TypeFloat::instance(), 3))->representation(), "(0.0, 0.0, 0.0)");
    // A mat starts as the identity, unlike the vec above, which starts with zeros: the 2 by 2 case
    // has 1.0 at (0, 0) and (1, 1).
    EXPECT_EQ(Value::create(TypeMat::make(TypeDouble::instance(), 2, 2))->representation(),
              "[(1.0, 0.0), (0.0, 1.0)]");

    // A tuple's default is built from the defaults of its element types. Both are immutable kinds
    // here, so the elements can be compared by pointer with the shared instances.
    const auto tuple = ValueTuple::cast(Value::create(TypeTuple::make({TypeInt8::instance(), TypeString::instance()})));
    EXPECT_EQ(tuple->at(0), ValueInt8::zero());
    EXPECT_EQ(tuple->at(1), ValueString::emptyValue());
    EXPECT_TRUE(ValueOptional::cast(Value::create(TypeOptional::make(TypeInt8::instance())))->isNil());

    const auto vectorType = TypeVector::make(TypeInt32::instance());
    const auto vector = ValueVector::cast(Value::create(vectorType));
    EXPECT_EQ(vector->size(), 0u);
    // Packing has to be asked for: the default vector is not packed even though int32 has a fixed
    // size.
    EXPECT_FALSE(vector->isPackSized());
    EXPECT_EQ(vector->type(), vectorType);
    // A vector can change, so each call has to return a new object; with a shared one, an append
    // to one default would show in the others.
    EXPECT_NE(Value::create(vectorType), Value::create(vectorType));
    EXPECT_TRUE(ValueSet::cast(Value::create(TypeSet::make(TypeInt32::instance())))->empty());
    EXPECT_TRUE(
        ValueMap::cast(Value::create(TypeMap::make(TypeInt32::instance(), TypeString::instance())))->empty());
    // The default xarray does not start without positions: it holds one, the nil id.
    EXPECT_EQ(ValueXArray::cast(Value::create(TypeXArray::make(TypeInt32::instance())))->positions(),
              std::vector<UUId>{UUId::nil()});
    EXPECT_TRUE(ValueAny::cast(Value::create(TypeAny::instance()))->isNil());

    const auto variant =
        ValueVariant::cast(Value::create(TypeVariant::make({TypeInt32::instance(), TypeString::instance()})));
    // The variant starts with the zero of int32, the alternative listed first.
    EXPECT_EQ(variant->unwrap(), ValueInt32::zero());
    EXPECT_EQ(Value::create(registry.color)->representation(), ".Red");

    // The third entry of a field is its default, and null means that it has none. So count starts
    // at 7, while label falls back to the default of its type, the empty string.
    const auto withDefault = Testing::gardenStructure(
        "Item", {{"count", TypeInt32::instance(), int32Value(7)}, {"label", TypeString::instance(), nullptr}});
    const auto structure = ValueStructure::cast(Value::create(withDefault));
    EXPECT_TRUE(structure->at("count")->equal(int32Value(7)));
    EXPECT_EQ(structure->at("label"), ValueString::emptyValue());

    // The new key does not point to the concept its type was made with: it holds the invalid
    // concept and the nil id.
    const auto key = ValueKey::cast(Value::create(TypeKey::make(registry.vehicle)));
    EXPECT_EQ(key->typeConcept(), TypeConcept::invalidConcept());
    EXPECT_EQ(key->instanceId(), UUId::nil());
}

TEST_F(ValueTest, ConceptClubAndAnyConceptHaveNoDefaultAndUnknownCodesPanic) {
    // The error text names the key of the concept as the expected type, because a key has a
    // default while the concept itself does not. The same holds for the club and any_concept
    // below.
    EXPECT_ZORUN_ERROR(Value::create(registry.vehicle), "Zorun.Value", "TypeErrors", 1,
                       "expected key<Garden::Vehicle>, got Garden::Vehicle [create].");
    EXPECT_ZORUN_ERROR(Value::create(registry.fleet), "Zorun.Value", "TypeErrors", 1,
                       "expected key<Garden::Fleet>, got Garden::Fleet [create].");
    EXPECT_ZORUN_ERROR(Value::create(TypeAnyConcept::instance()), "Zorun.Value", "TypeErrors", 1,
                       "expected key<any_concept>, got any_concept [create].");
    // A type that create has no case for ends in a panic rather than in a null result. Copy does
    // the same for a value, and only the operation in brackets differs.
    EXPECT_ZORUN_ERROR(Value::create(std::make_shared<Testing::UnknownKindType>()), "Zorun.Value", "PanicErrors", 0,
                       "Panic: unhandled type unknown [create].");
    EXPECT_ZORUN_ERROR(Value::copy(std::make_shared<Testing::UnknownKindValue>()), "Zorun.Value", "PanicErrors", 0,
                       "Panic: unhandled type unknown [copy].");
}

TEST_F(ValueTest, CopyReturnsImmutableValuesAndDeepCopiesTheOthers) {
    for (const std::shared_ptr<Value>& value : Testing::valuePerTypeCode(registry)) {
        const std::shared_ptr<Value> copied = Value::copy(value);
        const auto code = static_cast<int>(value->typeCode());
        // Vec, at code 17, is the first kind that has to be copied into a new object. Enumeration
        // and key are immutable too but lie outside the range up to 16, so they are named one by
        // one.
        const bool immutable = code <= 16 || value->typeCode() == TypeCode::Enumeration ||
                               value->typeCode() == TypeCode::Key;
        // Comparing the two bools checks both directions: an immutable value must come back as the
        // same object, and any other value must not.
        EXPECT_EQ(copied == value, immutable) << code;
        EXPECT_TRUE(copied->equal(value)) << code;
        // compare returns 0 for less, 1 for equal and 2 for greater, so a result of 0 does not
        // mean equality.
        EXPECT_EQ(copied->compare(value), 1) << code;
        EXPECT_EQ(copied->hash(), value->hash()) << code;
        EXPECT_EQ(copied->type()->runtimeId(), value->type()->runtimeId()) << code;
    }
}

TEST_F(ValueTest, CopiesShareNothingMutableButSetMembersAndMapKeys) {
    const auto inner = Testing::int32Vector({1});
    const auto tuple = ValueTuple::make({inner, stringValue("s")});
    const auto tupleCopy = ValueTuple::cast(Value::copy(tuple));
    EXPECT_NE(tupleCopy->at(0), inner);
    EXPECT_EQ(tupleCopy->at(1), tuple->at(1));
    // The original changes after the copy was made. If the two tuples shared the vector, the copy
    // would now print [1, 2].
    inner->append(int32Value(2));
    EXPECT_EQ(tupleCopy->representation(), "([1], 's')");

    const auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeVector::make(TypeInt32::instance())));
    map->set(stringValue("k"), Testing::int32Vector({5}));
    const auto mapCopy = ValueMap::cast(Value::copy(map));
    EXPECT_NE(mapCopy, map);
    EXPECT_EQ(mapCopy->compare(map), 1);
    EXPECT_EQ(mapCopy->entries().begin()->first, map->entries().begin()->first);
    // The vector under the key is a new object, so a change to it through one map does not reach
    // the other.
    EXPECT_NE(mapCopy->entries().begin()->second, map->entries().begin()->second);
    mapCopy->set(stringValue("new"), Testing::int32Vector({}));
    EXPECT_EQ(map->size(), 1u);

    const auto set = ValueSet::make(TypeSet::make(TypeVector::make(TypeInt32::instance())));
    set->add(Testing::int32Vector({3}));
    // The member is a vector, which can change, yet the copied set holds the same object. An
    // append through one set would therefore show in the other.
    EXPECT_EQ(ValueSet::cast(Value::copy(set))->at(0), set->at(0));

    const auto any = ValueAny::make(Testing::int32Vector({9}));
    const auto anyCopy = ValueAny::cast(Value::copy(any));
    EXPECT_NE(anyCopy->unwrap(), any->unwrap());
}

TEST_F(ValueTest, ValuesOfDifferentCodesOrderByCodeAlone) {
    const std::vector<std::shared_ptr<Value>> values = Testing::valuePerTypeCode(registry);
    ASSERT_EQ(values.size(), 30u);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The position in the list must equal the type code, 0 to 29, because the inner loop takes
        // i and j for the codes.
        EXPECT_EQ(static_cast<std::size_t>(values[i]->typeCode()), i);
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (i == j) {
                EXPECT_EQ(values[i]->compare(values[j]), 1) << i;
                EXPECT_TRUE(values[i]->equal(values[j])) << i;
            } else {
                // The lower code comes first whatever the values hold: uint8 (2) against vec (17)
                // gives 0, and the other way round gives 2.
                EXPECT_EQ(values[i]->compare(values[j]), i < j ? 0 : 2) << i << " against " << j;
                EXPECT_FALSE(values[i]->equal(values[j])) << i << " against " << j;
            }
        }
    }
}

}  // namespace
}  // namespace Zorun::ValueTests
