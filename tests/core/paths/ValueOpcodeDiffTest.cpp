// The opcodes generated from a document difference: their kinds, paths and values for
// a table of document pairs, and the property that replaying them on the first
// document gives the second, for the table and for random documents of a fixed schema.

#include "OpcodeTestValues.h"
#include "core/paths/Zorun_ValueProcessor.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <random>

namespace Zorun::Testing {
namespace {

// Checks the opcodes made from a difference in two ways. Some tests pin the exact kinds, paths and
// values for chosen pairs; others only replay the opcodes and require the new value, which catches
// a lost change however the difference was split. The fixture's diff wraps the call with one fixed
// key, docWith makes documents that depart from the default in one field, and replaysTo runs the
// full cycle. RandomDocs feeds that cycle with whole documents, bare maps and bare sets.
class ValueOpcodeDiffTest : public ::testing::Test {
protected:
    // Without the last argument nested structures are not split, so a test that wants .where.x
    // rather than .where must pass true.
    ValueOpcodes diff(const std::shared_ptr<Value>& document, const std::shared_ptr<Value>& value,
                      bool recursive = false) const {
        return ValueOpcode::diff(key, document, value, recursive);
    }

    // Replays the opcodes of the difference on a copy of the document and checks that
    // it becomes the value; the document itself is left as it was.
    ::testing::AssertionResult replaysTo(const std::shared_ptr<Value>& document, const std::shared_ptr<Value>& value,
                                         bool recursive) const {
        // A deep copy is needed: a second pointer to the same document would change along with it,
        // and the check below would always pass.
        const auto before = Value::copy(document);
        const ValueOpcodes opcodes = diff(document, value, recursive);
        if (!document->equal(before)) {
            return ::testing::AssertionFailure() << "diff changed the document";
        }
        // Replays on an equal but separate object, so the opcodes must work by path and value and
        // cannot rely on the document they were made from.
        std::shared_ptr<Value> replayed = Value::copy(document);
        ValueProcessor::process(false, true, opcodes, replayed);
        // The result is read from replayed, so it counts whether process changed the object or put
        // a new one in the variable, as a whole replacement may need.
        return sameValue(value, replayed);
    }

    // The other fields keep their defaults, so two documents made for the same field can differ
    // only there.
    std::shared_ptr<ValueStructure> docWith(const std::string& field, const std::shared_ptr<Value>& value) const {
        auto doc = types.makeDoc();
        doc->set(field, value);
        return doc;
    }

