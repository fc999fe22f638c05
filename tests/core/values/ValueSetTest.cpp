// Set values: ascending members, positional access, membership by compare, the
// errors and their order, the sharing of member objects by copies and the algebra,
// the relations and algebra (with the set itself as the other), texts, hash, order.

#include "../types/TestErrors.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueVectorStoring.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Zorun::ValueSetTests {
namespace {

// Exercises set values through the public interface, each test building its own sets from the two
// helpers below or directly from a TypeSet. Members go in by add or extend, and the results are
// then read back through texts, positions, lookups and comparisons. Refused calls are pinned by
// component, error group, number and full message, and this constant is the component expected
// when the set itself reports the failure. Comparisons answer 0 for less, 1 for equal and 2 for
// greater. Many checks compare shared pointers instead of contents, because which member object a
// set holds is part of the tested behaviour.
const std::string SetComponent = "Zorun.ValueSet";

// Puts the numbers in one at a time through add, so the list may be unsorted and may repeat: {3,
// 1, 2, 1} gives a set printing as {1, 2, 3}. Without an argument the set is empty. Each call
// makes fresh member objects, so two sets built from the same numbers are equal without sharing
// members.
std::shared_ptr<ValueSet> int32Set(const std::vector<std::int32_t>& numbers = {}) {
    const auto set = ValueSet::make(TypeSet::make(TypeInt32::instance()));
    for (const std::int32_t number : numbers) {
        set->add(ValueInt32::make(number));
    }
    return set;
}

// Appends in the given order and keeps repeats, unlike int32Set, which makes it a suitable source
// for extend and a mutable value for the copying and sharing tests.
std::shared_ptr<ValueVector> int32Vector(const std::vector<std::int32_t>& numbers) {
    const auto vector = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    for (const std::int32_t number : numbers) {
        vector->append(ValueInt32::make(number));
    }
    return vector;
}

TEST(ValueSet, EmptySetPrintsBracesAndRefusesMemberAccess) {
    const auto set = int32Set();
    EXPECT_TRUE(set->empty());
    EXPECT_EQ(set->representation(), "{}");
    EXPECT_EQ(set->description(), "{}:set<int32>");
    // The fold over the members starts from 0, so with no member to fold in the hash stays 0.
    EXPECT_EQ(set->hash(), 0u);
    EXPECT_ZORUN_ERROR(set->min(), SetComponent, "ContainerErrors", -2, "container is empty [min].");
    EXPECT_ZORUN_ERROR(set->max(), SetComponent, "ContainerErrors", -2, "container is empty [max].");
    EXPECT_ZORUN_ERROR(set->pop(), SetComponent, "ContainerErrors", -2, "container is empty [pop].");
    EXPECT_ZORUN_ERROR(set->popMax(), SetComponent, "ContainerErrors", -2, "container is empty [popMax].");
    // Emptiness is reported before the position is looked at: at(0) here gives the empty message,
    // while a position past the end of a filled set gives the out of range one.
    EXPECT_ZORUN_ERROR(set->at(0), SetComponent, "ContainerErrors", -2, "container is empty [at].");
    EXPECT_FALSE(set->index(nullptr).has_value());  // nothing to compare a null with
}

TEST(ValueSet, MembersAreDistinctAndAscending) {
    // Four adds leave three members, because the second 1 equals one already present. The
    // positions checked below follow the ascending order and not the order of insertion.
    const auto set = int32Set({3, 1, 2, 1});
    EXPECT_EQ(set->size(), 3u);
    EXPECT_EQ(set->representation(), "{1, 2, 3}");
    EXPECT_EQ(set->description(), "{1, 2, 3}:set<int32>");
    EXPECT_EQ(set->description(NameSpace()), "{1, 2, 3}:set<int32>");
    EXPECT_EQ(ValueInt32::cast(set->at(0))->value(), 1);
    EXPECT_EQ(ValueInt32::cast(set->at(2))->value(), 3);
    // Valid positions run from 0 to size - 1, so with three members 3 is the first one refused.
    EXPECT_ZORUN_ERROR(set->at(3), SetComponent, "ContainerErrors", -2, "Index 3 is out of range [at].");
    EXPECT_EQ(set->index(ValueInt32::make(2)), std::optional<std::uint64_t>(1));
    EXPECT_FALSE(set->index(ValueInt32::make(5)).has_value());
    EXPECT_EQ(ValueInt32::cast(set->min())->value(), 1);
    EXPECT_EQ(ValueInt32::cast(set->max())->value(), 3);
    EXPECT_TRUE(set->contains(ValueInt32::make(3)));
    EXPECT_FALSE(set->contains(ValueInt32::make(4)));
}

// Sets of a number type order their members by the numbers themselves: the same order
// as compare, at the ends of each width, with NaN first, one NaN and one zero kept.
TEST(ValueSet, NumberMembersKeepTheOrderOfCompare) {
    // The quiet NaN is also added negated further down, to show that its sign does not make a
    // second member.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const float nanFloat = std::numeric_limits<float>::quiet_NaN();
    const auto setOf = [](const std::shared_ptr<Type>& type, const std::vector<std::shared_ptr<Value>>& members) {
        const auto set = ValueSet::make(TypeSet::make(type));
        for (const auto& member : members) {
            set->add(member);
        }
        return set;
    };
    // Pairs each set with its expected text. The values are listed out of order so that insertion
    // order cannot pass for sorted order. The unsigned row includes 1 << 63 and the largest value,
    // which would land below 0 if they were ordered as signed numbers. The double row adds eight
    // values and keeps six: 0.0 meets the -0.0 added before it, and the negated NaN meets the
    // first NaN.
    const struct {
        std::shared_ptr<ValueSet> set;
        const char* text;
    } cases[] = {
        {setOf(TypeInt8::instance(), {ValueInt8::make(127), ValueInt8::make(-1), ValueInt8::make(-128),
                                      ValueInt8::make(0)}),
         "{-128, -1, 0, 127}"},
        {setOf(TypeUInt64::instance(), {ValueUInt64::make(~std::uint64_t{0}), ValueUInt64::make(0),
                                        ValueUInt64::make(std::uint64_t{1} << 63)}),
         "{0, 9223372036854775808, 18446744073709551615}"},
        {setOf(TypeInt64::instance(), {ValueInt64::make(std::numeric_limits<std::int64_t>::max()),
                                       ValueInt64::make(std::numeric_limits<std::int64_t>::min()),
                                       ValueInt64::make(-2)}),
         "{-9223372036854775808, -2, 9223372036854775807}"},
        {setOf(TypeDouble::instance(), {ValueDouble::make(2.5), ValueDouble::make(nan), ValueDouble::make(-0.0),
                                        ValueDouble::make(-inf), ValueDouble::make(0.0), ValueDouble::make(inf),
                                        ValueDouble::make(-nan), ValueDouble::make(-1.5)}),
         "{nan, -inf, -1.5, -0.0, 2.5, inf}"},
        {setOf(TypeFloat::instance(), {ValueFloat::make(1.0f), ValueFloat::make(nanFloat), ValueFloat::make(-2.0f)}),
         "{nan, -2.0, 1.0}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.set->representation(), c.text);
        // Each member is found again, and walks in the order compare gives.
        for (std::uint64_t index = 0; index < c.set->size(); ++index) {
            // Looking up a member taken from a position must lead back to that same position,
            // which ties the search to the stored order, NaN and the extreme values included.
            EXPECT_EQ(c.set->index(c.set->at(index)), std::optional<std::uint64_t>(index)) << c.text;
            if (index > 0) {
                // Strictly less, not merely different: 0 for each neighbouring pair shows
                // ascending order and the absence of duplicates at once.
                EXPECT_EQ(c.set->at(index - 1)->compare(c.set->at(index)), 0) << c.text;
            }
        }
    }
    // Picks the double row by its place in the table, so inserting or moving rows above it would
    // change which set is examined here.
    const auto doubles = cases[3].set;
    // The set holds -0.0, yet a lookup of 0.0 succeeds because the two zeros count as one member.
    // In the same way the signaling NaN below is found through the stored quiet one.
    EXPECT_TRUE(doubles->contains(ValueDouble::make(0.0)));
    EXPECT_TRUE(doubles->contains(ValueDouble::make(std::numeric_limits<double>::signaling_NaN())));
    EXPECT_FALSE(doubles->contains(ValueDouble::make(1.5)));
    // The other kinds keep the order of compare as well, the sets built by the algebra too.
    const auto unionSet = cases[0].set->union_(setOf(TypeInt8::instance(), {ValueInt8::make(5)}));
    EXPECT_EQ(unionSet->representation(), "{-128, -1, 0, 5, 127}");
    // Adding to the result of a union shows that it is an ordinary ordered set: 1 has to land
    // between 0 and 5 and not at the end.
    unionSet->add(ValueInt8::make(1));
    EXPECT_EQ(unionSet->representation(), "{-128, -1, 0, 1, 5, 127}");
}

TEST(ValueSet, AddKeepsThePresentMemberAndCopiesMutableValues) {
    const auto set = int32Set();
    const auto first = ValueInt32::make(7);
    set->add(first);
    // An equal value in a different object. The size stays 1 and the object added first is the one
    // still stored, so callers holding that pointer keep seeing the member.
    set->add(ValueInt32::make(7));
    EXPECT_EQ(set->size(), 1u);
    EXPECT_EQ(set->at(0), first);  // immutable: the object itself, and it stays

    const auto vectors = ValueSet::make(TypeSet::make(TypeVector::make(TypeInt32::instance())));
    // A vector can change after it was added, so the set stores its own copy. Appending to the
    // argument afterwards leaves the stored vector at size 1; a shared object would show size 2
    // and could break the order of the members from outside.
    const auto argument = int32Vector({1});
    vectors->add(argument);
    argument->append(ValueInt32::make(2));
    EXPECT_NE(vectors->at(0), argument);
    EXPECT_EQ(ValueVector::cast(vectors->at(0))->size(), 1u);
}

TEST(ValueSet, OperationsTakingAValueCheckNullThenType) {
    const auto set = int32Set({1});
    const auto text = ValueString::make("x");
    struct Case {
        std::string context;
        std::function<void(const std::shared_ptr<Value>&)> call;
    };
    // Each entry pairs a call with the method name expected in brackets at the end of its message,
    // so one loop can check the same two failures for all four methods.
    const std::vector<Case> cases = {
        {"contains", [&](const auto& v) { set->contains(v); }},
        {"add", [&](const auto& v) { set->add(v); }},
        {"remove", [&](const auto& v) { set->remove(v); }},
        {"discard", [&](const auto& v) { set->discard(v); }},
    };
    for (const Case& c : cases) {
        // Null has to be tested first, since there is no type to read from a null value. The wrong
        // type comes second, with a message naming the member type and the type received.
        EXPECT_ZORUN_ERROR(c.call(nullptr), SetComponent, "ContainerErrors", 0,
                           "Unexpected null value [" + c.context + "].");
        EXPECT_ZORUN_ERROR(c.call(text), SetComponent, "TypeErrors", 110,
                           "expected int32, got string [" + c.context + "].");
    }
    // Eight refused calls have been made by now, and the one member is still there alone: a failed
    // check changes nothing.
    EXPECT_EQ(set->representation(), "{1}");
    EXPECT_FALSE(set->index(text).has_value());  // index checks no type: another code is simply absent
    // index makes no null check of its own, so the null reaches the stored member's compare and
    // the error carries the component of ValueInt32 and the context compare. On an empty set the
    // same call finds nothing to compare with and returns no position.
    EXPECT_ZORUN_ERROR(set->index(nullptr), "Zorun.ValueInt32", "ContainerErrors", 0,
                       "Unexpected null value [compare].");
    EXPECT_ZORUN_ERROR(set->extend(nullptr), SetComponent, "ContainerErrors", 0, "Unexpected null value [extend].");
}

TEST(ValueSet, RemoveRequiresTheMemberAndDiscardDoesNot) {
    const auto set = int32Set({1, 2});
    // The message shows the missing value by its text, here 9. The discard of the same 9 that
    // follows passes silently, which is the difference between the two methods.
    EXPECT_ZORUN_ERROR(set->remove(ValueInt32::make(9)), SetComponent, "ContainerErrors", -1,
                       "Key 9 not found [remove].");
    set->discard(ValueInt32::make(9));
    set->remove(ValueInt32::make(1));
    EXPECT_EQ(set->representation(), "{2}");
    set->discard(ValueInt32::make(2));
    EXPECT_TRUE(set->empty());
}

TEST(ValueSet, PopTakesTheEndsAway) {
    const auto set = int32Set({5, 1, 3});
    // Kept before the pop so that the returned pointer can be compared with it: pop hands over the
    // stored object itself. From {1, 3, 5} pop takes 1 and popMax takes 5, leaving {3}.
    const auto smallest = set->at(0);
    EXPECT_EQ(set->pop(), smallest);
    EXPECT_EQ(ValueInt32::cast(set->popMax())->value(), 5);
    EXPECT_EQ(set->representation(), "{3}");
    set->clear();
    EXPECT_TRUE(set->empty());
}

TEST(ValueSet, ExtendKeepsTheMembersAddedBeforeAFailure) {
    const auto vector = int32Vector({4, 2});
    // The store takes a value of another type without the vector's checks.
    vector->store()->append(ValueString::make("x"));
    // Placed after the string so that the failure has something behind it: 4 and 2 are added, the
    // string is refused, and this 9 is never reached. That is why the set ends as {2, 4}.
    vector->store()->append(ValueInt32::make(9));
    const auto set = int32Set();
    // The context is add and not extend, because the type is checked for each element as it is
    // added. Only a null vector is reported under the name extend.
    EXPECT_ZORUN_ERROR(set->extend(vector), SetComponent, "TypeErrors", 110, "expected int32, got string [add].");
    EXPECT_EQ(set->representation(), "{2, 4}");
    // A later extend works normally after the failed one, and the 2 already present is passed over
    // without an error.
    set->extend(int32Vector({3, 2}));
    EXPECT_EQ(set->representation(), "{2, 3, 4}");
}

TEST(ValueSet, CopyAndAlgebraShareMemberObjects) {
    const auto vectors = ValueSet::make(TypeSet::make(TypeVector::make(TypeInt32::instance())));
    vectors->add(int32Vector({1}));
    const auto copied = vectors->copy();
    // The container is new while the type object and the members are the same ones. Compare the
    // pointers here with those of toVector below, which copies the members as well.
    EXPECT_NE(copied, vectors);
    EXPECT_EQ(copied->typeSet(), vectors->typeSet());
    EXPECT_EQ(copied->at(0), vectors->at(0));
    // Changes the vector in place through the copy. Because both sets hold the same object, the
    // source sees size 2 as well; code that edits a member obtained from a set is editing it for
    // each set sharing it.
    ValueVector::cast(copied->at(0))->append(ValueInt32::make(2));
    EXPECT_EQ(ValueVector::cast(vectors->at(0))->size(), 2u);  // the change shows in the source

    // The other operand is empty but built from the same set type, so the type check passes and
    // the one member of the union can come from nowhere but this set.
    const auto united = vectors->union_(ValueSet::make(vectors->typeSet()));
    EXPECT_EQ(united->at(0), vectors->at(0));
    // toVector holds copies of the members.
    const auto listed = vectors->toVector();
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_NE(listed->at(0), vectors->at(0));
    EXPECT_TRUE(listed->at(0)->equal(vectors->at(0)));
}

TEST(ValueSet, AlgebraTakesThisSetsMemberOfEqualHeads) {
    // Two objects with the same number, so that equality cannot tell them apart and only the
    // pointers show which set supplied the result's member.
    const auto mine = ValueInt32::make(2);
    const auto theirs = ValueInt32::make(2);
    const auto a = int32Set({1});
    a->add(mine);
    const auto b = int32Set({3});
    b->add(theirs);
    // With a = {1, mine} and b = {theirs, 3}, position 1 of the union holds the shared number 2.
    // The set the method is called on supplies it, so swapping the operands swaps the object
    // although both unions print as {1, 2, 3}.
    EXPECT_EQ(a->union_(b)->at(1), mine);
    EXPECT_EQ(b->union_(a)->at(1), theirs);
    EXPECT_EQ(a->intersection(b)->at(0), mine);
    a->unionUpdate(b);
    EXPECT_EQ(a->at(1), mine);
    // After the update a is {1, mine, 3}. The 3 was missing from a, so b's own object is taken
    // over without a copy and is now shared by both sets.
    EXPECT_EQ(a->at(2), b->at(1));
}

TEST(ValueSet, RelationsAndAlgebraOfTwoSets) {
    const auto a = int32Set({1, 2, 3});
    const auto b = int32Set({2, 3, 4});
    EXPECT_EQ(a->union_(b)->representation(), "{1, 2, 3, 4}");
    EXPECT_EQ(a->intersection(b)->representation(), "{2, 3}");
    EXPECT_EQ(a->difference(b)->representation(), "{1}");
    EXPECT_EQ(b->difference(a)->representation(), "{4}");
    EXPECT_EQ(a->symmetricDifference(b)->representation(), "{1, 4}");
    EXPECT_EQ(a->union_(b)->typeSet(), a->typeSet());
    EXPECT_EQ(a->representation(), "{1, 2, 3}");  // the new-set forms leave both unchanged

    struct Relation {
        std::vector<std::int32_t> mine;
        std::vector<std::int32_t> other;
        bool subset;
        bool superset;
        bool disjoint;
    };
    // Covers the ways two ascending lists can run: either or both empty, gaps inside the range of
    // the other, interleaved without a match as in {1, 5} and {2, 3}, one lying wholly past the
    // other as in {4} and {1, 2, 3}, and equal. An empty set is a subset of and disjoint from
    // anything, itself included, so the first row is true three times.
    const std::vector<Relation> relations = {
        {{}, {}, true, true, true},
        {{}, {1}, true, false, true},
        {{1}, {}, false, true, true},
        {{1, 3}, {1, 2, 3}, true, false, false},
        {{1, 2, 3}, {2}, false, true, false},
        {{1, 5}, {2, 3}, false, false, true},
        {{4}, {1, 2, 3}, false, false, true},
        {{1, 2}, {1, 2}, true, true, false},
    };
    for (const Relation& r : relations) {
        const auto mine = int32Set(r.mine);
        const auto other = int32Set(r.other);
        EXPECT_EQ(mine->isSubset(other), r.subset) << mine->representation() << " " << other->representation();
        EXPECT_EQ(mine->isSuperset(other), r.superset) << mine->representation() << " " << other->representation();
        EXPECT_EQ(mine->isDisjoint(other), r.disjoint) << mine->representation() << " " << other->representation();
    }

    // The updates build on each other: {1, 2, 3} meets {2, 3, 4} and becomes {2, 3}; with {3, 7}
    // the shared 3 drops out and 7 comes in, giving {2, 7}; removing 7 leaves {2}; and adding 0
    // puts it in front.
    const auto updated = int32Set({1, 2, 3});
    updated->intersectionUpdate(b);
    EXPECT_EQ(updated->representation(), "{2, 3}");
    updated->symmetricDifferenceUpdate(int32Set({3, 7}));
    EXPECT_EQ(updated->representation(), "{2, 7}");
    updated->differenceUpdate(int32Set({7}));
    EXPECT_EQ(updated->representation(), "{2}");
    updated->unionUpdate(int32Set({0}));
    EXPECT_EQ(updated->representation(), "{0, 2}");
}

TEST(ValueSet, AlgebraWithItself) {
    const auto set = int32Set({1, 2});
    EXPECT_TRUE(set->isSubset(set));
    EXPECT_TRUE(set->isSuperset(set));
    // A set with members shares them with itself, so it is not disjoint from itself; the empty set
    // below has none to share and is.
    EXPECT_FALSE(set->isDisjoint(set));
    EXPECT_TRUE(int32Set()->isDisjoint(int32Set()));
    const auto empty = int32Set();
    EXPECT_TRUE(empty->isDisjoint(empty));
    // Even with itself as the other operand the result must be a new set, so that later changes to
    // it leave the operand alone. The members are still the same objects.
    for (const auto& result : {set->union_(set), set->intersection(set)}) {
        EXPECT_NE(result, set);
        EXPECT_TRUE(result->equal(set));
        EXPECT_EQ(result->at(0), set->at(0));
    }
    EXPECT_TRUE(set->difference(set)->empty());
    EXPECT_TRUE(set->symmetricDifference(set)->empty());
    // The update forms read the other set while changing this one, and here both are the same
    // object. Union and intersection must leave it as it was, neither losing nor doubling members.
    set->unionUpdate(set);
    set->intersectionUpdate(set);
    EXPECT_EQ(set->representation(), "{1, 2}");
    // Has to come after the checks that need members, since subtracting the set from itself
    // empties it. The symmetric difference below therefore starts from a fresh set.
    set->differenceUpdate(set);
    EXPECT_TRUE(set->empty());
    const auto other = int32Set({1});
    other->symmetricDifferenceUpdate(other);
    EXPECT_TRUE(other->empty());
}

TEST(ValueSet, RelationsAndAlgebraCheckNullThenTheSetType) {
    const auto set = int32Set({1});
    // Nested sets show that the whole type is compared, not just the outer kind: both are sets of
    // sets and differ only in the innermost type, which the message spells out in full.
    const auto ofSets = ValueSet::make(TypeSet::make(TypeSet::make(TypeInt32::instance())));
    const auto ofTextSets = ValueSet::make(TypeSet::make(TypeSet::make(TypeString::instance())));
    EXPECT_ZORUN_ERROR(ofSets->isSubset(ofTextSets), SetComponent, "TypeErrors", 110,
                       "expected set<set<int32>>, got set<set<string>> [isSubset].");
    using Operation = std::function<void(const std::shared_ptr<ValueSet>&)>;
    // The names serve as the expected contexts in the messages, so each must match its method
    // exactly, including the underscore in union_. The lambdas drop the results because each call
    // is expected to fail.
    const std::vector<std::pair<std::string, Operation>> operations = {
        {"isSubset", [&](const auto& o) { set->isSubset(o); }},
        {"isSuperset", [&](const auto& o) { set->isSuperset(o); }},
        {"isDisjoint", [&](const auto& o) { set->isDisjoint(o); }},
        {"union_", [&](const auto& o) { set->union_(o); }},
        {"intersection", [&](const auto& o) { set->intersection(o); }},
        {"difference", [&](const auto& o) { set->difference(o); }},
        {"symmetricDifference", [&](const auto& o) { set->symmetricDifference(o); }},
        {"unionUpdate", [&](const auto& o) { set->unionUpdate(o); }},
        {"intersectionUpdate", [&](const auto& o) { set->intersectionUpdate(o); }},
        {"differenceUpdate", [&](const auto& o) { set->differenceUpdate(o); }},
        {"symmetricDifferenceUpdate", [&](const auto& o) { set->symmetricDifferenceUpdate(o); }},
    };
    const auto strings = ValueSet::make(TypeSet::make(TypeString::instance()));
    for (const auto& [name, operation] : operations) {
        EXPECT_ZORUN_ERROR(operation(nullptr), SetComponent, "ContainerErrors", 0,
                           "Unexpected null value [" + name + "].");
        EXPECT_ZORUN_ERROR(operation(strings), SetComponent, "TypeErrors", 110,
                           "expected set<int32>, got set<string> [" + name + "].");
    }
    // The updating forms ran with a null and with a set of strings, and neither attempt left a
    // trace.
    EXPECT_EQ(set->representation(), "{1}");
}

TEST(ValueSet, OrderTakesTheTypeThenTheSizeThenTheMembers) {
    // Size decides before any member is looked at: {5} has one member and {1, 2} has two, so {5}
    // comes first although 5 is the larger number. Members are compared only between sets of equal
    // size, as in {1, 2} and {1, 3}.
    EXPECT_EQ(int32Set({5})->compare(int32Set({1, 2})), 0);
    EXPECT_EQ(int32Set({1, 2})->compare(int32Set({5})), 2);
    EXPECT_EQ(int32Set({1, 2})->compare(int32Set({1, 3})), 0);
    EXPECT_EQ(int32Set({1, 2})->compare(int32Set({1, 2})), 1);
    EXPECT_TRUE(int32Set({1, 2})->equal(int32Set({2, 1})));
    EXPECT_FALSE(int32Set({1, 2})->equal(int32Set({1, 3})));
    EXPECT_FALSE(int32Set({1})->equal(int32Set({1, 2})));

    const auto ints = int32Set();
    const auto texts = ValueSet::make(TypeSet::make(TypeString::instance()));
    EXPECT_FALSE(ints->equal(texts));
    // Both sets are empty, so nothing but the type can separate them. The order is the one the
    // runtime ids give, and the test asks for that instead of a fixed 0 or 2; the next check makes
    // sure it is not 1, in line with equal being false.
    EXPECT_EQ(ints->compare(texts), ints->typeSet()->runtimeId().compare(texts->typeSet()->runtimeId()));
    EXPECT_NE(ints->compare(texts), 1);

    EXPECT_EQ(ints->compare(ValueInt32::make(0)), 2);  // int32 (8) below set (22)
    EXPECT_FALSE(ints->equal(ValueInt32::make(0)));
    EXPECT_ZORUN_ERROR(ints->equal(nullptr), SetComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(ints->compare(nullptr), SetComponent, "ContainerErrors", 0, "Unexpected null value [compare].");
}

TEST(ValueSet, HashFoldsTheMembersInOrder) {
    // One member whose hash is 1: 0 ^ (1 + 0x9e3779b97f4a7c15).
    EXPECT_EQ(int32Set({1})->hash(), 0x9e3779b97f4a7c16ull);
    // The members are folded in ascending order, so the order of insertion does not reach the
    // hash. Equal sets must hash alike.
    EXPECT_EQ(int32Set({2, 1})->hash(), int32Set({1, 2})->hash());
    EXPECT_NE(int32Set({1, 2})->hash(), int32Set({1})->hash());
}

TEST(ValueSet, PolymorphicMembersPrintByTheirDescription) {
    const auto set = ValueSet::make(TypeSet::make(TypeAny::instance()));
    const auto member = ValueAny::make(ValueInt32::make(1));
    set->add(member);
    EXPECT_EQ(set->representation(), "{" + member->representation() + "}");
    EXPECT_EQ(set->description(), "{" + member->description() + "}:set<any>");
    // Guards the two checks above: if both texts of the member were the same, they could not show
    // that the set's representation uses one and its description the other.
    EXPECT_NE(member->description(), member->representation());
}

TEST(ValueSet, CastAndTypeCheck) {
    const auto set = int32Set();
    // The explicit pointer type to a non-const Value picks one overload of cast, and the constant
    // below picks the other. Both fail with the same message, which names just set, because a cast
    // asks for the kind of value and not for a member type.
    EXPECT_ZORUN_ERROR(ValueSet::cast(std::shared_ptr<Value>(ValueInt32::make(1))), SetComponent, "TypeErrors", 110,
                       "expected set, got int32 [cast].");
    const std::shared_ptr<const Value> constant = ValueInt32::make(1);
    EXPECT_ZORUN_ERROR(ValueSet::cast(constant), SetComponent, "TypeErrors", 110, "expected set, got int32 [cast].");
    const std::shared_ptr<Value> asValue = set;
    EXPECT_EQ(ValueSet::cast(asValue), set);
    // Passes by not throwing. The raw pointer stays valid because the temporary type lives until
    // the end of the full expression.
    set->checkType("Zorun.Caller", "op", TypeSet::make(TypeInt32::instance()).get());
    // Component and context come from the caller's arguments, so the error points at the operation
    // that needed the type and not at the set.
    EXPECT_ZORUN_ERROR(set->checkType("Zorun.Caller", "op", TypeSet::make(TypeInt64::instance()).get()),
                       "Zorun.Caller", "TypeErrors", 110, "expected set<int64>, got set<int32> [op].");
}

}  // namespace
}  // namespace Zorun::ValueSetTests
