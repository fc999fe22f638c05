// Any and optional values: wrap, unwrap, clear and copy, their texts, and the
// equality and order rules (nil first, the optional type or the wrapped types next).

#include "ValueFixtures.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

namespace Zorun::ValueWrappersTests {
namespace {

using Testing::int32Value;
using Testing::int32Vector;
using Testing::stringValue;

// A nil any hashes to 0 and a filled one to the hash of the value inside, so wrapping adds nothing
// to the hash. The description appends ":any" to the inner description, which turns "5:int32" into
// "5:int32:any".
TEST(ValueAny, NilAndWrappedTexts) {
    const auto nil = ValueAny::make(nullptr);
    EXPECT_TRUE(nil->isNil());
    EXPECT_EQ(nil->representation(), "nil");
    EXPECT_EQ(nil->description(), "nil:any");
    EXPECT_EQ(nil->hash(), 0u);
    EXPECT_ZORUN_ERROR(nil->unwrap(), "Zorun.ValueAny", "ContainerErrors", 10, "Try to unwrap empty any [unwrap].");
    // An any that holds a nil any is not nil itself: the outer text puts "Any(...)" around the
    // inner "nil", so the two levels stay apart.
    EXPECT_EQ(ValueAny::make(ValueAny::make(nullptr))->representation(), "Any(nil)");
    const auto five = ValueAny::make(int32Value(5));
    EXPECT_EQ(five->representation(), "Any(5)");
    EXPECT_EQ(five->description(), "5:int32:any");
    EXPECT_EQ(five->hash(), int32Value(5)->hash());
    EXPECT_EQ(ValueAny::make(stringValue("ab"))->hash(), stringValue("ab")->hash());
}

// Wrapping keeps the pointer it is given, so later changes to the vector show through the any.
// Copying goes down into the wrapped value and cuts that tie.
TEST(ValueAny, WrapSharesAndCopyDoesNot) {
    const auto any = ValueAny::make(nullptr);
    // make takes null for a nil any, but wrap refuses it and leaves the any as it was. Emptying an
    // any goes through clear.
    EXPECT_ZORUN_ERROR(any->wrap(nullptr), "Zorun.ValueAny", "ContainerErrors", 0, "Unexpected null value [wrap].");
    EXPECT_TRUE(any->isNil());
    const auto vector = int32Vector({1});
    any->wrap(vector);
    vector->append(int32Value(2));
    EXPECT_EQ(any->unwrap(), vector);
    EXPECT_EQ(any->representation(), "Any([1, 2])");
    const auto copied = any->copy();
    // Both sides are shared pointers, so this compares identity: the copy holds another vector
    // object. The 3 appended next therefore reaches the original and not the copy, which stays at
    // [1, 2].
    EXPECT_NE(copied->unwrap(), vector);
    vector->append(int32Value(3));
    EXPECT_EQ(copied->representation(), "Any([1, 2])");
    any->wrap(stringValue("x"));
    EXPECT_EQ(any->representation(), "Any('x')");
    any->clear();
    EXPECT_TRUE(any->isNil());
    EXPECT_TRUE(ValueAny::make(nullptr)->copy()->isNil());
}

// The results of compare are 0 for less, 1 for equal and 2 for greater, not a signed number.
// Swapping the operands swaps 0 and 2, as the pairs below check.
TEST(ValueAny, OrdersNilFirstThenByWrappedTypeThenByValue) {
    const auto nil = ValueAny::make(nullptr);
    const auto five = ValueAny::make(int32Value(5));
    EXPECT_EQ(nil->compare(five), 0);
    EXPECT_EQ(five->compare(nil), 2);
    EXPECT_EQ(nil->compare(ValueAny::make(nullptr)), 1);
    EXPECT_TRUE(nil->equal(ValueAny::make(nullptr)));
    EXPECT_FALSE(nil->equal(five));
    // int32 (code 8) before string (code 15), whatever the contents.
    EXPECT_EQ(ValueAny::make(int32Value(900))->compare(ValueAny::make(stringValue("a"))), 0);
    EXPECT_EQ(ValueAny::make(stringValue("a"))->compare(ValueAny::make(int32Value(900))), 2);
    // The wrapped type counts in equality, so an int32 5 and an int64 5 differ although their
    // numbers agree.
    EXPECT_FALSE(ValueAny::make(int32Value(5))->equal(ValueAny::make(Testing::int64Value(5))));
    EXPECT_EQ(five->compare(ValueAny::make(int32Value(7))), 0);
    EXPECT_TRUE(five->equal(ValueAny::make(int32Value(5))));
    EXPECT_EQ(five->compare(ValueAny::make(int32Value(5))), 1);
    // Other codes order by code: any is 25.
    EXPECT_EQ(five->compare(int32Value(5)), 2);
    // No unwrapping takes place in comparisons: an any holding 5 is not equal to a bare 5.
    EXPECT_FALSE(five->equal(int32Value(5)));
    EXPECT_ZORUN_ERROR(five->compare(nullptr), "Zorun.ValueAny", "ContainerErrors", 0,
                       "Unexpected null value [compare].");
    EXPECT_ZORUN_ERROR(ValueAny::cast(int32Value(5)), "Zorun.ValueAny", "TypeErrors", 110,
                       "expected any, got int32 [cast].");
    EXPECT_NO_THROW(five->checkType("Zorun.Caller", "set", TypeAny::instance().get()));
}

// The optional keeps its element type even when nil, so its texts and its unwrap error can name
// optional<int8> where an any has just "any".
TEST(ValueOptional, TextsShowTheInnerRepresentationOrForPolymorphicElementsItsDescription) {
    const auto optionalInt8 = TypeOptional::make(TypeInt8::instance());
    const auto nil = ValueOptional::make(optionalInt8);
    EXPECT_EQ(nil->representation(), "nil");
    EXPECT_EQ(nil->description(), "nil:optional<int8>");
    EXPECT_EQ(nil->hash(), 0u);
    EXPECT_ZORUN_ERROR(nil->unwrap(), "Zorun.ValueOptional", "ContainerErrors", 10,
                       "Try to unwrap empty optional<int8> [unwrap].");
    const auto five = ValueOptional::make(optionalInt8, ValueInt8::make(5));
    EXPECT_EQ(five->representation(), "Optional(5)");
    EXPECT_EQ(five->description(), "Optional(5):optional<int8>");
    EXPECT_EQ(five->hash(), 5u);
    const auto optionalAny = ValueOptional::make(TypeOptional::make(TypeAny::instance()),
                                                 ValueAny::make(int32Value(3)));
    // The element is an any, so its description stands inside the parentheses instead of "Any(3)".
    // Reading outwards, 3:int32:any is the element and :optional<any> the wrapper.
    EXPECT_EQ(optionalAny->description(), "Optional(3:int32:any):optional<any>");
    const auto color = Testing::gardenEnumeration("Color", {"Red"});
    const auto optionalColor = ValueOptional::make(TypeOptional::make(color), Value::create(color));
    EXPECT_EQ(optionalColor->description(), "Optional(.Red):optional<Garden::Color>");
    // Describing the value relative to the Garden namespace drops the prefix from the type name:
    // Garden::Color becomes Color. The case text .Red is the same either way.
    EXPECT_EQ(optionalColor->description(Testing::Garden), "Optional(.Red):optional<Color>");
}

TEST(ValueOptional, WrapChecksTheElementTypeAndShares) {
    const auto optional = ValueOptional::make(TypeOptional::make(TypeVector::make(TypeInt32::instance())));
    EXPECT_ZORUN_ERROR(optional->wrap(nullptr), "Zorun.ValueOptional", "ContainerErrors", 0,
                       "Unexpected null value [wrap].");
    EXPECT_ZORUN_ERROR(optional->wrap(stringValue("x")), "Zorun.ValueOptional", "TypeErrors", 110,
                       "expected vector<int32>, got string [wrap].");
    // Neither the null nor the string got in: a refused wrap leaves the optional nil.
    EXPECT_TRUE(optional->isNil());
    const auto vector = int32Vector({4});
    optional->wrap(vector);
    vector->append(int32Value(5));
    EXPECT_EQ(optional->representation(), "Optional([4, 5])");
    const auto copied = optional->copy();
    // The copy shares the type object, while the vector inside is duplicated, as the append of 6
    // below shows.
    EXPECT_EQ(copied->typeOptional(), optional->typeOptional());
    vector->append(int32Value(6));
    EXPECT_EQ(copied->representation(), "Optional([4, 5])");
    optional->clear();
    EXPECT_TRUE(optional->isNil());
    EXPECT_TRUE(optional->copy()->isNil());
}

// equal and compare disagree here on purpose: two nils of different optional types are equal, yet
// compare does not give 1 for them. Code that tests for equality cannot use compare in its place.
TEST(ValueOptional, EqualityIgnoresTheOptionalTypesButOrderDoesNot) {
    const auto ofInt8 = TypeOptional::make(TypeInt8::instance());
    const auto ofString = TypeOptional::make(TypeString::instance());
    const auto nilInt8 = ValueOptional::make(ofInt8);
    const auto nilString = ValueOptional::make(ofString);
    EXPECT_TRUE(nilInt8->equal(nilString));
    // The expected order is worked out from the runtime ids rather than written as a number, and
    // the assertion after it makes sure the ids differ, since a result of 1 would prove nothing
    // about ordering.
    const std::uint8_t byId = ofInt8->runtimeId().compare(ofString->runtimeId());
    ASSERT_NE(byId, 1);
    EXPECT_EQ(nilInt8->compare(nilString), byId);
    EXPECT_EQ(nilInt8->compare(ValueOptional::make(ofInt8)), 1);
    const auto three = ValueOptional::make(ofInt8, ValueInt8::make(3));
    EXPECT_EQ(nilInt8->compare(three), 0);
    EXPECT_EQ(three->compare(nilInt8), 2);
    EXPECT_FALSE(three->equal(nilInt8));
    EXPECT_EQ(three->compare(ValueOptional::make(ofInt8, ValueInt8::make(4))), 0);
    EXPECT_TRUE(three->equal(ValueOptional::make(ofInt8, ValueInt8::make(3))));
    // A value of another kind is ordered by type code, and optional has a higher code than int8,
    // so equal contents do not matter.
    EXPECT_EQ(three->compare(ValueInt8::make(3)), 2);
    // checkType reports under the component and operation its caller passes in, so the error names
    // Zorun.Caller and [set], not Zorun.ValueOptional.
    EXPECT_ZORUN_ERROR(three->checkType("Zorun.Caller", "set", ofString.get()), "Zorun.Caller", "TypeErrors", 110,
                       "expected optional<string>, got optional<int8> [set].");
    EXPECT_ZORUN_ERROR(three->equal(nullptr), "Zorun.ValueOptional", "ContainerErrors", 0,
                       "Unexpected null value [equal].");
    const auto map = ValueMap::make(TypeMap::make(TypeInt32::instance(), TypeInt32::instance()));
    EXPECT_ZORUN_ERROR(ValueOptional::cast(map), "Zorun.ValueOptional", "TypeErrors", 110,
                       "expected optional, got map<int32, int32> [cast].");
    // A successful cast gives back the same object under the narrower pointer type, without a
    // copy.
    EXPECT_EQ(ValueOptional::cast(std::shared_ptr<Value>(three)), three);
}

}  // namespace
}  // namespace Zorun::ValueWrappersTests
