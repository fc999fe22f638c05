/*
 * Exercises structures from the descriptor that collects fields to the finished type and the
 * ordering of several types. addField has two forms: one takes a type, the other a value that
 * supplies both type and default, and each refuses different kinds. TypeStructure::make then takes
 * the fields gathered so far and answers lookups, prints itself and reports whether it is compact.
 * The last test sorts structures so that each one follows those it uses, with runtime ids settling
 * the rest.
 */
#include "TestErrors.h"
#include "TestNameSpaces.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/types/Zorun_StructureFieldTexts.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueVector.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using Testing::Geo;

const NameSpace Shop(UUId("50505050-0000-4000-8000-000000000001"), "Shop");

// A structure with a chosen runtime id, so that orders by runtime id are under test.
std::shared_ptr<TypeStructure> structureWithId(const std::string& name, const char* id,
                                               const std::vector<std::shared_ptr<Type>>& fieldTypes) {
    const auto descriptor = TypeStructureDescriptor::make(name, "");
    // Fields are called f0, f1 and so on, because the callers care only about the types.
    for (std::size_t i = 0; i < fieldTypes.size(); ++i) {
        descriptor->addField("f" + std::to_string(i), fieldTypes[i], "");
    }
    // The id is passed in and not computed from the fields, so it need not match the content.
    return TypeStructure::make(TypeName(Geo, name), UUId(id), descriptor);
}

// Reduces an ordering to plain names, which makes expected lists short and failures readable.
std::vector<std::string> structureNames(const std::vector<std::shared_ptr<TypeStructure>>& structures) {
    std::vector<std::string> names;
    for (const auto& structure : structures) {
        names.push_back(structure->typeName().name());
    }
    return names;
}

TEST(TypeStructureDescriptor, NumbersFieldsInOrderAndKeepsIndexesAcrossFailures) {
    const auto descriptor = TypeStructureDescriptor::make("Item", "doc");
    descriptor->addField("a", TypeInt32::instance(), "");
    // The second a is refused although its type differs: names alone must be unique.
    EXPECT_ZORUN_ERROR(descriptor->addField("a", TypeString::instance(), ""), "Zorun.TypeStructureDescriptor",
                       "TypeErrors", 40, "the field a is already defined.");
    // The form with an explicit default accepts null, which means that the field has none.
    descriptor->addField("b", TypeString::instance(), nullptr, "second");
    descriptor->addField("c", TypeDouble::instance(), "");
    ASSERT_EQ(descriptor->fields().size(), 3u);
    for (std::uint64_t i = 0; i < 3; ++i) {
        // The refused a took no index: a, b and c are numbered 0, 1 and 2, so an index always
        // equals the position in the list.
        EXPECT_EQ(descriptor->fields()[i]->index(), i);
    }
    EXPECT_EQ(descriptor->fields()[0]->type(), TypeInt32::instance());
    EXPECT_EQ(descriptor->fields()[1]->name(), "b");
    EXPECT_EQ(descriptor->fields()[1]->documentation(), "second");
    EXPECT_EQ(descriptor->fields()[1]->defaultValue(), nullptr);
    EXPECT_EQ(descriptor->documentation(), "doc");
}

TEST(TypeStructureDescriptor, RefusesReservedNamesExactly) {
    const auto descriptor = TypeStructureDescriptor::make("Item", "");
    // Draws from all the reserved sets: member names such as at, systems-language words such as
    // xor_eq and Python words such as yield.
    for (const char* name : {"type", "set", "at", "class", "xor_eq", "None", "yield"}) {
        EXPECT_ZORUN_ERROR(descriptor->addField(name, TypeInt32::instance(), ""), "Zorun.TypeStructureDescriptor",
                           "TypeErrors", 120, std::string("the  term ") + name + " is a reserved for struct.");
    }
    // The comparison respects case, so Type and none are allowed although type and None are not.
    descriptor->addField("Type", TypeInt32::instance(), "");
    descriptor->addField("none", TypeInt32::instance(), "");
    EXPECT_EQ(descriptor->fields().size(), 2u);
    // The seven refusals above used up no index either.
    EXPECT_EQ(descriptor->fields()[1]->index(), 1u);
}

