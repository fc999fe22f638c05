// Structure values: complete from make (copies of declared defaults, else the field
// types' defaults), field access by name and its error order, texts seen from name
// spaces, hash, equality and order field by field.

#include "SequenceFixtures.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::int32Value;
using Testing::int64Value;
using Testing::stringValue;

// Checks structure values against a two-level example, a Plant that contains a Pot, built afresh
// in each test. A value is made from its structure type with all fields filled, changed through
// set, and read back through at, its texts, its hash and its comparisons. Failures can come from
// two places: the value reports nulls and wrong types under this component, while an unknown field
// name is reported by the structure type that looks it up. Comparisons answer 0 for less, 1 for
// equal and 2 for greater.
const std::string StructureTestComponent = "Zorun.ValueStructure";

// Builds a string vector that serves as the declared default of the tags field; being mutable, it
// can reveal whether a structure shares the default or copies it.
std::shared_ptr<ValueVector> structureTestStrings(std::initializer_list<const char*> texts) {
    const auto vector = ValueVector::make(TypeVector::make(TypeString::instance()), false, nullptr);
    for (const char* text : texts) {
        vector->append(stringValue(text));
    }
    return vector;
}

// Garden::Plant {name: string, height: int64 = 7, tags: vector<string> = ['green'],
// pot: Garden::Pot {size: int32}}.
struct StructureTestPlantTypes {
    // Must stay declared before plant, because members are initialised in declaration order and
    // plant's initialiser uses pot as a field type.
    std::shared_ptr<TypeStructure> pot = Testing::gardenStructure("Pot", {{"size", TypeInt32::instance(), nullptr}});
    // The third entry of a field is its declared default. With a null there, as for name and pot,
    // a new value takes the default of the field's type instead: '' for the string and a complete
    // Pot for the structure.
    std::shared_ptr<TypeStructure> plant = Testing::gardenStructure(
        "Plant", {{"name", TypeString::instance(), nullptr},
                  {"height", TypeInt64::instance(), int64Value(7)},
                  {"tags", TypeVector::make(TypeString::instance()), structureTestStrings({"green"})},
                  {"pot", pot, nullptr}});
};

TEST(ValueStructure, MakeFillsDeclaredDefaultsOrTheTypesDefaults) {
    const StructureTestPlantTypes types;
    const auto plant = ValueStructure::make(types.plant);
    ASSERT_EQ(plant->values().size(), 4u);
    EXPECT_EQ(plant->at("name")->representation(), "''");
    EXPECT_EQ(plant->at("height")->representation(), "7");
    EXPECT_EQ(plant->at("tags")->representation(), "['green']");
    // The nested field is a full structure in its own right, with its size already set to 0, so it
    // can be used without being assigned first.
    const auto pot = ValueStructure::cast(plant->at("pot"));
    EXPECT_EQ(pot->typeStructure(), types.pot);
    EXPECT_EQ(pot->at("size")->representation(), "0");

    // The composite default is the structure's own copy.
    ValueVector::cast(plant->at("tags"))->append(stringValue("tall"));
    // Index 2 is tags, counted from 0 in declaration order. Neither the declared default nor a
    // Plant made afterwards shows the 'tall' appended above.
    EXPECT_EQ(types.plant->fields()[2]->defaultValue()->representation(), "['green']");
    EXPECT_EQ(ValueStructure::make(types.plant)->at("tags")->representation(), "['green']");
}

