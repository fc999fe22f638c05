// XArray values: the position list with its end marker, visible, empty and disabled
// positions, every operation's errors (with the positions they name), texts and hash
// over the visible values, and equality and order over the whole content.

#include "SequenceFixtures.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::int32Value;
using Testing::stringValue;

// The component name that the errors of this type carry, compared in nearly every error check
// below.
const std::string XArrayTestComponent = "Zorun.ValueXArray";
// The end marker's id as error messages print it, in braces.
const std::string XArrayTestNilText = "{00000000-0000-0000-0000-000000000000}";

// The three ids ascend from P1 to P3. The ordering test relies on this when it expects a list
// starting with P3 to be greater than one starting with P1.
const UUId XArrayTestP1("11111111-1111-4111-8111-111111111111");
const UUId XArrayTestP2("22222222-2222-4222-8222-222222222222");
const UUId XArrayTestP3("33333333-3333-4333-8333-333333333333");
// Not among the positions of the three-element helper below, so looking it up there must fail.
const UUId XArrayTestAbsent("44444444-4444-4444-8444-444444444444");
const std::string XArrayTestAbsentText = "{44444444-4444-4444-8444-444444444444}";

std::shared_ptr<TypeXArray> xarrayTestInt32Type() { return TypeXArray::make(TypeInt32::instance()); }

// [XArrayTestP1 = 1, XArrayTestP2 = 2, XArrayTestP3 = 3, end marker].
std::shared_ptr<ValueXArray> xarrayTestThreeInt32s() {
    const auto xarray = ValueXArray::make(xarrayTestInt32Type());
    // Inserting before the nil position, the end marker, adds at the end, which keeps the order 1,
    // 2, 3. The positions are given explicitly, since append would make new ones and two results
    // of this helper could then never be equal.
    xarray->insert(UUId::nil(), int32Value(1), XArrayTestP1);
    xarray->insert(UUId::nil(), int32Value(2), XArrayTestP2);
    xarray->insert(UUId::nil(), int32Value(3), XArrayTestP3);
    return xarray;
}

// The position list and the size count different things: the list has one entry, the marker, while
// size counts visible values and is 0.
TEST(ValueXArray, NewXArrayHoldsOnlyTheEndMarker) {
    const auto xarray = ValueXArray::make(xarrayTestInt32Type());
    EXPECT_EQ(xarray->positions(), std::vector<UUId>{UUId::nil()});
    EXPECT_EQ(xarray->size(), 0u);
    EXPECT_TRUE(xarray->hasPosition(UUId::nil()));
    EXPECT_EQ(xarray->index(UUId::nil()), 0u);
    EXPECT_TRUE(xarray->items().empty());
    EXPECT_TRUE(xarray->toVector()->empty());
    // The marker is a real position without a value, so at returns null for it; an unknown
    // position throws instead.
    EXPECT_EQ(xarray->at(UUId::nil()), nullptr);
    EXPECT_EQ(xarray->representation(), "[]");
    EXPECT_EQ(xarray->description(), "[]:xarray<int32>");
    EXPECT_EQ(xarray->hash(), 0u);
    EXPECT_EQ(xarray->typeCode(), TypeCode::XArray);
}

// The first argument is the position to insert before, the last the id of the new one, which is
// also returned. Starting with P3, then P1 before it, then P2 before P3, gives P1, P2, P3 and the
// marker.
TEST(ValueXArray, InsertPlacesPositionsBeforeOthers) {
    const auto xarray = ValueXArray::make(xarrayTestInt32Type());
    EXPECT_EQ(xarray->insert(UUId::nil(), int32Value(3), XArrayTestP3), XArrayTestP3);
    EXPECT_EQ(xarray->insert(XArrayTestP3, int32Value(1), XArrayTestP1), XArrayTestP1);
    // Reserves a place without a value: it counts in index and positions, but at gives null and
    // the texts leave it out, hence [1, 3].
    xarray->insertPosition(XArrayTestP3, XArrayTestP2);
    EXPECT_EQ(xarray->positions(), (std::vector<UUId>{XArrayTestP1, XArrayTestP2, XArrayTestP3, UUId::nil()}));
    EXPECT_EQ(xarray->index(XArrayTestP2), 1u);
    // index answers an unknown position with nullopt, where at and set throw, so it can be used to
    // probe.
    EXPECT_EQ(xarray->index(XArrayTestAbsent), std::nullopt);
    EXPECT_EQ(xarray->at(XArrayTestP2), nullptr);
    EXPECT_EQ(xarray->representation(), "[1, 3]");

    // With no id given, insert makes a valid one and returns it, which is the caller's way of
    // finding the new element again.
    const UUId fresh = xarray->insert(XArrayTestP1, int32Value(0));
    EXPECT_TRUE(fresh.isValid());
    EXPECT_EQ(xarray->index(fresh), 0u);
}

