// Map values: entries in ascending key order, the preamble of every key operation
// (null key, null value, key type, value type), the missing-key and empty-map errors,
// which key and value objects each operation stores or hands out, the updates, the
// views, texts, hash and order.

#include "../types/TestErrors.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace Zorun::ValueMapTests {
namespace {

// Checks the map through its objects as much as through its texts, since equal content does not
// show whether a key or value was copied or shared. Numbers serve for order, errors and texts;
// vectors serve where a change made through one pointer must or must not appear in the map. The
// helpers build maps through set, so most tests rest on its checks and its ordering. Pointer
// comparisons then tell which object is stored or handed out, and a text comparison after failed
// calls shows that nothing was changed.
const std::string MapComponent = "Zorun.ValueMap";

// Returns the base pointer, the form in which the map takes its keys and values, so results can be
// passed on without a conversion.
std::shared_ptr<Value> i32(std::int32_t number) { return ValueInt32::make(number); }
std::shared_ptr<Value> i64(std::int64_t number) { return ValueInt64::make(number); }

// A map<int32, int64> of the pairs.
std::shared_ptr<ValueMap> numberMap(const std::vector<std::pair<std::int32_t, std::int64_t>>& pairs = {}) {
    const auto map = ValueMap::make(TypeMap::make(TypeInt32::instance(), TypeInt64::instance()));
    // The pairs go in through set in the given order, so the tests can hand them over unsorted; a
    // repeated key would keep the last value.
    for (const auto& [key, value] : pairs) {
        map->set(i32(key), i64(value));
    }
    return map;
}

// Called separately for map types and for vectors, so the vector tests rely on the types from two
// calls being accepted as the same.
std::shared_ptr<TypeVector> int32VectorType() { return TypeVector::make(TypeInt32::instance()); }

// A vector can be changed after it was stored, which makes copying and sharing visible where an
// int32 would not.
std::shared_ptr<ValueVector> int32Vector(const std::vector<std::int32_t>& numbers) {
    const auto vector = ValueVector::make(int32VectorType(), false, nullptr);
    for (const std::int32_t number : numbers) {
        vector->append(i32(number));
    }
    return vector;
}

TEST(ValueMap, EmptyMapPrintsBracesAndRefusesMemberAccess) {
    const auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeInt32::instance()));
    EXPECT_EQ(map->representation(), "{}");
    EXPECT_EQ(map->description(), "{}:map<string, int32>");
    // With no entries to fold in, the hash stays at its start value 0.
    EXPECT_EQ(map->hash(), 0u);
    const auto key = ValueString::make("k");
    EXPECT_ZORUN_ERROR(map->pop(key), MapComponent, "ContainerErrors", -2, "container is empty [pop].");
    // The empty check comes before the null check in pop, so a null key reports an empty container
    // here. On a filled map the same call reports the null value.
    EXPECT_ZORUN_ERROR(map->pop(nullptr), MapComponent, "ContainerErrors", -2, "container is empty [pop].");
    const auto fallback = ValueInt32::make(4);
    // With a default there is no empty error: the default comes back as the same object, and an
    // explicit nullptr counts as a default too.
    EXPECT_EQ(map->pop(key, fallback), fallback);
    EXPECT_EQ(map->pop(key, nullptr), nullptr);
    EXPECT_ZORUN_ERROR(map->popItem(), MapComponent, "ContainerErrors", -2, "container is empty [popItem].");
    EXPECT_ZORUN_ERROR(map->min(), MapComponent, "ContainerErrors", -2, "container is empty [min].");
    EXPECT_ZORUN_ERROR(map->max(), MapComponent, "ContainerErrors", -2, "container is empty [max].");
    // The name in brackets is just the argument, so callers can report their own operation.
    EXPECT_ZORUN_ERROR(map->checkNotEmpty("first"), MapComponent, "ContainerErrors", -2, "container is empty [first].");
}