TEST(TypeStructureDescriptor, TypeFormRefusesVoidAndConceptLikeTypes) {
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const auto person = definitions->createConcept(Geo, "Person", "");
    const auto descriptor = TypeStructureDescriptor::make("Item", "");
    // A field cannot be void. The value form refuses void as well, but with code 42 instead of 43.
    EXPECT_ZORUN_ERROR(descriptor->addField("x", TypeVoid::instance(), ""), "Zorun.TypeStructureDescriptor",
                       "TypeErrors", 43, "the type void for field x is not supported.");
    // A structure cannot hold a concept itself, only a key to it, and the message names the key
    // type to use instead.
    EXPECT_ZORUN_ERROR(descriptor->addField("x", person, ""), "Zorun.TypeStructureDescriptor", "TypeErrors", 1,
                       "expected key<Geo::Person>, got Geo::Person [addField].");
    // The checks of the form come before the reserved word.
    EXPECT_ZORUN_ERROR(descriptor->addField("type", TypeVoid::instance(), ""), "Zorun.TypeStructureDescriptor",
                       "TypeErrors", 43, "the type void for field type is not supported.");
    // A key, a blob_id and any are accepted here because no default is involved; the value form
    // refuses all three.
    descriptor->addField("owner", TypeKey::make(person), "");
    descriptor->addField("blob", TypeBlobId::instance(), "");
    descriptor->addField("anything", TypeAny::instance(), "");
    EXPECT_EQ(descriptor->fields().size(), 3u);
}

TEST(TypeStructureDescriptor, ValueFormCopiesTheValueAsTheDefault) {
    const auto descriptor = TypeStructureDescriptor::make("Item", "");
    // A vector is used because it can be changed after the call, which shows whether the field
    // keeps a copy or the object itself.
    const auto value = ValueVector::make(TypeVector::make(TypeInt32::instance()), false, nullptr);
    value->append(ValueInt32::make(7));
    descriptor->addField("items", value, "");
    const auto& field = descriptor->fields().front();
    EXPECT_EQ(field->type(), value->type());
    ASSERT_NE(field->defaultValue(), nullptr);
    // Another object with equal content: the default was copied.
    EXPECT_NE(field->defaultValue(), value);
    EXPECT_TRUE(field->defaultValue()->equal(value));
    // Changing the original from 7 to 9 leaves the default at 7, so the caller may go on using its
    // value.
    value->set(0, ValueInt32::make(9));
    EXPECT_EQ(field->defaultValue()->representation(), "[7]");
    // The pointer needs its type to select the value form, since a bare nullptr does not say
    // whether a type or a value is meant.
    EXPECT_ZORUN_ERROR(descriptor->addField("none", std::shared_ptr<Value>(), ""), "Zorun.TypeStructureDescriptor",
                       "ContainerErrors", 0, "Unexpected null value [addField].");
}

TEST(TypeStructureDescriptor, ValueFormRefusesKindsWithoutDefaults) {
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const auto person = definitions->createConcept(Geo, "Person", "");
    // The kinds that can be created as values but may not serve as defaults. Several of them, such
    // as any and a key, are still valid field types through the type form.
    const std::vector<std::shared_ptr<Type>> refused = {
        TypeVoid::instance(), TypeBlobId::instance(), TypeCommitId::instance(), TypeBlob::instance(),
        TypeAny::instance(), TypeVariant::make({TypeInt32::instance(), TypeString::instance()}),
        TypeKey::make(person)};
    const auto descriptor = TypeStructureDescriptor::make("Item", "");
    for (const auto& type : refused) {
        // Each value is an ordinary one made for its type, so the refusal depends on the kind and
        // not on the content.
        EXPECT_ZORUN_ERROR(descriptor->addField("x", Value::create(type), ""), "Zorun.TypeStructureDescriptor",
                           "TypeErrors", 42,
                           "the type " + type->representation() +
                               " for field x does not support default value initialization.");
    }
    // The same name x could be tried each time because no attempt left a field behind.
    EXPECT_TRUE(descriptor->fields().empty());
}