TEST(ValueStructure, SetStoresTheValueObjectAfterItsChecks) {
    const StructureTestPlantTypes types;
    const auto plant = ValueStructure::make(types.plant);
    const auto height = int64Value(12);
    plant->set("height", height);
    // The same pointer comes back: set keeps the object it is given and makes no copy.
    EXPECT_EQ(plant->at("height"), height);

    // Null is reported before the field lookup, the lookup before the type.
    EXPECT_ZORUN_ERROR(plant->set("nope", nullptr), StructureTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [set].");
    // The lookup by name happens in the structure type, hence its component in the error, both for
    // set and for at.
    EXPECT_ZORUN_ERROR(plant->set("nope", height), "Zorun.TypeStructure", "TypeErrors", 41,
                       "the field nope is not defined in struct Garden::Plant.");
    EXPECT_ZORUN_ERROR(plant->at("nope"), "Zorun.TypeStructure", "TypeErrors", 41,
                       "the field nope is not defined in struct Garden::Plant.");
    EXPECT_ZORUN_ERROR(plant->set("height", int32Value(3)), StructureTestComponent, "TypeErrors", 110,
                       "expected int64, got int32 [set].");
    // The refused int32 did not disturb the field, which still holds the very object stored
    // earlier.
    EXPECT_EQ(plant->at("height"), height);
}

TEST(ValueStructure, TextsShowFieldsInOrderSeenFromNameSpaces) {
    const StructureTestPlantTypes types;
    const auto plant = ValueStructure::make(types.plant);
    plant->set("name", stringValue("fern"));
    EXPECT_EQ(plant->representation(), "{name='fern', height=7, tags=['green'], pot={size=0}}");
    // Fields are seen from the structure's own name space, the structure itself from
    // the global one.
    EXPECT_EQ(plant->description(),
              "{name='fern':string, height=7:int64, tags=['green']:vector<string>, pot={size=0:int32}:Pot}"
              ":Garden::Plant");
    // Seen from Garden, both names lose their prefix. Without an argument the nested Pot is short
    // but Plant is written in full, and from the global name space in the next check both are in
    // full.
    EXPECT_EQ(plant->description(Testing::Garden),
              "{name='fern':string, height=7:int64, tags=['green']:vector<string>, pot={size=0:int32}:Pot}:Plant");
    EXPECT_EQ(plant->description(NameSpace()),
              "{name='fern':string, height=7:int64, tags=['green']:vector<string>, "
              "pot={size=0:int32}:Garden::Pot}:Garden::Plant");
}

TEST(ValueStructure, HashFoldsTheFieldsAndCopyIsDeep) {
    const StructureTestPlantTypes types;
    const auto pot = ValueStructure::make(types.pot);
    // With a single field the fold has one step, starting from 0, so the expected hash can be
    // written out from the field's own hash.
    EXPECT_EQ(pot->hash(), hashCombine(0, pot->at("size")->hash()));

    const auto plant = ValueStructure::make(types.plant);
    // Made separately from the same type, so equality and hash have to follow the contents and not
    // the objects.
    const auto twin = ValueStructure::make(types.plant);
    EXPECT_TRUE(plant->equal(twin));
    EXPECT_EQ(plant->hash(), twin->hash());

    const auto copied = plant->copy();
    EXPECT_EQ(copied->typeStructure(), plant->typeStructure());
    EXPECT_TRUE(copied->equal(plant));
    EXPECT_EQ(copied->hash(), plant->hash());
    EXPECT_NE(copied->at("tags"), plant->at("tags"));
    // Reaches into the nested structure of the copy. The original's pot keeps size 0, so the copy
    // goes down through nested values, unlike the copy of a set, which shares its members.
    ValueStructure::cast(copied->at("pot"))->set("size", int32Value(4));
    EXPECT_EQ(plant->at("pot")->representation(), "{size=0}");
    EXPECT_FALSE(copied->equal(plant));
}

TEST(ValueStructure, OrderIsByTypeThenFieldsInDeclarationOrder) {
    const StructureTestPlantTypes types;
    const auto base = ValueStructure::make(types.plant);
    const auto taller = ValueStructure::make(types.plant);
    // The names are equal, so the comparison moves on to height, where 7 against 8 decides it.
    taller->set("height", int64Value(8));
    EXPECT_FALSE(base->equal(taller));
    EXPECT_EQ(base->compare(taller), 0);
    EXPECT_EQ(taller->compare(base), 2);

    // The first field outweighs the second.
    const auto named = ValueStructure::make(types.plant);
    // Height is still 7 here and 8 in taller, yet this value is the greater one: 'a' sorts after
    // the empty name, and later fields are not consulted once one differs.
    named->set("name", stringValue("a"));
    EXPECT_EQ(named->compare(taller), 2);

    // Same contents under another structure type: unequal, ordered by runtime id.
    const auto pot = ValueStructure::make(types.pot);
    // Jar has the same single field with the same default as Pot, which leaves the type itself as
    // the one difference.
    const auto jar = ValueStructure::make(Testing::gardenStructure("Jar", {{"size", TypeInt32::instance(), nullptr}}));
    EXPECT_FALSE(pot->equal(jar));
    EXPECT_EQ(pot->compare(jar), types.pot->runtimeId().compare(jar->typeStructure()->runtimeId()));

    // Structure is code 28: a string (15) comes first, a key (29) after.
    EXPECT_EQ(pot->compare(stringValue("x")), 2);
    EXPECT_FALSE(pot->equal(stringValue("x")));
    EXPECT_ZORUN_ERROR(pot->equal(nullptr), StructureTestComponent, "ContainerErrors", 0, "Unexpected null value [equal].");
    EXPECT_ZORUN_ERROR(pot->compare(nullptr), StructureTestComponent, "ContainerErrors", 0,
                       "Unexpected null value [compare].");
}

TEST(ValueStructure, CastAndCheckType) {
    const StructureTestPlantTypes types;
    const auto pot = ValueStructure::make(types.pot);
    EXPECT_EQ(ValueStructure::cast(pot), pot);
    EXPECT_ZORUN_ERROR(ValueStructure::cast(int32Value(1)), StructureTestComponent, "TypeErrors", 110,
                       "expected struct, got int32 [cast].");
    // Passes by not throwing. The failing call after it shows that the caller's component and
    // context are put in the error, and that both structure names appear in full.
    pot->checkType("Zorun.Caller", "assign", types.pot.get());
    EXPECT_ZORUN_ERROR(pot->checkType("Zorun.Caller", "assign", types.plant.get()), "Zorun.Caller", "TypeErrors", 110,
                       "expected Garden::Plant, got Garden::Pot [assign].");
}

}  // namespace
}  // namespace Zorun