TEST(ValueMap, EntriesStayInAscendingKeyOrder) {
    const auto map = numberMap({{3, 30}, {1, 10}, {2, 20}});
    EXPECT_EQ(map->size(), 3u);
    EXPECT_EQ(map->representation(), "{1: 10, 2: 20, 3: 30}");
    EXPECT_EQ(map->description(), "{1: 10, 2: 20, 3: 30}:map<int32, int64>");
    EXPECT_EQ(ValueInt64::cast(map->at(i32(2)))->value(), 20);
    EXPECT_TRUE(map->contains(i32(3)));
    EXPECT_FALSE(map->contains(i32(4)));
    EXPECT_EQ(ValueInt32::cast(map->min())->value(), 1);
    EXPECT_EQ(ValueInt32::cast(map->max())->value(), 3);
    // Starting at 0 works because the keys are positive. The strict comparison would also catch a
    // key listed twice.
    std::int32_t previous = 0;
    for (const auto& [key, value] : map->entries()) {
        EXPECT_GT(ValueInt32::cast(key)->value(), previous);
        previous = ValueInt32::cast(key)->value();
    }
}

// Keys of a real type: the two zeros are one key (the stored one stays), NaN is one key
// before every number; a copy and an update keep that order.
TEST(ValueMap, RealKeysKeepTheOrderOfCompare) {
    // Five calls leave three entries: -0.0 replaces the 1 stored under 0.0 by 2, and the second
    // NaN replaces 3 by 5. The sign of a NaN makes no difference. Plain operator< could not do
    // this, since NaN is neither less than nor greater than a number.
    const auto map = ValueMap::make(TypeMap::make(TypeDouble::instance(), TypeInt32::instance()));
    map->set(ValueDouble::make(0.0), i32(1));
    map->set(ValueDouble::make(-0.0), i32(2));
    map->set(ValueDouble::make(std::numeric_limits<double>::quiet_NaN()), i32(3));
    map->set(ValueDouble::make(-std::numeric_limits<double>::infinity()), i32(4));
    map->set(ValueDouble::make(-std::numeric_limits<double>::quiet_NaN()), i32(5));
    EXPECT_EQ(map->representation(), "{nan: 5, -inf: 4, 0.0: 2}");
    const auto copy = map->copy();
    // The new key must land between -inf and 0.0, which shows that the copy orders its keys in the
    // same way as the original.
    copy->set(ValueDouble::make(-1.0), i32(6));
    EXPECT_EQ(copy->representation(), "{nan: 5, -inf: 4, -1.0: 6, 0.0: 2}");
    map->update(copy);
    EXPECT_EQ(map->representation(), copy->representation());
    // Lookup with the other zero finds the entry stored under 0.0.
    EXPECT_EQ(ValueInt32::cast(map->at(ValueDouble::make(-0.0)))->value(), 2);
}

TEST(ValueMap, MissingKeysRaiseTheKeyError) {
    // One entry is needed: on an empty map pop would answer -2 for an empty container instead of
    // -1 for a missing key.
    const auto map = numberMap({{1, 10}});
    EXPECT_ZORUN_ERROR(map->at(i32(7)), MapComponent, "ContainerErrors", -1, "Key 7 not found [at].");
    EXPECT_ZORUN_ERROR(map->remove(i32(7)), MapComponent, "ContainerErrors", -1, "Key 7 not found [remove].");
    EXPECT_ZORUN_ERROR(map->pop(i32(7)), MapComponent, "ContainerErrors", -1, "Key 7 not found [pop].");
    EXPECT_ZORUN_ERROR(map->entry(i32(7)), MapComponent, "ContainerErrors", -1, "Key 7 not found [entry].");
    // Unlike remove, discard accepts a missing key silently, and get answers nullptr instead of an
    // error.
    map->discard(i32(7));
    EXPECT_EQ(map->get(i32(7)), nullptr);
    EXPECT_EQ(map->representation(), "{1: 10}");
}