TEST(StructureFieldTexts, WriteNameTypeAndDefaultValue) {
    // No default gives no text at all, so callers can append the result without testing for null;
    // a default brings its own equals sign.
    EXPECT_EQ(assignmentText(nullptr), "");
    EXPECT_EQ(assignmentText(ValueUInt8::make(3)), "=3");
    EXPECT_EQ(structureFieldsRepresentation(NameSpace(), {}), "{}");
    const auto descriptor = TypeStructureDescriptor::make("Item", "");
    // One field with a default and one without: the first prints as count:uint8=3, the second ends
    // after its type.
    descriptor->addField("count", ValueUInt8::make(3), "");
    descriptor->addField("label", TypeString::instance(), "");
    EXPECT_EQ(structureFieldsRepresentation(NameSpace(), descriptor->fields()), "{count:uint8=3, label:string}");
    EXPECT_EQ(descriptor->fields()[0]->representation(), "count:uint8=3");
    EXPECT_EQ(descriptor->fields()[1]->representation(), "label:string");
    // A descriptor knows its name but no name space, so the name after the colon has no prefix.
    EXPECT_EQ(descriptor->description(), "{count:uint8=3, label:string}:Item");
    EXPECT_EQ(TypeStructureDescriptor::make("Empty", "")->description(), "{}:Empty");
}

TEST(TypeStructure, DescribesFieldsFromItsOwnNameSpace) {
    const std::shared_ptr<Definitions> definitions = Definitions::make();
    const auto priceDescriptor = TypeStructureDescriptor::make("Price", "");
    priceDescriptor->addField("amount", TypeDouble::instance(), "");
    // Price has to be created first, because the field price below needs the finished type.
    const auto price = definitions->createStructure(Shop, priceDescriptor);
    const auto itemDescriptor = TypeStructureDescriptor::make("Item", "items");
    itemDescriptor->addField("count", TypeInt32::instance(), "");
    itemDescriptor->addField("label", TypeString::instance(), "");
    itemDescriptor->addField("price", price, "");
    const auto item = definitions->createStructure(Shop, itemDescriptor);
    EXPECT_EQ(item->typeCode(), TypeCode::Structure);
    EXPECT_EQ(item->documentation(), "items");
    EXPECT_EQ(item->representation(), "Shop::Item");
    EXPECT_EQ(item->representation(Shop), "Item");
    EXPECT_EQ(item->representation(Geo), "Shop::Item");
    // Without an argument the two parts follow different rules: the fields are written as seen
    // from the structure's own name space, giving Price, while the structure's name is written in
    // full.
    EXPECT_EQ(item->description(), "{count:int32, label:string, price:Price}:Shop::Item");
    // A name space given as argument governs both parts, so seen from Geo the field type needs its
    // prefix too.
    EXPECT_EQ(item->description(Geo), "{count:int32, label:string, price:Shop::Price}:Shop::Item");
    EXPECT_EQ(item->description(Shop), "{count:int32, label:string, price:Price}:Item");
    // The descriptor stays open after the structure is made, but the structure keeps the three
    // fields it took then.
    itemDescriptor->addField("later", TypeInt8::instance(), "");
    EXPECT_EQ(item->fields().size(), 3u);
    // The field objects themselves are shared between descriptor and structure.
    EXPECT_EQ(item->fields()[0], itemDescriptor->fields()[0]);
}

TEST(TypeStructure, FindsFieldsByExactName) {
    const auto descriptor = TypeStructureDescriptor::make("Item", "");
    descriptor->addField("count", TypeInt32::instance(), "");
    // The nil id will do because lookup goes by field name.
    const auto item = TypeStructure::make(TypeName(Shop, "Item"), UUId::nil(), descriptor);
    EXPECT_EQ(item->query("count"), descriptor->fields()[0]);
    EXPECT_EQ(item->check("count"), descriptor->fields()[0]);
    // The two lookups differ on a missing name: query returns null, and check throws an error that
    // names the structure in full.
    EXPECT_EQ(item->query("Count"), nullptr);
    EXPECT_ZORUN_ERROR(item->check("missing"), "Zorun.TypeStructure", "TypeErrors", 41,
                       "the field missing is not defined in struct Shop::Item.");
    EXPECT_EQ(TypeStructure::cast(std::shared_ptr<Type>(item)), item);
    EXPECT_ZORUN_ERROR(TypeStructure::cast(TypeInt8::instance()), "Zorun.TypeStructure", "TypeErrors", 110,
                       "expected struct, got int8 [cast].");
}

