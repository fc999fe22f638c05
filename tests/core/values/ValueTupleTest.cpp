// Tuple values: making with a given or deduced type, element access and its error
// order, in-place set against replace, texts, hash, equality and order.

#include "SequenceFixtures.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::int32Value;
using Testing::stringValue;

// Takes ValueTuple from making through access, change, copy and comparison, and pins which results
// share element objects with their source. A pointer comparison tells whether an element is
// shared, while equal and the texts tell whether the content matches. Errors of the tuple's own
// methods carry the component in this constant, but checkType reports under the name its caller
// passes. Each error check includes the code and the full text, so a reworded message fails here.
const std::string TupleTestComponent = "Zorun.ValueTuple";

// Returns a new vector on each call, so tests can tell a shared element from a copied one by its
// pointer. The numbers are appended in the order given, and an empty list gives an empty vector.
std::shared_ptr<ValueVector> tupleTestInt32Vector(std::initializer_list<std::int32_t> numbers) {
    const auto vector = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    for (const std::int32_t number : numbers) {
        vector->append(int32Value(number));
    }
    return vector;
}

TEST(ValueTuple, MakeDeducesTheTypeAndShowsTheElements) {
    const auto five = int32Value(5);
    const auto text = stringValue("ab");
    const auto tuple = ValueTuple::make({five, text});
    EXPECT_EQ(tuple->type()->representation(), "tuple<int32, string>");
    EXPECT_EQ(tuple->size(), 2u);
    EXPECT_FALSE(tuple->empty());
    EXPECT_TRUE(tuple->isValidIndex(1));
    EXPECT_FALSE(tuple->isValidIndex(2));
    // make keeps the pointers it is given: the element is the same object, not an equal one.
    EXPECT_EQ(tuple->at(0), five);
    EXPECT_EQ(tuple->representation(), "(5, 'ab')");
    // The type is added once at the end and the elements carry none, since tuple<int32, string>
    // already tells what they are.
    EXPECT_EQ(tuple->description(), "(5, 'ab'):tuple<int32, string>");
    // The hash starts from 0 and takes in the element hashes from left to right. Another seed or
    // order would break this line, and another seed also the empty tuple's hash of 0.
    EXPECT_EQ(tuple->hash(), hashCombine(hashCombine(0, five->hash()), text->hash()));

    const auto one = ValueTuple::make({five});
    EXPECT_EQ(one->representation(), "(5)");
    // A null element raises an error even after a valid first one; its type could not be deduced.
    EXPECT_ZORUN_ERROR(ValueTuple::make({five, nullptr}), TupleTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [make].");
}

TEST(ValueTuple, EmptyTupleHashesToZero) {
    // Without elements nothing is combined, so the starting value 0 is the hash.
    const auto empty = ValueTuple::make(TypeTuple::make({}), {});
    EXPECT_TRUE(empty->empty());
    EXPECT_EQ(empty->hash(), 0u);
    EXPECT_EQ(empty->representation(), "()");
    EXPECT_EQ(empty->description(), "():tuple<>");
}

TEST(ValueTuple, DescriptionShowsElementsOfPolymorphicMembersByTheirDescription) {
    const auto wrapped = ValueAny::make(int32Value(5));
    const auto tuple = ValueTuple::make({wrapped, int32Value(6)});
    // The type of the first member is any, which does not tell what is wrapped, so that element is
    // shown by its own description. The 6 has the plain member type int32 and appears without one.
    EXPECT_EQ(tuple->description(), "(" + wrapped->description() + ", 6):tuple<any, int32>");
    EXPECT_EQ(tuple->description(Testing::Garden),
              "(" + wrapped->description(Testing::Garden) + ", 6):tuple<any, int32>");
}

TEST(ValueTuple, AccessErrorsComeInOrderAndLeaveTheTupleUnchanged) {
    const auto five = int32Value(5);
    const auto tuple = ValueTuple::make({five, stringValue("ab")});
    EXPECT_ZORUN_ERROR(tuple->at(2), TupleTestComponent, "ContainerErrors", -2, "Index 2 is out of range [at].");
    // The first argument only fills the brackets of the error text, so a caller can report under
    // the name of its own operation.
    EXPECT_ZORUN_ERROR(tuple->checkIndex("walk", 7), TupleTestComponent, "ContainerErrors", -2,
                       "Index 7 is out of range [walk].");
    // Both operations go through the same three failing calls, so they have to agree on codes and
    // texts, with only the name in brackets differing.
    for (const std::string operation : {"set", "replace"}) {
        const auto call = [&](std::uint64_t index, std::shared_ptr<Value> value) {
            if (operation == "set") {
                tuple->set(index, std::move(value));
            } else {
                tuple->replace(index, std::move(value));
            }
        };
        // The index is tested before the null value, the null value before the type.
        EXPECT_ZORUN_ERROR(call(2, nullptr), TupleTestComponent, "ContainerErrors", -2,
                           "Index 2 is out of range [" + operation + "].");
        EXPECT_ZORUN_ERROR(call(0, nullptr), TupleTestComponent, "ContainerErrors", 0,
                           "Unexpected null value [" + operation + "].");
        EXPECT_ZORUN_ERROR(call(0, stringValue("x")), TupleTestComponent, "TypeErrors", 110,
                           "expected int32, got string [" + operation + "].");
    }
    // After six failed calls the first element is still the same object: the checks come before
    // the write.
    EXPECT_EQ(tuple->at(0), five);
}

TEST(ValueTuple, SetChangesInPlaceWhileReplaceCopiesTheOthers) {
    const auto numbers = tupleTestInt32Vector({1, 2});
    const auto tuple = ValueTuple::make({int32Value(5), numbers});
    // A second pointer to the same tuple. It shows below whether set changed that object or put
    // another one in its place.
    const auto holder = tuple;

    const auto seven = int32Value(7);
    const auto replaced = tuple->replace(0, seven);
    EXPECT_EQ(replaced->at(0), seven);
    EXPECT_EQ(tuple->at(0)->representation(), "5");
    // The element that is not replaced is copied, so a later append to numbers does not reach the
    // new tuple.
    EXPECT_NE(replaced->at(1), numbers);
    EXPECT_TRUE(replaced->at(1)->equal(numbers));
    EXPECT_EQ(replaced->typeTuple(), tuple->typeTuple());

    tuple->set(0, seven);
    EXPECT_EQ(holder->at(0), seven);
    // set leaves the other elements as the same objects, unlike replace.
    EXPECT_EQ(holder->at(1), numbers);
}

TEST(ValueTuple, CopyIsDeep) {
    const auto numbers = tupleTestInt32Vector({1, 2});
    const auto tuple = ValueTuple::make({numbers});
    const auto copied = tuple->copy();
    EXPECT_TRUE(copied->equal(tuple));
    EXPECT_EQ(copied->hash(), tuple->hash());
    // Appending to the copy's vector gives it three elements. The original keeps two, so the
    // tuples stop being equal.
    ValueVector::cast(copied->at(0))->append(int32Value(3));
    EXPECT_EQ(numbers->size(), 2u);
    EXPECT_FALSE(copied->equal(tuple));
}

TEST(ValueTuple, EqualityAndOrder) {
    const auto a = ValueTuple::make({int32Value(1), int32Value(9)});
    const auto b = ValueTuple::make({int32Value(1), int32Value(9)});
    // The first differing element decides: 1 is below 2, so a comes before c even though its
    // second element, 9, is above 0.
    const auto c = ValueTuple::make({int32Value(2), int32Value(0)});
    EXPECT_TRUE(a->equal(b));
    EXPECT_EQ(a->compare(b), 1);
    EXPECT_EQ(a->compare(a), 1);
    EXPECT_FALSE(a->equal(c));
    EXPECT_EQ(a->compare(c), 0);
    EXPECT_EQ(c->compare(a), 2);

    // Tuples of other types are unequal and ordered by their runtime ids.
    const auto longer = ValueTuple::make({int32Value(1), int32Value(9), int32Value(0)});
    EXPECT_FALSE(a->equal(longer));
    // The longer tuple starts with the same elements, but that does not place it after a. The
    // expected result is computed from the ids, because the elements do not tell which type comes
    // first.
    EXPECT_EQ(a->compare(longer), a->typeTuple()->runtimeId().compare(longer->typeTuple()->runtimeId()));

    // Tuple is code 19: a vector (21) comes after it, a uint8 (2) before.
    EXPECT_EQ(a->compare(tupleTestInt32Vector({})), 0);
    EXPECT_EQ(a->compare(Testing::uint8Value(1)), 2);
    EXPECT_FALSE(a->equal(int32Value(1)));

    EXPECT_ZORUN_ERROR(a->equal(nullptr), TupleTestComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(a->compare(nullptr), TupleTestComponent, "ContainerErrors", 0, "Unexpected null value [compare].");
}

TEST(ValueTuple, CastAndCheckType) {
    const auto tuple = ValueTuple::make({int32Value(1)});
    EXPECT_EQ(ValueTuple::cast(tuple), tuple);
    EXPECT_ZORUN_ERROR(ValueTuple::cast(stringValue("x")), TupleTestComponent, "TypeErrors", 110,
                       "expected tuple, got string [cast].");
    // A matching type passes without an exception, although it comes from a make call of its own.
    tuple->checkType("Zorun.Caller", "assign", TypeTuple::make({TypeInt32::instance()}).get());
    EXPECT_ZORUN_ERROR(tuple->checkType("Zorun.Caller", "assign", TypeTuple::make({TypeInt64::instance()}).get()),
                       "Zorun.Caller", "TypeErrors", 110, "expected tuple<int64>, got tuple<int32> [assign].");
}

}  // namespace
}  // namespace Zorun