TEST(ValueMap, EveryKeyOperationChecksNullThenTheKeyType) {
    // The map holds an entry so that pop gets past its empty check and reaches the checks of the
    // key.
    const auto map = numberMap({{1, 10}});
    const auto text = ValueString::make("k");
    using KeyCall = std::function<void(const std::shared_ptr<Value>&)>;
    // Each row pairs the name expected in the error message with the call. Both forms of pop
    // report the same name, so it appears twice. A new key operation belongs in this table. The
    // lambdas refer to the local map and must not outlive the test.
    const std::vector<std::pair<std::string, KeyCall>> calls = {
        {"at", [&](const auto& k) { map->at(k); }},
        {"get", [&](const auto& k) { map->get(k); }},
        {"contains", [&](const auto& k) { map->contains(k); }},
        {"set", [&](const auto& k) { map->set(k, i64(1)); }},
        {"setDefault", [&](const auto& k) { map->setDefault(k, i64(1)); }},
        {"remove", [&](const auto& k) { map->remove(k); }},
        {"discard", [&](const auto& k) { map->discard(k); }},
        {"pop", [&](const auto& k) { map->pop(k); }},
        {"pop", [&](const auto& k) { map->pop(k, nullptr); }},
        {"entry", [&](const auto& k) { map->entry(k); }},
    };
    for (const auto& [context, call] : calls) {
        EXPECT_ZORUN_ERROR(call(nullptr), MapComponent, "ContainerErrors", 0,
                           "Unexpected null value [" + context + "].");
        EXPECT_ZORUN_ERROR(call(text), MapComponent, "TypeErrors", 110,
                           "expected int32, got string [" + context + "].");
    }
    // A null value comes before the key's type; the key's type before the value's.
    EXPECT_ZORUN_ERROR(map->set(text, nullptr), MapComponent, "ContainerErrors", 0, "Unexpected null value [set].");
    // Key and value are both wrong here, and the message expects int32, the key's type, which
    // proves that the key is checked first.
    EXPECT_ZORUN_ERROR(map->set(text, text), MapComponent, "TypeErrors", 110, "expected int32, got string [set].");
    EXPECT_ZORUN_ERROR(map->set(i32(2), text), MapComponent, "TypeErrors", 110, "expected int64, got string [set].");
    // The key 2 is missing, so an unchecked value would be inserted.
    EXPECT_ZORUN_ERROR(map->setDefault(i32(2), nullptr), MapComponent, "ContainerErrors", 0,
                       "Unexpected null value [setDefault].");
    EXPECT_ZORUN_ERROR(map->setDefault(i32(2), text), MapComponent, "TypeErrors", 110,
                       "expected int64, got string [setDefault].");
    // The calls that failed in set and setDefault left no entry behind, so the checks come before
    // the change.
    EXPECT_EQ(map->representation(), "{1: 10}");
}

TEST(ValueMap, SetKeepsTheStoredKeyAndCopiesANewOne) {
    const auto map = numberMap();
    const auto key = i32(5);
    map->set(key, i64(1));
    // min hands out the stored key itself, which gives the test a pointer to compare after the
    // second set.
    const auto stored = map->min();
    const auto value = i64(2);
    map->set(i32(5), value);  // an equal key, another object
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(map->min(), stored);
    // The stored value is now the object from the second call, while the stored key is still the
    // one from the first.
    EXPECT_EQ(map->at(key), value);

    // With mutable keys and values: the key is copied in, the value is shared.
    const auto vectors = ValueMap::make(TypeMap::make(int32VectorType(), int32VectorType()));
    const auto callerKey = int32Vector({1});
    const auto callerValue = int32Vector({2});
    vectors->set(callerKey, callerValue);
    // If the map shared this key, the append would change a key in place and could break the sort
    // order. The stored key still has one element, and the lookup with {1} below still finds it.
    callerKey->append(i32(9));
    EXPECT_EQ(ValueVector::cast(vectors->min())->size(), 1u);
    EXPECT_EQ(vectors->at(int32Vector({1})), callerValue);
    // The stored value grows from one element to two through the caller's pointer, because set
    // does not copy values.
    callerValue->append(i32(3));
    EXPECT_EQ(ValueVector::cast(vectors->at(int32Vector({1})))->size(), 2u);
}

