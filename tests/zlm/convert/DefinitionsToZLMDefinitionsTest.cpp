/*
 * Converts a runtime registry into a ZLM model and back, and checks that neither direction loses
 * anything. A sample registry with one or more items of each registry kind goes through
 * DefinitionsToZLMDefinitionsConverter, and the result returns through ZLMDefinitionsToDefinitions
 * to be compared by content and by runtime ids. A second round trip starts from the model and
 * compares binary forms. Default values travel as literal text, so the last test fixes the text
 * written for several kinds of value and reads two of them back.
 */
#include "ZLMConvertFixtures.h"

#include "core/registry/Zorun_Attachment.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/types/Zorun_TypeEnumerationDescriptor.h"
#include "core/types/Zorun_TypeMap.h"
#include "core/types/Zorun_TypeMat.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/types/Zorun_TypeStructureDescriptor.h"
#include "core/types/Zorun_TypeTuple.h"
#include "core/types/Zorun_TypeVariant.h"
#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueEnumeration.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStructure.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"
#include "zlm/convert/Zorun_DefinitionsToZLMDefinitionsConverter.h"
#include "zlm/convert/Zorun_ZLMDefinitionsToDefinitions.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using namespace ZLMConvertTest;

// A registry of every kind: a concept chain, a club, an enumeration, structures with
// defaults (a nested structure default among them) and attachments.
std::shared_ptr<Definitions> sampleRegistry() {
    auto definitions = Definitions::make();
    // Party has to be created first, because its two children take it as an argument; Supplier
    // lives in another name space than its parent.
    const auto party = definitions->createConcept(ShopNameSpace, "Party", "p");
    const auto customer = definitions->createConcept(ShopNameSpace, "Customer", party, "");
    const auto supplier = definitions->createConcept(GeoNameSpace, "Supplier", party, "");
    const auto group = definitions->createClub(ShopNameSpace, "Group", "g");
    definitions->createMembership(group, supplier);
    definitions->createMembership(group, customer);
    const auto colors = TypeEnumerationDescriptor::make("Color", "c");
    colors->addCase("red", "warm");
    colors->addCase("blue", "");
    const auto color = definitions->createEnumeration(GeoNameSpace, colors);
    const auto point = TypeStructureDescriptor::make("Point", "");
    point->addField("x", TypeDouble::instance(), ValueDouble::make(1.5), "abscissa");
    // The default is picked by case name. Blue is the second case, so a converter that fell back
    // to the first one would show up in the literals.
    point->addField("tint", TypeEnumeration::cast(color), ValueEnumeration::make(color, std::string("blue")), "");
    const auto pointType = definitions->createStructure(GeoNameSpace, point);
    const auto order = TypeStructureDescriptor::make("Order", "o");
    // A default other than the type's own: one equal to it would not be kept.
    const auto place = ValueStructure::cast(Value::create(pointType));
    // Only x is changed. tint keeps the default of its field, which is why the literal expected
    // later reads {2.500000000000000, .blue}.
    place->set("x", ValueDouble::make(2.5));
    order->addField("place", pointType, place, "");
    // From here on the fields have no default of their own, and each adds another shape of type:
    // key, mat, map, variant, tuple, vector of optional, and any.
    order->addField("who", TypeKey::make(group), nullptr, "");
    order->addField("grid", TypeMat::make(TypeFloat::instance(), 2, 1), nullptr, "");
    order->addField("byId", TypeMap::make(TypeInt32::instance(), TypeString::instance()), nullptr, "");
    order->addField("either", TypeVariant::make({TypeInt8::instance(), TypeString::instance()}), nullptr, "");
    order->addField("pair", TypeTuple::make({TypeUInt16::instance(), TypeVec::make(TypeInt8::instance(), 2)}), nullptr, "");
    order->addField("items", TypeVector::make(TypeOptional::make(TypeString::instance())), nullptr, "");
    order->addField("extra", TypeAny::instance(), nullptr, "");
    definitions->createStructure(ShopNameSpace, order);
    definitions->createAttachment(ShopNameSpace, "orders", customer, TypeSet::make(TypeUUId::instance()), "a");
    // Keyed by any concept, beside the attachment above that is keyed by one named concept, so
    // both forms of key are converted.
    definitions->createAttachment(ShopNameSpace, "notes", TypeAnyConcept::instance(), TypeString::instance(), "");
    return definitions;
}