    PathTestTypes types;
    // One key for the whole fixture; a later test checks that it is carried by the opcodes.
    const ValueOpcodeKey key = testOpcodeKey();
};

TEST_F(ValueOpcodeDiffTest, EqualValuesGiveNothing) {
    EXPECT_TRUE(diff(u64(1), u64(1)).empty());
    EXPECT_TRUE(diff(stringSet({"a"}), stringSet({"a"})).empty());
    // The two documents are separate objects, so equality is decided by content, and walking into
    // nested structures must not yield anything either.
    EXPECT_TRUE(diff(types.makeDoc(), types.makeDoc(), true).empty());
    EXPECT_TRUE(diff(stringInt64Map({{"a", 1}}), stringInt64Map({{"a", 1}})).empty());
}

// A root that is not a set, map or structure has no finer opcode, so even one appended element
// sends the whole new value.
TEST_F(ValueOpcodeDiffTest, OtherDocumentsAreReplacedWhole) {
    const auto xarray = ValueXArray::make(TypeXArray::make(TypeString::instance()));
    // Copied before the append, so xarray stays empty and the pair differs by exactly one item.
    const auto grown = xarray->copy();
    grown->append(str("a"));
    const auto optionalType = TypeOptional::make(TypeInt64::instance());
    const auto variantType = TypeVariant::make({TypeInt64::instance(), TypeString::instance()});
    const std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> pairs = {
        {u64(1), u64(2)},
        {str("a"), str("b")},
        {uint64Vector({1, 2}), uint64Vector({1, 2, 3})},
        {uint64Vector({1, 2}), uint64Vector({1})},
        {xarray, grown},
        {ValueOptional::make(optionalType), ValueOptional::make(optionalType, i64(1))},
        {ValueOptional::make(optionalType, i64(1)), ValueOptional::make(optionalType)},
        {ValueVariant::make(variantType, i64(1)), ValueVariant::make(variantType, str("1"))},
        {ValueAny::make(stringSet({"a"})), ValueAny::make(stringSet({"a", "b"}))},
    };
    // The pairs include growth and shrinkage of a vector, an optional being set and being cleared,
    // and a variant going from the int64 1 to the string "1". Sets wrapped in ValueAny are also
    // replaced whole, although bare sets would give a union.
    for (const auto& [document, value] : pairs) {
        const ValueOpcodes opcodes = diff(document, value);
        // Stops the test if the count is wrong, because the lines below read opcodes[0].
        ASSERT_EQ(opcodes.size(), 1u) << document->description();
        EXPECT_EQ(opcodes[0]->type(), ValueOpcodeType::DocumentSet);
        EXPECT_TRUE(sameValue(value, opcodeValue(*opcodes[0])));
        EXPECT_TRUE(replaysTo(document, value, false)) << document->description();
    }
}

TEST_F(ValueOpcodeDiffTest, SetsGiveSubtractThenUnion) {
    // 'a' is only in the old set and is subtracted, 'c' and 'd' are only in the new one and are
    // added, and 'b' is in both and appears in neither opcode.
    const ValueOpcodes opcodes = diff(stringSet({"a", "b"}), stringSet({"b", "c", "d"}));
    ASSERT_EQ(opcodes.size(), 2u);
    EXPECT_EQ(opcodes[0]->type(), ValueOpcodeType::SetSubtract);
    EXPECT_TRUE(sameValue(stringSet({"a"}), opcodeValue(*opcodes[0])));
    EXPECT_TRUE(opcodePath(*opcodes[0])->isRoot());
    EXPECT_EQ(opcodes[1]->type(), ValueOpcodeType::SetUnion);
    EXPECT_TRUE(sameValue(stringSet({"c", "d"}), opcodeValue(*opcodes[1])));
    // Checks that the key passed to diff is carried by the opcode.
    EXPECT_EQ(opcodes[1]->key(), key);

    // A side with nothing to do is left out instead of sent empty, so here the first opcode is the
    // only kind needed.
    EXPECT_EQ(diff(stringSet({"a", "b"}), stringSet({"a"}))[0]->type(), ValueOpcodeType::SetSubtract);
    EXPECT_EQ(diff(stringSet({"a"}), stringSet({"a", "b"}))[0]->type(), ValueOpcodeType::SetUnion);
}

TEST_F(ValueOpcodeDiffTest, MapsGiveSubtractUpdateUnion) {
    const auto oldMap = stringInt64Map({{"gone", 1}, {"same", 2}, {"changed", 3}});
    const auto newMap = stringInt64Map({{"same", 2}, {"changed", 30}, {"new", 4}});
    // 'gone' is removed, 'changed' goes from 3 to 30 and 'new' is added, one opcode for each kind
    // of change. 'same' keeps 2 and is not sent.
    const ValueOpcodes opcodes = diff(oldMap, newMap);
    ASSERT_EQ(opcodes.size(), 3u);
    EXPECT_EQ(opcodes[0]->type(), ValueOpcodeType::MapSubtract);
    // The value of MapSubtract is a set of the keys to drop, not a map, since the old values are
    // not needed.
    EXPECT_TRUE(sameValue(stringSet({"gone"}), opcodeValue(*opcodes[0])));
    EXPECT_EQ(opcodes[1]->type(), ValueOpcodeType::MapUpdate);
    EXPECT_TRUE(sameValue(stringInt64Map({{"changed", 30}}), opcodeValue(*opcodes[1])));
    EXPECT_EQ(opcodes[2]->type(), ValueOpcodeType::MapUnion);
    EXPECT_TRUE(sameValue(stringInt64Map({{"new", 4}}), opcodeValue(*opcodes[2])));
    for (const auto& opcode : opcodes) {
        EXPECT_TRUE(opcodePath(*opcode)->isRoot());
    }

    // The keys are the same on both sides, so the subtract and union opcodes drop out and only the
    // changed entry is sent.
    const ValueOpcodes single = diff(oldMap, stringInt64Map({{"gone", 1}, {"same", 2}, {"changed", 4}}));
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->type(), ValueOpcodeType::MapUpdate);
    EXPECT_TRUE(sameValue(stringInt64Map({{"changed", 4}}), opcodeValue(*single[0])));
}

TEST_F(ValueOpcodeDiffTest, MapValuesAreReplacedWhole) {
    const auto type = TypeMap::make(TypeString::instance(), types.point);
    const auto oldMap = ValueMap::make(type);
    oldMap->set(str("p"), types.makePoint(1, 2));
    const auto newMap = oldMap->copy();
    newMap->set(str("p"), types.makePoint(1, 3));
    // Recursion is on, yet the point under 'p' is sent complete although only y changed from 2 to
    // 3: splitting goes through structure fields, not through map values.
    const ValueOpcodes opcodes = diff(oldMap, newMap, true);
    ASSERT_EQ(opcodes.size(), 1u);
    EXPECT_EQ(opcodes[0]->type(), ValueOpcodeType::MapUpdate);
    // The map has a single entry and it changed, so the update holds the same content as the whole
    // new map.
    EXPECT_TRUE(sameValue(newMap, opcodeValue(*opcodes[0])));
}

TEST_F(ValueOpcodeDiffTest, StructuresGiveOneOpcodePerChangedField) {
    const auto oldDoc = types.makeDoc();
    const auto newDoc = types.makeDoc();
    newDoc->set("name", str("n"));
    newDoc->set("hue", ValueEnumeration::make(types.color, "blue"));
    // Eleven other fields are equal and give nothing. The two opcodes follow the order of the
    // fields in Doc, where name is first and hue last.
    const ValueOpcodes opcodes = diff(oldDoc, newDoc);
    ASSERT_EQ(opcodes.size(), 2u);
    EXPECT_EQ(opcodes[0]->type(), ValueOpcodeType::DocumentUpdate);
    EXPECT_EQ(opcodePath(*opcodes[0])->representation(), ".name");
    EXPECT_TRUE(sameValue(str("n"), opcodeValue(*opcodes[0])));
    EXPECT_EQ(opcodePath(*opcodes[1])->representation(), ".hue");
}

TEST_F(ValueOpcodeDiffTest, NestedStructuresSplitOnlyWhenRecursive) {
    // Both coordinates differ, so the recursive case must give two opcodes; with one equal
    // coordinate it would give one.
    const auto oldDoc = docWith("where", types.makePoint(1, 2));
    const auto newDoc = docWith("where", types.makePoint(5, 6));

    // Without recursion the path stops at the structure field and the value is the complete point.
    const ValueOpcodes whole = diff(oldDoc, newDoc, false);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(opcodePath(*whole[0])->representation(), ".where");
    EXPECT_TRUE(sameValue(types.makePoint(5, 6), opcodeValue(*whole[0])));

    // With recursion each changed leaf has its own path and carries only its number.
    const ValueOpcodes fields = diff(oldDoc, newDoc, true);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(opcodePath(*fields[0])->representation(), ".where.x");
    EXPECT_EQ(opcodePath(*fields[1])->representation(), ".where.y");
    EXPECT_TRUE(sameValue(i64(6), opcodeValue(*fields[1])));
}

TEST_F(ValueOpcodeDiffTest, ContainerFieldsOfOtherKindsAreReplacedWhole) {
    const auto oldDoc = docWith("anything", ValueAny::make(stringSet({"a"})));
    const auto newDoc = docWith("anything", ValueAny::make(stringSet({"a", "b"})));
    // Set after anything, yet reported first below: the order comes from the structure type, not
    // from the order of the assignments.
    newDoc->set("numbers", uint64Vector({1}));
    const ValueOpcodes opcodes = diff(oldDoc, newDoc, true);
    ASSERT_EQ(opcodes.size(), 2u);
    EXPECT_EQ(opcodePath(*opcodes[0])->representation(), ".numbers");
    EXPECT_EQ(opcodePath(*opcodes[1])->representation(), ".anything");
    // The set inside the any value gained one element, but the field is replaced as a whole;
    // recursion does not look inside an any value.
    EXPECT_EQ(opcodes[1]->type(), ValueOpcodeType::DocumentUpdate);
}

TEST_F(ValueOpcodeDiffTest, OpcodesShareNothingWithTheNewValue) {
    const auto newSet = stringSet({"a", "b"});
    const ValueOpcodes opcodes = diff(stringSet({"a"}), newSet);
    // Changes the new set once the opcodes exist. The union must still hold only 'b'.
    newSet->add(str("c"));
    EXPECT_TRUE(sameValue(stringSet({"b"}), opcodeValue(*opcodes[0])));

    const auto newDoc = docWith("numbers", uint64Vector({1}));
    const ValueOpcodes updates = diff(types.makeDoc(), newDoc);
    // A field replacement carries the field's whole value, so sharing would be easy here. The
    // vector in newDoc grows to {1, 2}, while the opcode must keep {1}.
    ValueVector::cast(newDoc->at("numbers"))->append(u64(2));
    EXPECT_TRUE(sameValue(uint64Vector({1}), opcodeValue(*updates[0])));
}

TEST_F(ValueOpcodeDiffTest, ValuesOfAnotherTypeAreRefused) {
    // The map is empty but still has its type, and the types are compared. The document's type is
    // reported as the expected one.
    EXPECT_ZORUN_ERROR(diff(stringSet({"a"}), stringInt64Map({})), "Zorun.ValueOpcode", "TypeErrors", 110,
                       "expected set<string>, got map<string, int64> [diff].");
    EXPECT_ZORUN_ERROR(diff(u64(1), str("1")), "Zorun.ValueOpcode", "TypeErrors", 110,
                       "expected uint64, got string [diff].");
}

TEST_F(ValueOpcodeDiffTest, ReplayGivesTheNewDocumentForATableOfPairs) {
    const auto optionalType = TypeOptional::make(TypeInt64::instance());
    // Taken from the schema, so the values made with it have exactly the type of the either field.
    const auto variantType = TypeVariant::cast(types.doc->check("either")->type());
    const auto items = ValueXArray::make(TypeXArray::make(TypeString::instance()));
    const auto moreItems = items->copy();
    moreItems->append(str("a"));
    const std::vector<std::pair<std::shared_ptr<Value>, std::shared_ptr<Value>>> pairs = {
        {docWith("name", str("a")), docWith("name", str("b"))},
        {docWith("numbers", uint64Vector({1, 2})), docWith("numbers", uint64Vector({1, 2, 3}))},
        {docWith("numbers", uint64Vector({1, 2, 3})), docWith("numbers", uint64Vector({3}))},
        {docWith("tags", stringSet({"a", "b"})), docWith("tags", stringSet({"b", "c"}))},
        {docWith("tags", stringSet({"a"})), docWith("tags", stringSet({}))},
        {docWith("scores", stringInt64Map({{"a", 1}, {"b", 2}, {"c", 3}})),
         docWith("scores", stringInt64Map({{"b", 20}, {"c", 3}, {"d", 4}}))},
        {docWith("scores", stringInt64Map({{"a", 1}})), docWith("scores", stringInt64Map({}))},
        {docWith("where", types.makePoint(1, 2)), docWith("where", types.makePoint(1, 3))},
        {docWith("maybe", ValueOptional::make(optionalType)),
         docWith("maybe", ValueOptional::make(optionalType, i64(4)))},
        {docWith("maybe", ValueOptional::make(optionalType, i64(4))),
         docWith("maybe", ValueOptional::make(optionalType))},
        {docWith("either", ValueVariant::make(variantType, i64(1))),
         docWith("either", ValueVariant::make(variantType, str("x")))},
        {docWith("items", items), docWith("items", moreItems)},
        {stringInt64Map({{"a", 1}}), stringInt64Map({{"b", 2}})},
        {stringSet({}), stringSet({"a", "b"})},
        {uint64Vector({}), uint64Vector({4, 5})},
    };
    // Each pair runs four times: with and without recursion, and in both directions. The reverse
    // run turns each growth into a shrink, so a pair need not be listed twice.
    for (const bool recursive : {false, true}) {
        for (const auto& [document, value] : pairs) {
            EXPECT_TRUE(replaysTo(document, value, recursive)) << document->description();
            EXPECT_TRUE(replaysTo(value, document, recursive)) << value->description();
        }
    }
}

// Random documents of the Doc schema, drawn from small alphabets so that pairs share
// and differ in every way: fields equal or not, sets and maps overlapping, vectors
// grown and shrunk, optionals set and unset, variants switching alternative.
class RandomDocs {
public:
    // The same seed and the same order of calls give the same documents with one standard library.
    // Another library may draw differently, because the standard does not fix how the
    // distributions compute their numbers.
    RandomDocs(const PathTestTypes& types, std::uint32_t seed) : types_(types), random_(seed) {}

