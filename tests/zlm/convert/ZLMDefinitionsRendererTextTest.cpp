#include "ZLMConvertFixtures.h"

#include "zlm/convert/Zorun_ZLMDefinitionsInspector.h"
#include "zlm/convert/Zorun_ZLMDefinitionsRendererText.h"

#include <gtest/gtest.h>

namespace Zorun {
namespace {

using namespace ZLMConvertTest;

const TypeName Party(ShopNameSpace, "Party");
const TypeName Customer(ShopNameSpace, "Customer");
const TypeName Supplier(ShopNameSpace, "Supplier");
const TypeName Place(GeoNameSpace, "Place");

std::shared_ptr<ZLMTypeReference> conceptReference(const TypeName& typeName) {
    return ZLMTypeReference::make(typeName, ZLMTypeReferenceDomain::Concept);
}

std::shared_ptr<ZLMDefinitionsRendererText> textRenderer(bool showDocumentation, bool showRuntimeId) {
    return ZLMDefinitionsRendererText::make(ZLMDefinitionsRenderConfiguration::make(showDocumentation, showRuntimeId));
}

TEST(ZLMDefinitionsRendererText, WritesConceptsAndClubs) {
    const auto renderer = textRenderer(true, true);
    renderer->renderConcept(ZLMConcept::make(Party, nullptr, "", uuidWithId(3)), ShopNameSpace);
    renderer->renderConcept(ZLMConcept::make(Customer, conceptReference(Party), "Buys", uuidWithId(4)), ShopNameSpace);
    renderer->renderConcept(ZLMConcept::make(Place, conceptReference(Party), "", uuidWithId(5)), GeoNameSpace);
    EXPECT_EQ(renderer->result(),
              "concept Party; // Runtime ID {00000000-0000-0000-0000-000000000003}\n"
              "\n"
              "\"\"\"Buys\"\"\"\n"
              "concept Customer is a Party; // Runtime ID {00000000-0000-0000-0000-000000000004}\n"
              "\n"
              "concept Place is a shop::Party; // Runtime ID {00000000-0000-0000-0000-000000000005}\n"
              "\n");

    const auto clubs = textRenderer(true, false);
    const TypeName party(ShopNameSpace, "Party");
    clubs->renderClub(ZLMClub::make(party, {conceptReference(Customer), conceptReference(Supplier)}, "", uuidWithId(6)),
                      ShopNameSpace);
    clubs->renderClub(ZLMClub::make(TypeName(GeoNameSpace, "Empty"), {}, "", uuidWithId(7)), GeoNameSpace);
    clubs->renderClub(ZLMClub::make(TypeName(GeoNameSpace, "Near"), {conceptReference(Customer)}, "", uuidWithId(8)),
                      GeoNameSpace);
    EXPECT_EQ(clubs->result(),
              "club Party;\n"
              "membership Party Customer;\n"
              "membership Party Supplier;\n"
              "\n"
              "club Empty;\n"
              "\n"
              "club Near;\n"
              "membership Near shop::Customer;\n"
              "\n");
}

TEST(ZLMDefinitionsRendererText, WritesEnumerationsWithCaseDocumentationAlways) {
    const auto enumeration = ZLMEnumeration::make(
        TypeName(GeoNameSpace, "Color"), {ZLMEnumerationCase::make("red", "warm\nand bright"), ZLMEnumerationCase::make("blue", "")},
        "Colors", uuidWithId(2));
    const auto hidden = textRenderer(false, false);
    hidden->renderEnumeration(enumeration, GeoNameSpace);
    EXPECT_EQ(hidden->result(),
              "enum Color {\n"
              "  \"\"\"warm\nand bright\"\"\"\n"
              "  red,\n"
              "  blue\n"
              "};\n"
              "\n");
    const auto shown = textRenderer(true, true);
    shown->renderEnumeration(ZLMEnumeration::make(TypeName(GeoNameSpace, "None"), {}, "", uuidWithId(2)), GeoNameSpace);
    EXPECT_EQ(shown->result(), "enum None { // Runtime ID {00000000-0000-0000-0000-000000000002}\n};\n\n");
}

TEST(ZLMDefinitionsRendererText, WritesStructureFieldsWithTypesAndDefaults) {
    const auto structure = ZLMStructure::make(
        TypeName(GeoNameSpace, "Spot"),
        {ZLMStructureField::make("at", ZLMTypeReference::make(Place, ZLMTypeReferenceDomain::Structure), noDefault(),
                                 "Where"),
         ZLMStructureField::make("who", ZLMTypeKey::make(conceptReference(Customer)), noDefault(), ""),
         ZLMStructureField::make("label", ZLMTypeReference::primitiveString(),
                                 ZLMLiteralValue::make(ZLMLiteralDomain::String, "say \"hi\"\n"), ""),
         ZLMStructureField::make("size", ZLMTypeVec::make(ZLMTypeReference::primitiveFloat(), 2),
                                 ZLMLiteralList::make({ZLMLiteralValue::make(ZLMLiteralDomain::Float, "1.0"),
                                                       ZLMLiteralValue::make(ZLMLiteralDomain::Float, "2.0")}),
                                 "")},
        "A spot", uuidWithId(9));
    const auto shown = textRenderer(true, false);
    shown->renderStructure(structure, GeoNameSpace);
    EXPECT_EQ(shown->result(),
              "\"\"\"A spot\"\"\"\n"
              "struct Spot {\n"
              "  \"\"\"Where\"\"\"\n"
              "  Place at;\n"
              "  key<shop::Customer> who;\n"
              "  string label = \"say \"hi\"\n\";\n"
              "  vec<float, 2> size = {1.0, 2.0};\n"
              "};\n"
              "\n");
    const auto hidden = textRenderer(false, false);
    hidden->renderStructure(structure, GeoNameSpace);
    EXPECT_EQ(hidden->result().find("\"\"\""), std::string::npos);
}

TEST(ZLMDefinitionsRendererText, WritesAttachmentsInTheirOwnNameSpaceBlock) {
    const auto renderer = textRenderer(true, true);
    renderer->renderAttachment(
        ZLMAttachment::make(TypeName(ShopNameSpace, "home"), conceptReference(Customer),
                            ZLMTypeReference::make(Place, ZLMTypeReferenceDomain::Structure), "Home", uuidWithId(4)),
        ShopNameSpace);
    renderer->renderNewLine();
    EXPECT_EQ(renderer->result(),
              "// Definition \n"
              "namespace shop {00000000-0000-0000-0000-000000000001} {\n"
              "\n"
              "\"\"\"Home\"\"\"\n"
              "attachment<Customer, geo::Place> home; // Runtime ID {00000000-0000-0000-0000-000000000004}\n"
              "\n"
              "};\n"
              "\n"
              "\n");
}

TEST(ZLMDefinitionsRendererText, WritesPoolsWithPrototypesInTwoForms) {
    auto definitions = ZLMDefinitions::make();
    definitions->structures.push_back(ZLMStructure::make(Place, {}, "", uuidWithId(1)));
    definitions->structures.push_back(ZLMStructure::make(TypeName(GeoNameSpace, "Twice"), {}, "", uuidWithId(2)));
    definitions->structures.push_back(ZLMStructure::make(TypeName(ShopNameSpace, "Twice"), {}, "", uuidWithId(3)));
    const auto inspector = ZLMDefinitionsInspector::make(definitions);
    const auto placeRef = ZLMTypeReference::make(Place, ZLMTypeReferenceDomain::Structure);
    const auto twiceRef = ZLMTypeReference::make(TypeName(ShopNameSpace, "Twice"), ZLMTypeReferenceDomain::Structure);

    const auto renderer = textRenderer(true, true);
    renderer->renderFunctionPool(
        ZLMFunctionPool::make(uuidWithId(7), "Tools",
                              {ZLMFunction::make(ZLMFunctionPrototype::make("ping", {}, ZLMTypeReference::primitiveVoid()), ""),
                               ZLMFunction::make(ZLMFunctionPrototype::make("move", {{"from", placeRef}, {"t", twiceRef}},
                                                                            placeRef),
                                                 "Moves")},
                              "Pool doc"),
        inspector);
    renderer->renderAttachmentFunctionPool(
        ZLMAttachmentFunctionPool::make(
            uuidWithId(8), "Edits",
            {ZLMAttachmentFunction::make(true, ZLMFunctionPrototype::make("set", {}, ZLMTypeReference::primitiveVoid()), ""),
             ZLMAttachmentFunction::make(false, ZLMFunctionPrototype::make("get", {}, ZLMTypeReference::primitiveInt32()),
                                         "")},
            ""),
        inspector);
    EXPECT_EQ(renderer->result(),
              "\"\"\"Pool doc\"\"\"\n"
              "function_pool Tools {00000000-0000-0000-0000-000000000007} {\n"
              "\n"
              "void ping();\n"
              "\n"
              "\"\"\"Moves\"\"\"\n"
              "geo::Place move(Place from, shop::Twice t);\n"
              "\n"
              "};\n"
              "\n"
              "attachment_function_pool Edits {00000000-0000-0000-0000-000000000008} {\n"
              "\n"
              "mutable void set();\n"
              "\n"
              "int32 get();\n"
              "\n"
              "};\n"
              "\n");
}

TEST(ZLMDefinitionsRendererText, ResultReturnsEverythingSoFarAndKeepsIt) {
    const auto renderer = textRenderer(false, false);
    renderer->renderNameSpaceBegin(ShopNameSpace);
    const std::string first = renderer->result();
    EXPECT_EQ(first, "namespace shop {00000000-0000-0000-0000-000000000001} {\n\n");
    EXPECT_EQ(renderer->result(), first);
    renderer->renderComment("// note");
    renderer->renderNameSpaceEnd(ShopNameSpace);
    EXPECT_EQ(renderer->result(), first + "// note\n}; // ns shop\n\n");
}

}  // namespace
}  // namespace Zorun