TEST(DefinitionsToZLMDefinitions, ConvertsARegistryAndBack) {
    const auto registry = sampleRegistry();
    const auto zlm = DefinitionsToZLMDefinitionsConverter::fromDefinitions(registry);
    ASSERT_EQ(zlm->concepts.size(), 3u);
    // Party is a root, and a root has a null parent rather than an empty reference.
    EXPECT_EQ(zlm->concepts[0]->parent, nullptr);
    EXPECT_EQ(zlm->concepts[1]->parent->type_name, TypeName(ShopNameSpace, "Party"));
    EXPECT_EQ(zlm->concepts[1]->parent->domain, ZLMTypeReferenceDomain::Concept);
    ASSERT_EQ(zlm->clubs.size(), 1u);
    EXPECT_EQ(zlm->clubs[0]->members.size(), 2u);
    ASSERT_EQ(zlm->structures.size(), 2u);
    std::vector<std::string> fields;
    // Flattens each field of Order, the second structure, into "type name = literal" so that one
    // comparison covers type, name, order and default. A field without a default ends in "= " with
    // nothing after it.
    for (const auto& field : zlm->structures[1]->fields) {
        // default_value is dereferenced for every field, which relies on the converter giving a
        // literal object, with empty text, where the registry had a null default.
        fields.push_back(field->type->representation() + " " + field->name + " = " + field->default_value->representation());
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"geo::Point place = {2.500000000000000, .blue}", "key<shop::Group> who = ",
                                                "mat<float, 2, 1> grid = ", "map<int32, string> byId = ",
                                                "variant<int8, string> either = ", "tuple<uint16, vec<int8, 2>> pair = ",
                                                "vector<optional<string>> items = ", "any extra = "}));
    EXPECT_EQ(zlm->attachments.size(), 2u);
    // The keyword references are the shared ones.
    EXPECT_EQ(zlm->structures[1]->fields[7]->type, ZLMTypeReference::primitiveAny());

    // Every runtime id of the model is the registry's, and converting back gives an
    // equal registry.
    for (const auto& item : zlm->concepts) EXPECT_NE(registry->queryConcept(item->runtime_id), nullptr);
    // These loops only show that each id in the model is known to the registry. That nothing was
    // left out is shown by the sizes above and by the comparison of the id sets after the way
    // back.
    for (const auto& item : zlm->clubs) EXPECT_NE(registry->queryClub(item->runtime_id), nullptr);
    for (const auto& item : zlm->enumerations) EXPECT_NE(registry->queryEnumeration(item->runtime_id), nullptr);
    for (const auto& item : zlm->structures) EXPECT_NE(registry->queryStructure(item->runtime_id), nullptr);
    for (const auto& item : zlm->attachments) EXPECT_NE(registry->queryAttachment(item->runtime_id), nullptr);
    const auto back = ZLMDefinitionsToDefinitions::convert(zlm);
    // Equality of content is checked apart from the ids below, so a failure tells which of the two
    // was lost.
    EXPECT_TRUE(back->isEqual(registry));
    EXPECT_EQ(back->runtimeIds(), registry->runtimeIds());
    EXPECT_EQ(back->attachmentRuntimeIds(), registry->attachmentRuntimeIds());
}

// Takes the first model as the reference and sends it through a registry, so any detail that the
// model holds but a registry cannot carry would make the two encodings differ.
TEST(DefinitionsToZLMDefinitions, ModelToRegistryToModelKeepsTheModel) {
    auto model = DefinitionsToZLMDefinitionsConverter::fromDefinitions(sampleRegistry());
    const auto registry = ZLMDefinitionsToDefinitions::convert(model);
    const auto again = DefinitionsToZLMDefinitionsConverter::fromDefinitions(registry);
    // Same items, names, types, literals and runtime ids: their binary forms agree.
    EXPECT_EQ(again->encode(*StreamBinaryCodec::instance()), model->encode(*StreamBinaryCodec::instance()));
}