TEST(ValueMap, GetChecksItsDefaultAndPopDoesNot) {
    const auto map = numberMap({{1, 10}});
    const auto fallback = i64(99);
    EXPECT_EQ(map->get(i32(2), fallback), fallback);
    EXPECT_EQ(ValueInt64::cast(map->get(i32(1), fallback))->value(), 10);
    // The key 1 is present and the default would not be needed, yet its type is checked all the
    // same.
    EXPECT_ZORUN_ERROR(map->get(i32(1), i32(0)), MapComponent, "TypeErrors", 110, "expected int64, got int32 [get].");
    const auto wrongDefault = ValueString::make("none");
    // pop hands back a default of a foreign type unchanged; it does not enter the map, so its type
    // does no harm to the entries.
    EXPECT_EQ(map->pop(i32(2), wrongDefault), wrongDefault);
    // The key is present, so the stored value is returned and the entry removed, and the default
    // is ignored.
    EXPECT_EQ(ValueInt64::cast(map->pop(i32(1), wrongDefault))->value(), 10);
    EXPECT_TRUE(map->empty());
}

TEST(ValueMap, SetDefaultInsertsOnlyAMissingKey) {
    const auto map = numberMap({{1, 10}});
    const auto stored = map->at(i32(1));
    // The present key wins: the stored object comes back and the given 5 is dropped.
    EXPECT_EQ(map->setDefault(i32(1), i64(5)), stored);
    EXPECT_EQ(map->at(i32(1)), stored);
    const auto given = i64(20);
    // For a missing key the given object is stored as it is and also returned, so the caller and
    // the map share it.
    EXPECT_EQ(map->setDefault(i32(2), given), given);
    EXPECT_EQ(map->at(i32(2)), given);
}

TEST(ValueMap, PopRemoveAndPopItemEraseEntries) {
    const auto map = numberMap({{1, 10}, {2, 20}, {3, 30}});
    const auto smallestValue = map->at(i32(1));
    // popItem takes the entry with the smallest key, here 1, so the value was fetched beforehand
    // to compare the objects.
    const auto item = map->popItem();
    EXPECT_EQ(item->typeTuple(), map->typeMap()->itemType());
    EXPECT_EQ(ValueInt32::cast(item->at(0))->value(), 1);
    EXPECT_EQ(item->at(1), smallestValue);
    // The remaining keys 2 and 3 go by pop and remove, one each, so the map ends up empty only if
    // each call erased its own entry.
    EXPECT_EQ(ValueInt64::cast(map->pop(i32(3)))->value(), 30);
    map->remove(i32(2));
    EXPECT_TRUE(map->empty());
}

TEST(ValueMap, EntryAndItemsCopyTheKeyAndShareTheValue) {
    const auto map = ValueMap::make(TypeMap::make(int32VectorType(), int32VectorType()));
    map->set(int32Vector({1}), int32Vector({2}));
    const auto storedKey = map->min();
    const auto storedValue = map->at(storedKey);

    // The lookup uses another vector with equal content, so the tuple could hold the caller's key
    // or the stored one; the checks below show that it is not the stored one.
    const auto entry = map->entry(int32Vector({1}));
    EXPECT_EQ(entry->typeTuple(), map->typeMap()->itemType());
    EXPECT_NE(entry->at(0), storedKey);
    EXPECT_TRUE(entry->at(0)->equal(storedKey));
    EXPECT_EQ(entry->at(1), storedValue);
    // entry only reads, unlike popItem, which returns the same kind of tuple but erases the entry.
    EXPECT_EQ(map->size(), 1u);

    const auto items = map->items();
    // The views carry the very type objects that the map type holds, so pointer equality is enough
    // here.
    EXPECT_EQ(items->typeVector(), map->typeMap()->itemsType());
    ASSERT_EQ(items->size(), 1u);
    const auto item = ValueTuple::cast(items->at(0));
    EXPECT_NE(item->at(0), storedKey);
    EXPECT_EQ(item->at(1), storedValue);

    const auto keys = map->keys();
    EXPECT_EQ(keys->typeSet(), map->typeMap()->keysType());
    ASSERT_EQ(keys->size(), 1u);
    // A caller who changes a vector taken from keys() does not reach the key in the map and cannot
    // upset its order.
    EXPECT_NE(keys->at(0), storedKey);
    EXPECT_TRUE(keys->at(0)->equal(storedKey));

    const auto values = map->values();
    EXPECT_EQ(values->typeVector(), map->typeMap()->valuesType());
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->at(0), storedValue);
}