    // Each field draws from one shared generator, so adding, removing or moving a draw changes all
    // documents after it.
    std::shared_ptr<ValueStructure> doc() {
        auto doc = types_.makeDoc();
        // In the other half of the cases name keeps its default, so pairs with equal names are
        // common.
        if (chance()) {
            doc->set("name", str(letter()));
        }
        doc->set("numbers", numbers());
        doc->set("tags", tags());
        doc->set("scores", scores());
        // C++ does not fix which argument is evaluated first, so x and y may be swapped between
        // compilers. The replay must hold either way.
        doc->set("where", types_.makePoint(small(), small()));
        const auto optionalType = TypeOptional::cast(types_.doc->check("maybe")->type());
        doc->set("maybe",
                 chance() ? ValueOptional::make(optionalType) : ValueOptional::make(optionalType, i64(small())));
        const auto variantType = TypeVariant::cast(types_.doc->check("either")->type());
        doc->set("either", chance() ? ValueVariant::make(variantType, i64(small()))
                                    : ValueVariant::make(variantType, str(letter())));
        doc->set("anything", chance() ? ValueAny::make(nullptr) : ValueAny::make(tags()));
        auto items = ValueXArray::make(TypeXArray::cast(types_.doc->check("items")->type()));
        for (int index = small(); index > 0; --index) {
            // Ids depend only on the index, so a count of 3 inserts ids 3, 2 and 1. Two documents
            // therefore share ids, often with different strings under them.
            items->insert(UUId::nil(), str(letter()), sequenceId(index));
        }
        doc->set("items", items);
        // Color has three cases, so the remainder keeps the number within 0 to 2. As small() gives
        // 0 to 4, cases 0 and 1 come up twice as often as 2.
        doc->set("hue", ValueEnumeration::make(types_.color, static_cast<std::uint8_t>(small() % 3)));
        return doc;
    }