// append does not return the position it made but the end marker, so the result cannot be used to
// reach the new element.
TEST(ValueXArray, AppendAndExtendReturnTheEndMarker) {
    const auto xarray = ValueXArray::make(xarrayTestInt32Type());
    const auto one = int32Value(1);
    EXPECT_EQ(xarray->append(one), UUId::nil());
    ASSERT_EQ(xarray->positions().size(), 2u);
    // With one value and the marker in the list, the position just made is the first of the two.
    const UUId made = xarray->positions()[0];
    EXPECT_TRUE(made.isValid());
    // The stored value is the same object that was passed in, not a copy; extend below also shares
    // the elements of its vector.
    EXPECT_EQ(xarray->at(made), one);

    const auto vector = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    const auto two = int32Value(2);
    vector->append(two);
    vector->append(int32Value(3));
    EXPECT_EQ(xarray->extend(vector), UUId::nil());
    EXPECT_EQ(xarray->representation(), "[1, 2, 3]");
    // atIndex counts visible values from 0, so 1 is the first value taken from the vector.
    EXPECT_EQ(xarray->atIndex(1), two);
    EXPECT_EQ(xarray->positions().back(), UUId::nil());
}

// The errors name [insert] as their operation, although append or extend was called. Code that
// matches on the message has to expect that.
TEST(ValueXArray, AppendAndExtendCheckLikeInsertAndAddNothingOnFailure) {
    const auto xarray = xarrayTestThreeInt32s();
    EXPECT_ZORUN_ERROR(xarray->append(nullptr), XArrayTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [insert].");
    EXPECT_ZORUN_ERROR(xarray->append(stringValue("x")), XArrayTestComponent, "TypeErrors", 110,
                       "expected int32, got string [insert].");
    const auto strings = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    strings->append(stringValue("x"));
    EXPECT_ZORUN_ERROR(xarray->extend(strings), XArrayTestComponent, "TypeErrors", 110,
                       "expected int32, got string [insert].");
    EXPECT_ZORUN_ERROR(xarray->extend(nullptr), XArrayTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [insert].");
    // Still three values and the marker: none of the refused calls left a position behind.
    EXPECT_EQ(xarray->positions().size(), 4u);
}

// Several calls below break more than one rule at once, which fixes the order of the checks;
// changing that order changes which error a caller sees.
TEST(ValueXArray, PositionErrorsNameThePositionAndChangeNothing) {
    const auto xarray = xarrayTestThreeInt32s();
    const auto five = int32Value(5);
    // The nil id is taken from the start by the end marker, so it counts as a duplicate and a
    // second marker cannot be inserted.
    EXPECT_ZORUN_ERROR(xarray->insert(UUId::nil(), five, UUId::nil()), XArrayTestComponent, "ContainerErrors", 31,
                       "Position " + XArrayTestNilText + " is ready defined [insert].");
    // Both positions are wrong here, the first missing and the last already used. The duplicate is
    // reported first.
    EXPECT_ZORUN_ERROR(xarray->insert(XArrayTestAbsent, five, XArrayTestP1), XArrayTestComponent, "ContainerErrors", 31,
                       "Position {11111111-1111-4111-8111-111111111111} is ready defined [insert].");
    // Here the new id is free, so the missing target is what is left to report, and the error
    // names insertPosition even though insert was called.
    EXPECT_ZORUN_ERROR(xarray->insert(XArrayTestAbsent, five, UUId::create()), XArrayTestComponent, "ContainerErrors", 30,
                       "Position " + XArrayTestAbsentText + " not found [insertPosition].");
    EXPECT_ZORUN_ERROR(xarray->insert(XArrayTestP1, nullptr, XArrayTestAbsent), XArrayTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [insert].");
    EXPECT_ZORUN_ERROR(xarray->insert(XArrayTestP1, stringValue("x"), XArrayTestAbsent), XArrayTestComponent, "TypeErrors", 110,
                       "expected int32, got string [insert].");
    EXPECT_ZORUN_ERROR(xarray->insertPosition(XArrayTestAbsent, UUId::create()), XArrayTestComponent, "ContainerErrors", 30,
                       "Position " + XArrayTestAbsentText + " not found [insertPosition].");
    EXPECT_ZORUN_ERROR(xarray->insertPosition(XArrayTestP1, XArrayTestP2), XArrayTestComponent, "ContainerErrors", 31,
                       "Position {22222222-2222-4222-8222-222222222222} is ready defined [insertPosition].");
    EXPECT_ZORUN_ERROR(xarray->at(XArrayTestAbsent), XArrayTestComponent, "ContainerErrors", 30,
                       "Position " + XArrayTestAbsentText + " not found [at].");
    EXPECT_ZORUN_ERROR(xarray->set(XArrayTestAbsent, five), XArrayTestComponent, "ContainerErrors", 30,
                       "Position " + XArrayTestAbsentText + " not found [set].");
    // The value is checked before the position is looked up: null and the wrong type are reported
    // here and in the next call although the position is missing too.
    EXPECT_ZORUN_ERROR(xarray->set(XArrayTestAbsent, nullptr), XArrayTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [set].");
    EXPECT_ZORUN_ERROR(xarray->set(XArrayTestAbsent, stringValue("x")), XArrayTestComponent, "TypeErrors", 110,
                       "expected int32, got string [set].");
    EXPECT_ZORUN_ERROR(xarray->remove(XArrayTestAbsent), XArrayTestComponent, "ContainerErrors", 30,
                       "Position " + XArrayTestAbsentText + " not found [remove].");
    EXPECT_ZORUN_ERROR(xarray->disablePosition(XArrayTestAbsent), XArrayTestComponent, "ContainerErrors", 30,
                       "Position " + XArrayTestAbsentText + " not found [disablePosition].");
    // The end marker cannot be disabled. The error says it was not found, although hasPosition is
    // true for it.
    EXPECT_ZORUN_ERROR(xarray->disablePosition(UUId::nil()), XArrayTestComponent, "ContainerErrors", 30,
                       "Position " + XArrayTestNilText + " not found [disablePosition].");
    // The valid indexes are 0 to 2. For 3, atIndex throws and names [at] as the operation, while
    // position, on the next line, returns nullopt.
    EXPECT_ZORUN_ERROR(xarray->atIndex(3), XArrayTestComponent, "ContainerErrors", -2, "Index 3 is out of range [at].");
    EXPECT_EQ(xarray->position(3), std::nullopt);
    // Comparing with a fresh copy of the same content shows that none of the failed calls above
    // changed a position, a value or the disabled set.
    EXPECT_TRUE(xarray->equal(xarrayTestThreeInt32s()));
}

// remove takes away the value and keeps the position, so the place can be filled again later
// without disturbing the order.
TEST(ValueXArray, RemoveEmptiesThePositionInPlace) {
    const auto xarray = xarrayTestThreeInt32s();
    xarray->remove(XArrayTestP2);
    EXPECT_TRUE(xarray->hasPosition(XArrayTestP2));
    EXPECT_EQ(xarray->at(XArrayTestP2), nullptr);
    EXPECT_FALSE(xarray->isDisabled(XArrayTestP2));
    EXPECT_EQ(xarray->size(), 2u);
    // Visible indexes close up over the gap: index 1 meant P2 before the removal and means P3 now.
    EXPECT_EQ(xarray->position(1), XArrayTestP3);
    xarray->remove(XArrayTestP2);          // an empty position: nothing changes
    xarray->remove(UUId::nil());  // the end marker: nothing changes
    const auto nine = int32Value(9);
    // Filling the emptied position puts 9 back between 1 and 3, where a removed and newly appended
    // value would have ended up last.
    xarray->set(XArrayTestP2, nine);
    EXPECT_EQ(xarray->representation(), "[1, 9, 3]");
    EXPECT_EQ(xarray->atIndex(1), nine);
}

// at looks at the stored value whether or not the position is disabled; size, index access,
// search, items and texts skip disabled positions.
TEST(ValueXArray, DisabledPositionsHideTheValuesSetOnThem) {
    const auto xarray = xarrayTestThreeInt32s();
    xarray->disablePosition(XArrayTestP2);
    xarray->disablePosition(XArrayTestP2);  // already disabled: no error
    EXPECT_TRUE(xarray->isDisabled(XArrayTestP2));
    // Disabling also drops the value that stood there, which is why at gives null before anything
    // new is set.
    EXPECT_EQ(xarray->at(XArrayTestP2), nullptr);
    const auto hidden = int32Value(2);
    xarray->set(XArrayTestP2, hidden);
    // A disabled position still accepts a value and at returns it, but setting it does not enable
    // the position again: size stays at 2 below.
    EXPECT_EQ(xarray->at(XArrayTestP2), hidden);
    EXPECT_EQ(xarray->size(), 2u);
    EXPECT_EQ(xarray->position(1), XArrayTestP3);
    EXPECT_FALSE(xarray->contains(hidden));
    EXPECT_EQ(xarray->positionOf(hidden), std::nullopt);
    EXPECT_EQ(xarray->items().size(), 2u);
    EXPECT_EQ(xarray->values().size(), 2u);
    EXPECT_EQ(xarray->toVector()->representation(), "[1, 3]");
    EXPECT_EQ(xarray->representation(), "[1, 3]");

    // The whole content still holds the hidden value.
    const XArrayContent content = xarray->content();
    EXPECT_EQ(content.elements.at(XArrayTestP2), hidden);
    EXPECT_EQ(content.disabled, std::set<UUId>{XArrayTestP2});
    // The values and positions match those of the fresh xarray, but the disabled set does not, and
    // equality takes it into account.
    EXPECT_FALSE(xarray->equal(xarrayTestThreeInt32s()));
}

TEST(ValueXArray, AValueOnTheEndMarkerIsTheLastVisibleElement) {
    const auto xarray = xarrayTestThreeInt32s();
    // The marker can carry a value of its own, and it then counts as visible: the size goes from 3
    // to 4 without a new position.
    xarray->set(UUId::nil(), int32Value(4));
    EXPECT_EQ(xarray->size(), 4u);
    EXPECT_EQ(xarray->position(3), UUId::nil());
    EXPECT_EQ(xarray->representation(), "[1, 2, 3, 4]");
    // append still inserts before the marker, so 5 lands ahead of the 4 that stands on it. Once
    // the marker has a value, an appended element is not the last visible one.
    xarray->append(int32Value(5));
    EXPECT_EQ(xarray->representation(), "[1, 2, 3, 5, 4]");
}

// items pairs each visible value with its position, while toVector keeps just the values. Both
// follow the position list.
TEST(ValueXArray, ItemsAndSearchWalkTheVisibleElementsInListOrder) {
    const auto xarray = xarrayTestThreeInt32s();
    const auto items = xarray->items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].first, XArrayTestP2);
    EXPECT_EQ(items[1].second, xarray->at(XArrayTestP2));
    const auto vector = xarray->toVector();
    // The vector is a generic one and shares the value objects, as the pointer comparison of its
    // third element with P3 shows.
    EXPECT_FALSE(vector->isPackSized());
    EXPECT_EQ(vector->typeVector(), xarray->typeXArray()->elementsType());
    EXPECT_EQ(vector->at(2), xarray->at(XArrayTestP3));

    // P1 and P3 now both hold a 1. The search stops at the first match in list order and so
    // returns P1.
    xarray->set(XArrayTestP3, int32Value(1));
    EXPECT_TRUE(xarray->contains(int32Value(1)));
    EXPECT_EQ(xarray->positionOf(int32Value(1)), XArrayTestP1);
    EXPECT_FALSE(xarray->contains(int32Value(7)));
    EXPECT_EQ(xarray->positionOf(int32Value(7)), std::nullopt);
    // Both searches check their argument in the same way, so one loop covers them and the name
    // goes into the expected message. A value of the wrong type is an error, while a value of the
    // right type that is not there gives false or nullopt.
    for (const std::string operation : {"contains", "positionOf"}) {
        const auto call = [&](const std::shared_ptr<Value>& value) {
            if (operation == "contains") {
                xarray->contains(value);
            } else {
                xarray->positionOf(value);
            }
        };
        EXPECT_ZORUN_ERROR(call(nullptr), XArrayTestComponent, "ContainerErrors", 0,
                           "Unexpected null value [" + operation + "].");
        EXPECT_ZORUN_ERROR(call(stringValue("x")), XArrayTestComponent, "TypeErrors", 110,
                           "expected int32, got string [" + operation + "].");
    }
}

TEST(ValueXArray, TextsShowVisibleValuesAndPolymorphicOnesByDescription) {
    const auto xarray = xarrayTestThreeInt32s();
    EXPECT_EQ(xarray->description(), "[1, 2, 3]:xarray<int32>");

    // Elements of type any show their own type only in the description: the representation is
    // [Any(5)], and the description is [5:int32:any]:xarray<any>.
    const auto anys = ValueXArray::make(TypeXArray::make(TypeAny::instance()));
    const auto wrapped = ValueAny::make(int32Value(5));
    anys->append(wrapped);
    EXPECT_EQ(anys->representation(), "[" + wrapped->representation() + "]");
    EXPECT_EQ(anys->description(), "[" + wrapped->description() + "]:xarray<any>");

    // Uses a type from the Garden namespace, because the prefix in the description can be dropped
    // only for a type that has one.
    const auto pot = Testing::gardenStructure("Pot", {{"size", TypeInt32::instance(), nullptr}});
    const auto pots = ValueXArray::make(TypeXArray::make(pot));
    EXPECT_EQ(pots->description(), "[]:xarray<Garden::Pot>");
    EXPECT_EQ(pots->description(Testing::Garden), "[]:xarray<Pot>");
}

TEST(ValueXArray, HashIsThatOfTheVisibleValuesWhereverTheyStand) {
    const auto xarray = xarrayTestThreeInt32s();
    std::uint64_t h = 0;
    for (const std::int32_t number : {1, 2, 3}) {
        // The hash is a fold that starts at 0 and takes the values in order, which is also why an
        // empty xarray hashes to 0.
        h = hashCombine(h, int32Value(number)->hash());
    }
    EXPECT_EQ(xarray->hash(), h);
    // A vector of the visible values hashes the same, so positions leave no trace in the hash.
    EXPECT_EQ(xarray->hash(), xarray->toVector()->hash());

    // The same values at other positions, with an empty and a disabled one between.
    const auto other = ValueXArray::make(xarrayTestInt32Type());
    other->append(int32Value(1));
    other->insertPosition(UUId::nil(), XArrayTestAbsent);
    other->append(int32Value(8));
    // At this point the list is the position of 1, the empty one, the position of 8 and the
    // marker, so index 2 is the 8. Disabling it leaves 1, and with the next two appends 1, 2, 3.
    other->disablePosition(other->positions()[2]);
    other->append(int32Value(2));
    other->append(int32Value(3));
    // Equal hashes do not mean equal xarrays: the positions differ here, so a match on the hash
    // has to be confirmed with equal.
    EXPECT_FALSE(other->equal(xarray));
    EXPECT_EQ(other->hash(), xarray->hash());
}

// Unlike the hash, equal and compare take in positions, stored values and disabled positions. The
// results of compare are 0 for less, 1 for equal and 2 for greater.
TEST(ValueXArray, EqualityAndOrderSeeTheWholeContent) {
    const auto a = xarrayTestThreeInt32s();
    EXPECT_TRUE(a->equal(xarrayTestThreeInt32s()));
    EXPECT_EQ(a->compare(xarrayTestThreeInt32s()), 1);

    // Same lists, one value fewer: unequal, and the one with fewer entries is less.
    const auto fewer = xarrayTestThreeInt32s();
    // The position list is unchanged by the removal, so the comparison gets past it and is settled
    // by two entries against three.
    fewer->remove(XArrayTestP3);
    EXPECT_FALSE(a->equal(fewer));
    EXPECT_EQ(fewer->compare(a), 0);
    EXPECT_EQ(a->compare(fewer), 2);

    // Values decide after positions.
    const auto bigger = xarrayTestThreeInt32s();
    // Positions and the number of entries agree, so the values at P2 decide: 2 is less than 7.
    bigger->set(XArrayTestP2, int32Value(7));
    EXPECT_EQ(a->compare(bigger), 0);

    // Position lists: the first differing position decides; a prefix comes first.
    const auto shorter = ValueXArray::make(xarrayTestInt32Type());
    shorter->insert(UUId::nil(), int32Value(1), XArrayTestP3);
    EXPECT_EQ(shorter->compare(a), 2);  // XArrayTestP3 against XArrayTestP1, although it is shorter
    const auto prefix = xarrayTestThreeInt32s();
    XArrayContent content = prefix->content();
    // Taking the end marker off leaves three positions that match the first three of a. This list
    // can be made only through assign, since the other operations used here keep the marker.
    content.positions.pop_back();
    prefix->assign(std::move(content));
    EXPECT_EQ(prefix->compare(a), 0);
    EXPECT_FALSE(prefix->equal(a));

    // Disabled sets compare after the lists.
    const auto disabled = xarrayTestThreeInt32s();
    disabled->disablePosition(XArrayTestP3);
    // Disabling dropped the value, so it is set again. The entries then match those of a, and the
    // disabled set is the one thing left to differ.
    disabled->set(XArrayTestP3, int32Value(3));
    EXPECT_FALSE(disabled->equal(a));
    EXPECT_EQ(a->compare(disabled), 0);

    // Another element type orders by the type; another code by code (xarray is 24).
    const auto strings = ValueXArray::make(TypeXArray::make(TypeString::instance()));
    // Both xarrays are empty, so any difference between them comes from the element type alone.
    const auto ints = ValueXArray::make(xarrayTestInt32Type());
    EXPECT_FALSE(ints->equal(strings));
    EXPECT_EQ(ints->compare(strings),
              xarrayTestInt32Type()->runtimeId().compare(strings->typeXArray()->runtimeId()));
    // 24 is above the int32 code 8, so the result is greater; on the next line it is below the any
    // code 25, so the result is less.
    EXPECT_EQ(ints->compare(int32Value(1)), 2);
    EXPECT_EQ(ints->compare(ValueAny::make(nullptr)), 0);
    EXPECT_ZORUN_ERROR(ints->equal(nullptr), XArrayTestComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(ints->compare(nullptr), XArrayTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [compare].");
}

// A vector is used as the element because it can be changed after the copy, which shows whether
// the two xarrays share it.
TEST(ValueXArray, CopyIsDeepWhileContentSharesTheValues) {
    const auto vectorType = TypeVector::make(TypeInt32::instance());
    const auto xarray = ValueXArray::make(TypeXArray::make(vectorType));
    const auto numbers = ValueVector::make(vectorType, false, nullptr);
    xarray->insert(UUId::nil(), numbers, XArrayTestP1);
    xarray->insertPosition(UUId::nil(), XArrayTestP2);
    // Leaves a position that is both empty and disabled, so the copy has to carry over the list
    // and the disabled set as well as the values.
    xarray->disablePosition(XArrayTestP2);

    // content duplicates no values: the record holds the same vector object as the xarray, so
    // changing it through the record changes the xarray too.
    EXPECT_EQ(xarray->content().elements.at(XArrayTestP1), numbers);

    const auto copied = xarray->copy();
    EXPECT_TRUE(copied->equal(xarray));
    EXPECT_EQ(copied->typeXArray(), xarray->typeXArray());
    EXPECT_EQ(copied->positions(), xarray->positions());
    EXPECT_TRUE(copied->isDisabled(XArrayTestP2));
    // The append goes to the copy's own vector. The original stays empty, and the two xarrays stop
    // being equal.
    ValueVector::cast(copied->at(XArrayTestP1))->append(int32Value(1));
    EXPECT_TRUE(numbers->empty());
    EXPECT_FALSE(copied->equal(xarray));
}

// assign replaces the whole content and merges nothing: afterwards P1 is unknown and the 6 at P3
// is the sole visible value.
TEST(ValueXArray, AssignTakesTheRecordAsItComes) {
    const auto xarray = xarrayTestThreeInt32s();
    XArrayContent content;
    // The record has to bring its own end marker at the back of the list, since assign adds none.
    content.positions = {XArrayTestP3, UUId::nil()};
    content.elements.emplace(XArrayTestP3, int32Value(6));
    xarray->assign(std::move(content));
    EXPECT_EQ(xarray->positions(), (std::vector<UUId>{XArrayTestP3, UUId::nil()}));
    EXPECT_EQ(xarray->representation(), "[6]");
    EXPECT_FALSE(xarray->hasPosition(XArrayTestP1));
}

TEST(ValueXArray, CastAndCheckType) {
    const auto xarray = xarrayTestThreeInt32s();
    // A successful cast returns the same object, so changes made through the result reach the
    // original.
    EXPECT_EQ(ValueXArray::cast(xarray), xarray);
    EXPECT_ZORUN_ERROR(ValueXArray::cast(int32Value(1)), XArrayTestComponent, "TypeErrors", 110,
                       "expected xarray, got int32 [cast].");
    // Passes by not throwing. The type is made anew here and need not be the object the xarray was
    // built with.
    xarray->checkType("Zorun.Caller", "assign", xarrayTestInt32Type().get());
    // The error names the caller's component and operation. The element types agree, yet
    // vector<int32> and xarray<int32> remain different types.
    EXPECT_ZORUN_ERROR(xarray->checkType("Zorun.Caller", "assign", TypeVector::make(TypeInt32::instance()).get()),
                       "Zorun.Caller", "TypeErrors", 110, "expected vector<int32>, got xarray<int32> [assign].");
}

}  // namespace
}  // namespace Zorun