TEST(ValueMap, ViewsListEveryEntryInKeyOrder) {
    // The pairs go in as 2, 1, so the expected order 1, 2 cannot come from insertion.
    const auto map = numberMap({{2, 20}, {1, 10}});
    EXPECT_EQ(map->keys()->representation(), "{1, 2}");
    const auto values = map->values();
    ASSERT_EQ(values->size(), 2u);
    EXPECT_EQ(ValueInt64::cast(values->at(0))->value(), 10);
    EXPECT_EQ(ValueInt64::cast(values->at(1))->value(), 20);
    const auto items = map->items();
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ(ValueInt32::cast(ValueTuple::cast(items->at(1))->at(0))->value(), 2);
}

TEST(ValueMap, SetItemTakesTheTuplesTwoMembers) {
    const auto map = numberMap();
    map->setItem(ValueTuple::make(map->typeMap()->itemType(), {i32(4), i64(40)}));
    EXPECT_EQ(map->representation(), "{4: 40}");
    // setItem has no length check of its own: reading the missing second member fails inside the
    // tuple, so the error names Zorun.ValueTuple and [at].
    EXPECT_ZORUN_ERROR(map->setItem(ValueTuple::make({i32(5)})), "Zorun.ValueTuple", "ContainerErrors", -2,
                       "Index 1 is out of range [at].");
    // The tuple's own type is not what gets refused. The error names the int32 member and [set],
    // since setItem passes both members on to set.
    EXPECT_ZORUN_ERROR(map->setItem(ValueTuple::make({i32(5), i32(6)})), MapComponent, "TypeErrors", 110,
                       "expected int64, got int32 [set].");
    EXPECT_ZORUN_ERROR(map->setItem(nullptr), MapComponent, "ContainerErrors", 0, "Unexpected null value [setItem].");
    // None of the three failed calls stored the key 5.
    EXPECT_EQ(map->representation(), "{4: 40}");
}

TEST(ValueMap, UpdateSharesTheOtherMapsObjects) {
    const auto map = numberMap({{1, 10}, {2, 20}});
    // The key 1 is absent from the other map, so its key object has to survive the update.
    const auto storedOne = map->min();
    const auto other = numberMap({{2, 21}, {3, 31}});
    map->update(other);
    EXPECT_EQ(map->representation(), "{1: 10, 2: 21, 3: 31}");
    EXPECT_EQ(map->min(), storedOne);
    EXPECT_EQ(map->max(), other->max());  // a new key: the other's key object
    // Values are taken over by pointer for replaced and new entries alike, so a later change to a
    // mutable value would show in both maps.
    EXPECT_EQ(map->at(i32(2)), other->at(i32(2)));
    EXPECT_EQ(map->at(i32(3)), other->at(i32(3)));
    EXPECT_NE(map->entries().find(i32(2))->first, other->entries().find(i32(2))->first);  // the stored key stays

    // Updating a map from itself writes to the entries being read, and must leave them as they
    // were.
    map->update(map);
    EXPECT_EQ(map->representation(), "{1: 10, 2: 21, 3: 31}");
}

TEST(ValueMap, UpdateKeysNeverAddsEntries) {
    const auto map = numberMap({{1, 10}, {2, 20}});
    const auto other = numberMap({{2, 22}, {5, 55}});
    // Key 2 is in both maps and takes 22, key 1 keeps its value, and key 5 is passed over.
    map->updateKeys(other);
    EXPECT_EQ(map->representation(), "{1: 10, 2: 22}");
    EXPECT_EQ(map->at(i32(2)), other->at(i32(2)));
    map->updateKeys(map);
    EXPECT_EQ(map->representation(), "{1: 10, 2: 22}");
}