    // The count is the number of draws, not the size: the draws a, b, a, a leave two elements, and
    // a count of 0 leaves the set empty.
    std::shared_ptr<ValueSet> tags() {
        auto set = stringSet({});
        for (int count = small(); count > 0; --count) {
            set->add(str(letter()));
        }
        return set;
    }

    // A letter drawn again overwrites its number, so the map may hold fewer entries than were
    // drawn.
    std::shared_ptr<ValueMap> scores() {
        auto map = stringInt64Map({});
        for (int count = small(); count > 0; --count) {
            map->set(str(letter()), i64(small()));
        }
        return map;
    }

    // Repeats are kept here, so the length equals the count drawn, from 0 to 4.
    std::shared_ptr<ValueVector> numbers() {
        auto vector = uint64Vector({});
        for (int count = small(); count > 0; --count) {
            vector->append(u64(static_cast<std::uint64_t>(small())));
        }
        return vector;
    }

    // Public because the test also uses it to choose the recursion flag.
    bool chance() {
        return std::uniform_int_distribution<int>(0, 1)(random_) == 0;
    }

private:
    // Both ends are included, so 0 is possible and gives empty containers.
    int small() {
        return std::uniform_int_distribution<int>(0, 4)(random_);
    }
    // One letter from 'a' to 'f'. With six letters and at most four draws, two sets or maps often
    // overlap in part.
    std::string letter() {
        return std::string(1, static_cast<char>('a' + std::uniform_int_distribution<int>(0, 5)(random_)));
    }

    // Only a reference is kept, so the types must outlive this object; in the test they belong to
    // the fixture.
    const PathTestTypes& types_;
    // Each draw advances this state, which is why the drawing methods cannot be const.
    std::mt19937 random_;
};

TEST_F(ValueOpcodeDiffTest, ReplayGivesTheNewDocumentForRandomPairs) {
    RandomDocs random(types, 20240531u);
    for (int round = 0; round < 3000; ++round) {
        std::shared_ptr<Value> document;
        std::shared_ptr<Value> value;
        // The rounds take turns, 1000 of each kind. Bare maps and sets are drawn as well so that
        // the opcodes at the root path are replayed too.
        switch (round % 3) {
        case 0:
            document = random.doc();
            value = random.doc();
            break;
        case 1:
            document = random.scores();
            value = random.scores();
            break;
        default:
            document = random.tags();
            value = random.tags();
            break;
        }
        // The flag comes from the same generator after both documents are drawn, so it is part of
        // the repeatable sequence. The first failure ends the test, and its round number is enough
        // to find the pair again by running with the same seed.
        ASSERT_TRUE(replaysTo(document, value, random.chance())) << "round " << round;
    }
}

}  // namespace
}  // namespace Zorun::Testing