TEST(DefinitionsToZLMDefinitions, EmptyRegistryGivesEmptyLists) {
    // A registry with nothing in it still gives a model object, whose lists can be read without a
    // null check.
    const auto zlm = DefinitionsToZLMDefinitionsConverter::fromDefinitions(Definitions::make());
    EXPECT_TRUE(zlm->concepts.empty() && zlm->clubs.empty() && zlm->enumerations.empty() && zlm->structures.empty() &&
                zlm->attachments.empty() && zlm->functionPools.empty() && zlm->attachmentFunctionPools.empty());
}

TEST(DefaultValueLiterals, WritesTheLiteralOfEachKind) {
    const auto mapType = TypeMap::make(TypeInt32::instance(), TypeInt32::instance());
    const auto map = ValueMap::cast(Value::create(mapType));
    // The keys go in as 3, then 1, while the literal expected below is {{1, 10}, {3, 30}}: entries
    // are written in key order, not in order of insertion.
    map->set(ValueInt32::make(3), ValueInt32::make(30));
    map->set(ValueInt32::make(1), ValueInt32::make(10));
    const auto optionalType = TypeOptional::make(TypeInt32::instance());
    const auto vectorType = TypeVector::make(optionalType);
    const auto vector = ValueVector::make(vectorType, false, nullptr);
    // An empty optional writes no text at all, yet its comma stays, so the vector reads {, 5} and
    // the second element keeps its position.
    vector->append(ValueOptional::make(optionalType));
    vector->append(ValueOptional::make(optionalType, ValueInt32::make(5)));
    const auto xarray = ValueXArray::make(TypeXArray::make(TypeInt8::instance()));
    xarray->append(ValueInt8::make(-1));
    xarray->append(ValueInt8::make(2));
    // An optional that holds an empty optional is written as empty text, just like a null value,
    // so the literal does not tell the two apart.
    const auto nested = TypeOptional::make(optionalType);
    struct Case {
        std::shared_ptr<Value> value;
        std::string literal;
    };
    // Floats are written in fixed notation with 6 decimals and doubles with 15. Rounding follows
    // from that: 0.0000001f becomes 0.000000. Values of type any and blob have no literal form
    // here and give empty text.
    const std::vector<Case> cases{
        {nullptr, ""},
        {ValueFloat::make(0.1f), "0.100000"},
        {ValueFloat::make(0.0000001f), "0.000000"},
        {ValueDouble::make(0.1), "0.100000000000000"},
        {ValueInt64::make(-42), "-42"},
        {ValueString::make("a\"b"), "\"a\"b\""},
        {map, "{{1, 10}, {3, 30}}"},
        {vector, "{, 5}"},
        {xarray, "{-1, 2}"},
        {ValueOptional::make(nested, ValueOptional::make(optionalType)), ""},
        {Value::create(TypeAny::instance()), ""},
        {Value::create(TypeBlob::instance()), ""},
    };
    for (const Case& c : cases) {
        // The first case holds a null value, so the trace must test for it before asking for a
        // representation.
        SCOPED_TRACE(c.value ? c.value->representation() : "null");
        EXPECT_EQ(DefinitionsToZLMDefinitionsConverter::convertValue(c.value)->representation(), c.literal);
    }
    // Read back, the literals give equal values (xarray positions aside).
    for (const auto& value : {std::shared_ptr<Value>(map), std::shared_ptr<Value>(ValueDouble::make(0.5))}) {
        // The type is handed over beside the literal, which is text such as 0.500000000000000. 0.5
        // is exact in binary and within 15 decimals, so strict equality holds. The casts in the
        // loop header give the list one element type, without which it would not compile.
        const auto back =
            ZLMDefinitionsToDefinitions::convertDefaultValue(value->type(), DefinitionsToZLMDefinitionsConverter::convertValue(value));
        EXPECT_TRUE(back->equal(value));
    }
}

}  // namespace
}  // namespace Zorun