TEST(ValueMap, UpdatesAndDiscardKeysCheckNullThenTheType) {
    const auto map = numberMap({{1, 10}});
    // This map is empty, so the type error below cannot come from an entry; the map types are
    // compared before anything is copied.
    const auto otherType = ValueMap::make(TypeMap::make(TypeInt32::instance(), TypeInt32::instance()));
    EXPECT_ZORUN_ERROR(map->update(nullptr), MapComponent, "ContainerErrors", 0, "Unexpected null value [update].");
    EXPECT_ZORUN_ERROR(map->update(otherType), MapComponent, "TypeErrors", 110,
                       "expected map<int32, int64>, got map<int32, int32> [update].");
    EXPECT_ZORUN_ERROR(map->updateKeys(nullptr), MapComponent, "ContainerErrors", 0,
                       "Unexpected null value [updateKeys].");
    EXPECT_ZORUN_ERROR(map->updateKeys(otherType), MapComponent, "TypeErrors", 110,
                       "expected map<int32, int64>, got map<int32, int32> [updateKeys].");
    EXPECT_ZORUN_ERROR(map->discardKeys(nullptr), MapComponent, "ContainerErrors", 0,
                       "Unexpected null value [discardKeys].");
    // The set is empty as well, so its element type is checked and not the members. The message
    // therefore names int32 and int64 rather than the set types.
    EXPECT_ZORUN_ERROR(map->discardKeys(ValueSet::make(TypeSet::make(TypeInt64::instance()))), MapComponent,
                       "TypeErrors", 110, "expected int32, got int64 [discardKeys].");
    EXPECT_EQ(map->representation(), "{1: 10}");
}

TEST(ValueMap, DiscardKeysErasesThePresentKeysOfTheSet) {
    const auto map = numberMap({{1, 10}, {2, 20}, {3, 30}});
    // An empty set of the right type is valid and erases nothing.
    map->discardKeys(ValueSet::make(map->typeMap()->keysType()));
    EXPECT_EQ(map->size(), 3u);
    const auto some = ValueSet::make(map->typeMap()->keysType());
    some->add(i32(2));
    // The key 7 is not in the map and is ignored, as with discard.
    some->add(i32(7));
    map->discardKeys(some);
    EXPECT_EQ(map->representation(), "{1: 10, 3: 30}");
    // The set comes from the map itself, so each key in it is present and the map ends up empty.
    map->discardKeys(map->keys());
    EXPECT_TRUE(map->empty());
}

TEST(ValueMap, CopySharesTheKeysAndCopiesTheValues) {
    const auto map = ValueMap::make(TypeMap::make(TypeInt32::instance(), int32VectorType()));
    // The vector value makes the depth of the copy visible, while the int32 key is enough to
    // compare pointers.
    map->set(i32(1), int32Vector({5}));
    const auto copied = map->copy();
    EXPECT_NE(copied, map);
    EXPECT_EQ(copied->typeMap(), map->typeMap());
    EXPECT_TRUE(copied->equal(map));
    EXPECT_EQ(copied->compare(map), 1);
    EXPECT_EQ(copied->hash(), map->hash());
    EXPECT_EQ(copied->min(), map->min());
    EXPECT_NE(copied->at(i32(1)), map->at(i32(1)));

    // Appending to the copied vector must leave the original at one element; with a shared value
    // it would have two.
    ValueVector::cast(copied->at(i32(1)))->append(i32(6));
    copied->set(i32(2), int32Vector({}));
    EXPECT_EQ(map->size(), 1u);
    EXPECT_EQ(ValueVector::cast(map->at(i32(1)))->size(), 1u);
    EXPECT_FALSE(copied->equal(map));
}