TEST(TypeStructure, IsCompactWhenEveryFieldIsBoolOrANumber) {
    // One id serves all the structures here, since they are never put into a common map.
    const char* id = "00000000-0000-0000-0000-000000000001";
    EXPECT_TRUE(structureWithId("S", id, {TypeBool::instance(), TypeInt8::instance(), TypeDouble::instance()})
                    ->isCompact());
    // With no fields there is none to break the rule.
    EXPECT_TRUE(structureWithId("S", id, {})->isCompact());
    // This structure would be compact on its own, but a structure as a field still makes the outer
    // one not compact: the rule looks at the kind of the field and does not descend into it.
    const auto nested = structureWithId("N", id, {TypeInt8::instance()});
    for (const std::shared_ptr<Type>& type :
         std::vector<std::shared_ptr<Type>>{TypeString::instance(), TypeUUId::instance(),
                                            TypeVec::make(TypeFloat::instance(), 2), nested}) {
        // The first field is a permitted int8, so the answer has to come from the second.
        EXPECT_FALSE(structureWithId("S", id, {TypeInt8::instance(), type})->isCompact()) << type->representation();
    }
}

TEST(TypeStructure, OrderPutsUsedStructuresFirst) {
    EXPECT_TRUE(TypeStructure::orderedStructures({}).empty());
    const char* lowId = "10000000-0000-0000-0000-000000000000";
    const char* highId = "20000000-0000-0000-0000-000000000000";
    const auto int32 = TypeInt32::instance();
    // B orders before A only through the edge: without it A, of the higher id, would come first.
    const auto b = structureWithId("B", lowId, {int32});
    // Each way in which a field can reach B: as element of a container, as map value, as member of
    // a tuple or variant, and directly. All of them must count as a use.
    const std::vector<std::shared_ptr<Type>> uses = {
        TypeVector::make(b), TypeOptional::make(b),      TypeSet::make(b),          TypeMap::make(TypeString::instance(), b),
        TypeXArray::make(b), TypeTuple::make({int32, b}), TypeVariant::make({int32, b}), b};
    for (const auto& use : uses) {
        // A is built anew for each use and keeps the higher id, so without the relation it would
        // be listed first.
        const auto a = structureWithId("A", highId, {use});
        EXPECT_EQ(structureNames(TypeStructure::orderedStructures({{a->runtimeId(), a}, {b->runtimeId(), b}})),
                  (std::vector<std::string>{"B", "A"}))
            << use->representation();
    }
    // Without relations the structures come in descending runtime-id order.
    const auto a = structureWithId("A", highId, {TypeAny::instance(), TypeKey::make(TypeAnyConcept::instance())});
    EXPECT_EQ(structureNames(TypeStructure::orderedStructures({{a->runtimeId(), a}, {b->runtimeId(), b}})),
              (std::vector<std::string>{"A", "B"}));
    // First has the same id as B, so the two must not enter one map. By id alone the order would
    // be Third, User, First; as User needs First, the expected result is Third, First, User.
    const auto first = structureWithId("First", lowId, {int32});
    const auto user = structureWithId("User", highId, {TypeVector::make(first)});
    const auto third = structureWithId("Third", "30000000-0000-0000-0000-000000000000", {int32});
    EXPECT_EQ(structureNames(TypeStructure::orderedStructures(
                  {{first->runtimeId(), first}, {user->runtimeId(), user}, {third->runtimeId(), third}})),
              (std::vector<std::string>{"Third", "First", "User"}));
    // Two structures are used by one. Both has the lowest id, so the relations and the descending
    // ids ask for the same order.
    const auto both = structureWithId("Both", "00000000-0000-0000-0000-000000000001", {b, third});
    EXPECT_EQ(structureNames(TypeStructure::orderedStructures(
                  {{both->runtimeId(), both}, {b->runtimeId(), b}, {third->runtimeId(), third}})),
              (std::vector<std::string>{"Third", "B", "Both"}));
    // B and Third are used but not in the map. The map must contain every structure that its
    // members use; otherwise the call throws std::out_of_range and does not skip the missing ones.
    EXPECT_THROW(TypeStructure::orderedStructures({{both->runtimeId(), both}}), std::out_of_range);
}

}  // namespace
}  // namespace Zorun