TEST(ValueMap, OrderTakesTheTypeThenTheSizeThenTheEntries) {
    // The size decides before the content: one entry comes before two although its key 9 is larger
    // than both keys.
    EXPECT_EQ(numberMap({{9, 9}})->compare(numberMap({{1, 1}, {2, 2}})), 0);
    EXPECT_EQ(numberMap({{1, 1}, {2, 2}})->compare(numberMap({{9, 9}})), 2);
    // The first entry decides, 5 against 6, although the second would give the opposite answer, 2
    // against 0.
    EXPECT_EQ(numberMap({{1, 5}, {2, 2}})->compare(numberMap({{1, 6}, {2, 0}})), 0);
    // Within an entry the key comes before the value: 1 against 2 decides, although 5 is larger
    // than 0.
    EXPECT_EQ(numberMap({{1, 5}})->compare(numberMap({{2, 0}})), 0);
    EXPECT_EQ(numberMap({{1, 5}})->compare(numberMap({{1, 5}})), 1);
    EXPECT_TRUE(numberMap({{1, 5}})->equal(numberMap({{1, 5}})));
    EXPECT_FALSE(numberMap({{1, 5}})->equal(numberMap({{1, 6}})));
    EXPECT_FALSE(numberMap({{1, 5}})->equal(numberMap({{2, 5}})));

    const auto a = numberMap();
    // Both maps are empty and differ only in the value type, so nothing but the type can make them
    // unequal.
    const auto b = ValueMap::make(TypeMap::make(TypeInt32::instance(), TypeInt32::instance()));
    EXPECT_FALSE(a->equal(b));
    // The expected order is computed from the runtime ids, so the test does not fix which type
    // comes first, only that the answer is not 1.
    EXPECT_EQ(a->compare(b), a->typeMap()->runtimeId().compare(b->typeMap()->runtimeId()));
    EXPECT_NE(a->compare(b), 1);

    EXPECT_EQ(a->compare(ValueInt32::make(0)), 2);
    EXPECT_FALSE(a->equal(ValueInt32::make(0)));
    EXPECT_ZORUN_ERROR(a->equal(nullptr), MapComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(a->compare(nullptr), MapComponent, "ContainerErrors", 0, "Unexpected null value [compare].");
}

TEST(ValueMap, HashFoldsKeysAndValuesInOrder) {
    // Key hash 1 then value hash 2, folded from 0.
    EXPECT_EQ(numberMap({{1, 2}})->hash(), 0xcd94bf3ecef65c8aull);
    // Insertion order does not reach the hash, because the fold runs over the sorted entries.
    // Equal maps need this to get equal hashes.
    EXPECT_EQ(numberMap({{2, 20}, {1, 10}})->hash(), numberMap({{1, 10}, {2, 20}})->hash());
}

TEST(ValueMap, PolymorphicValuesPrintByTheirDescription) {
    const auto map = ValueMap::make(TypeMap::make(TypeString::instance(), TypeAny::instance()));
    // The expected texts are built from the key's own representation, so this test does not depend
    // on how strings are written.
    const auto key = ValueString::make("a");
    map->set(key, ValueAny::make(nullptr));
    EXPECT_EQ(map->representation(), "{" + key->representation() + ": nil}");
    // The value type any does not tell what is inside, so the value adds its own :any suffix,
    // which int64 values in a map<int32, int64> do not.
    EXPECT_EQ(map->description(), "{" + key->representation() + ": nil:any}:map<string, any>");
    EXPECT_EQ(map->description(NameSpace()), "{" + key->representation() + ": nil:any}:map<string, any>");
}

TEST(ValueMap, CastAndTypeCheck) {
    const auto map = numberMap();
    EXPECT_ZORUN_ERROR(ValueMap::cast(std::shared_ptr<Value>(ValueInt32::make(1))), MapComponent, "TypeErrors", 110,
                       "expected map, got int32 [cast].");
    const std::shared_ptr<const Value> constant = ValueInt32::make(1);
    EXPECT_ZORUN_ERROR(ValueMap::cast(constant), MapComponent, "TypeErrors", 110, "expected map, got int32 [cast].");
    const std::shared_ptr<Value> asValue = map;
    EXPECT_EQ(ValueMap::cast(asValue), map);
    // The temporary type lives until the end of the full expression, so the raw pointer stays
    // valid during the call. The matching type must pass without an error.
    map->checkType("Zorun.Caller", "op", TypeMap::make(TypeInt32::instance(), TypeInt64::instance()).get());
    EXPECT_ZORUN_ERROR(
        map->checkType("Zorun.Caller", "op", TypeMap::make(TypeInt32::instance(), TypeInt32::instance()).get()),
        "Zorun.Caller", "TypeErrors", 110, "expected map<int32, int32>, got map<int32, int64> [op].");
}

}  // namespace
}  // namespace Zorun::ValueMapTests
