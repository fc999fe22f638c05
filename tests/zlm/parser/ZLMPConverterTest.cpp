/*
 * Converts parsed models into ZLMDefinitions and checks the result item by item. The fixture
 * parses one text that uses nearly every form of the language, resolves its names, marks one
 * number as a float and only then calls Converter::convert; its tests read different parts of the
 * same kind of result. That order matters, since the converter throws on a name that is still
 * unresolved. The tests without the fixture cover an empty model and the inputs that make the
 * converter throw.
 */
#include "ZLMParserFixtures.h"
#include "core/foundation/Zorun_Error.h"
#include "zlm/model/Zorun_ZLMAttachment.h"
#include "zlm/model/Zorun_ZLMAttachmentFunction.h"
#include "zlm/model/Zorun_ZLMAttachmentFunctionPool.h"
#include "zlm/model/Zorun_ZLMClub.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMEnumeration.h"
#include "zlm/model/Zorun_ZLMEnumerationCase.h"
#include "zlm/model/Zorun_ZLMFunction.h"
#include "zlm/model/Zorun_ZLMFunctionPool.h"
#include "zlm/model/Zorun_ZLMFunctionPrototype.h"
#include "zlm/model/Zorun_ZLMLiteralList.h"
#include "zlm/model/Zorun_ZLMLiteralValue.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMStructureField.h"
#include "zlm/model/Zorun_ZLMTypeVec.h"
#include "zlm/parser/Zorun_ZLMPConverter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorun::ZLMP;
using ZLMParserTesting::Parsed;

const std::string ConvertAUUId = "00000000-0000-0000-0000-0000000000c1";
const std::string ConvertBUUId = "00000000-0000-0000-0000-0000000000c2";
// Used for both pools and also as the default value of the uuid field in Point.
const std::string ConvertPoolUUId = "00000000-0000-0000-0000-0000000000c3";

// The fixture tests address items by their position in this text, so a field or declaration put in
// between shifts their indices. The membership of a::Being is repeated on purpose for the club
// test, and name space b adds members to a club declared in a.
const std::string ConvertText =
    "namespace a {" + ConvertAUUId + "} {\n"
    "concept Being;\n"
    "\"\"\" Two\n  lines \\n \"\"\"\nconcept Person is a Being;\n"
    "club Team; club Alone;\n"
    "membership Team Person;\n"
    "enum Color { Red, \"\"\"g\"\"\" Green };\n"
    "struct Point { vec<float, 3> v; mat<double, 2, 3> m; int32 n = -12; vector<int32> l = {1, 2, 3};\n"
    "  float f = 1.5; Color c = .Red; string s = \"x\\n\"; uuid u = {" + ConvertPoolUUId + "}; bool b = true;\n"
    "  optional<set<xarray<variant<Person, tuple<Point>>>>> o; map<string, key<Team>> k; any a; };\n"
    "attachment<any_concept, Point> anything; attachment<Team, vector<Color>> teams;\n"
    "};\n"
    "namespace b {" + ConvertBUUId + "} { membership a::Team a::Being; membership a::Team a::Being; };\n"
    "\"\"\"pool\"\"\" function_pool Tools {" + ConvertPoolUUId + "} { Point move(Point p, int32 by); void none(); };\n"
    "attachment_function_pool Docs {" + ConvertPoolUUId + "} { mutable int32 count(string name); string read(); };\n";

// GoogleTest builds a new fixture object for each test, so each one parses and converts its own
// copy, and a change made by one test cannot reach another.
class ZLMPConverterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
        // definitions being set.
        ASSERT_EQ(parsed.syntaxErrors, 0u);
        ZLMParserTesting::resolveAll(parsed.model());
        // As the default-value check does for a number of a float field.
        std::dynamic_pointer_cast<LiteralNumber>(parsed.model()->structures[0]->fields[4]->default_value)
            ->setKind(1, "1.500000");
        // Must come last: convert reads the resolved names and the kind set on the number just
        // above.
        definitions = Converter::convert(parsed.model());
    }

    Parsed parsed{ConvertText};
    std::shared_ptr<Zorun::ZLMDefinitions> definitions;
};

TEST_F(ZLMPConverterTest, ConceptsClubsAndEnumerations) {
    ASSERT_EQ(definitions->concepts.size(), 2u);
    EXPECT_EQ(definitions->concepts[0]->parent, nullptr);
    const auto& person = definitions->concepts[1];
    EXPECT_EQ(person->representation(), "a::Person");
    // Only the triple quotes are removed. Outer blanks, the line break and the written backslash
    // with its n all remain.
    EXPECT_EQ(person->documentation, " Two\n  lines \\n ");
    ASSERT_NE(person->parent, nullptr);
    EXPECT_EQ(person->parent->domain, Zorun::ZLMTypeReferenceDomain::Concept);
    EXPECT_EQ(person->parent->representation(), "a::Being");

    ASSERT_EQ(definitions->clubs.size(), 2u);
    // Members are collected from the memberships of all name spaces in written order, and repeats
    // are kept: Person from a, then Being twice from b. A club that no membership names ends up
    // with an empty list.
    std::vector<std::string> members;
    for (const auto& member : definitions->clubs[0]->members) {
        EXPECT_EQ(member->domain, Zorun::ZLMTypeReferenceDomain::Concept);
        members.push_back(member->representation());
    }
    EXPECT_EQ(members, (std::vector<std::string>{"a::Person", "a::Being", "a::Being"}));
    EXPECT_TRUE(definitions->clubs[1]->members.empty());

    ASSERT_EQ(definitions->enumerations.size(), 1u);
    const auto& cases = definitions->enumerations[0]->members;
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[1]->name, "Green");
    EXPECT_EQ(cases[1]->documentation, "g");
    // A missing doc string becomes an empty string in the converted model, where the node had a
    // null token.
    EXPECT_EQ(cases[0]->documentation, "");
}

TEST_F(ZLMPConverterTest, StructureFieldTypesAndDefaults) {
    ASSERT_EQ(definitions->structures.size(), 1u);
    const auto& fields = definitions->structures[0]->fields;
    ASSERT_EQ(fields.size(), 12u);
    const auto vec = std::dynamic_pointer_cast<Zorun::ZLMTypeVec>(fields[0]->type);
    ASSERT_NE(vec, nullptr);
    EXPECT_EQ(vec->size, 3u);
    // This compares pointers: a primitive type is one shared object, and the converter must hand
    // out that object instead of an equal copy.
    EXPECT_EQ(vec->element_type, Zorun::ZLMTypeReference::primitiveFloat());
    EXPECT_EQ(fields[1]->type->representation(), "mat<double, 2, 3>");
    EXPECT_EQ(fields[10]->type->representation(), "map<string, key<a::Team>>");
    EXPECT_EQ(fields[11]->type, Zorun::ZLMTypeReference::primitiveAny());

    // The index is the position of the field in Point, from 0 for v to 11 for a. The result is
    // null if the default value is a list, so l at index 3 is cast separately.
    const auto literal = [&](std::size_t i) {
        return std::dynamic_pointer_cast<Zorun::ZLMLiteralValue>(fields[i]->default_value);
    };
    using D = Zorun::ZLMLiteralDomain;
    ASSERT_NE(literal(0), nullptr);
    // A field without a default value does not get a null pointer after conversion but a literal
    // of the domain None with an empty value.
    EXPECT_EQ(literal(0)->domain, D::None);
    EXPECT_EQ(literal(0)->value, "");
    // This number was not marked, so it becomes an Integer with its written text. The marked
    // number at index 4 becomes a Float and takes the fixed text "1.500000" in place of "1.5".
    EXPECT_EQ(literal(2)->domain, D::Integer);
    EXPECT_EQ(literal(2)->value, "-12");
    EXPECT_EQ(literal(4)->domain, D::Float);
    EXPECT_EQ(literal(4)->value, "1.500000");
    EXPECT_EQ(literal(5)->domain, D::EnumerationCase);
    // Values arrive without their delimiters: no dot for a case, no quotes for a string, no braces
    // for an id. Escapes in a string are still not decoded.
    EXPECT_EQ(literal(5)->value, "Red");
    EXPECT_EQ(literal(6)->domain, D::String);
    EXPECT_EQ(literal(6)->value, "x\\n");
    EXPECT_EQ(literal(7)->domain, D::UUId);
    EXPECT_EQ(literal(7)->value, ConvertPoolUUId);
    EXPECT_EQ(literal(8)->domain, D::Boolean);
    EXPECT_EQ(literal(8)->value, "true");
    const auto list = std::dynamic_pointer_cast<Zorun::ZLMLiteralList>(fields[3]->default_value);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->members.size(), 3u);
    const auto third = std::dynamic_pointer_cast<Zorun::ZLMLiteralValue>(list->members[2]);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->domain, D::Integer);
    EXPECT_EQ(third->value, "3");
}

// Person and Point are written without a name space and sit several levels deep. The qualified
// names in the result show that conversion uses the resolved name at every level.
TEST_F(ZLMPConverterTest, NestedFormsKeepTheirDomains) {
    const auto& type = definitions->structures[0]->fields[9]->type;
    EXPECT_EQ(type->representation(), "optional<set<xarray<variant<a::Person, tuple<a::Point>>>>>");
}

TEST_F(ZLMPConverterTest, AttachmentsAndPools) {
    ASSERT_EQ(definitions->attachments.size(), 2u);
    EXPECT_EQ(definitions->attachments[0]->key_type, Zorun::ZLMTypeReference::primitiveAnyConcept());
    // The identifier is the key type and the attachment name joined by a dot.
    EXPECT_EQ(definitions->attachments[0]->identifier(), "any_concept.anything");
    // Team is written like any other name, and the domain of the reference tells that it was
    // resolved to a club and not to a concept.
    EXPECT_EQ(definitions->attachments[1]->key_type->domain, Zorun::ZLMTypeReferenceDomain::Club);
    EXPECT_EQ(definitions->attachments[1]->document_type->representation(), "vector<a::Color>");

    ASSERT_EQ(definitions->functionPools.size(), 1u);
    const auto& tools = definitions->functionPools[0];
    EXPECT_EQ(tools->uuid, Zorun::UUId(ConvertPoolUUId));
    EXPECT_EQ(tools->name, "Tools");
    EXPECT_EQ(tools->documentation, "pool");
    ASSERT_EQ(tools->functions.size(), 2u);
    const auto& move = tools->functions[0]->prototype;
    EXPECT_EQ(move->name, "move");
    ASSERT_EQ(move->parameters.size(), 2u);
    // A parameter is a pair of name and type. Point is written unqualified in a pool, outside any
    // name space block, and still comes out as a::Point.
    EXPECT_EQ(move->parameters[0].first, "p");
    EXPECT_EQ(move->parameters[0].second->representation(), "a::Point");
    EXPECT_EQ(move->return_type->representation(), "a::Point");
    EXPECT_EQ(tools->functions[1]->prototype->return_type, Zorun::ZLMTypeReference::primitiveVoid());

    ASSERT_EQ(definitions->attachmentFunctionPools.size(), 1u);
    const auto& docs = definitions->attachmentFunctionPools[0];
    ASSERT_EQ(docs->functions.size(), 2u);
    EXPECT_TRUE(docs->functions[0]->isMutable);
    EXPECT_FALSE(docs->functions[1]->isMutable);
    EXPECT_EQ(docs->functions[0]->prototype->parameters[0].second, Zorun::ZLMTypeReference::primitiveString());
}

// Conversion leaves the runtime id unset, so code that takes the definitions from here cannot rely
// on it yet.
TEST_F(ZLMPConverterTest, EveryItemCarriesTheNilRuntimeId) {
    for (const auto& item : definitions->concepts) EXPECT_FALSE(item->runtime_id.isValid());
    for (const auto& item : definitions->clubs) EXPECT_FALSE(item->runtime_id.isValid());
    for (const auto& item : definitions->enumerations) EXPECT_FALSE(item->runtime_id.isValid());
    for (const auto& item : definitions->structures) EXPECT_FALSE(item->runtime_id.isValid());
    for (const auto& item : definitions->attachments) EXPECT_FALSE(item->runtime_id.isValid());
}

// A model without declarations is valid input and gives an object with empty lists, not null.
TEST(ZLMPConverter, EmptyModelGivesEmptyDefinitions) {
    const auto definitions = Converter::convert(Definitions::make());
    EXPECT_TRUE(definitions->concepts.empty() && definitions->clubs.empty() && definitions->enumerations.empty() &&
                definitions->structures.empty() && definitions->attachments.empty() &&
                definitions->functionPools.empty() && definitions->attachmentFunctionPools.empty());
}

TEST(ZLMPConverter, RefusesStatesTheChecksExclude) {
    // The body is placed inside name space a, which is why an unknown name appears as a::Missing
    // in the expected messages.
    struct Case {
        std::string body;
        std::int64_t code;
        std::string message;
    };
    const std::vector<Case> cases{
        // A count the checks refuse (here negative) is not guessed into a size.
        {"struct S { vec<float, -2> v; };", 0, "unsupported type vec<float, -2> [convertType]."},
        {"struct S { mat<float, 2, -1> v; };", 0, "unsupported type mat<float, 2, -1> [convertType]."},
        // A name that resolves to nothing.
        {"struct S { Missing m; };", 12, "the typeName a::Missing is not resolved [convertTypeName]."},
        {"attachment<Missing, int32> x;", 12, "the typeName a::Missing is not resolved [convertTypeName]."}};
    for (const auto& c : cases) {
        Parsed parsed("namespace a {" + ConvertAUUId + "} { " + c.body + " };\n");
        // Called outside the try block, so it has to leave an unknown name unresolved without
        // throwing; the error must come from the converter.
        ZLMParserTesting::resolveAll(parsed.model());
        try {
            Converter::convert(parsed.model());
            // Reached only if convert returned. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.body;
        } catch (const Zorun::Error& error) {
            EXPECT_EQ(error.domain(), "ZLMConverterErrors") << c.body;
            EXPECT_EQ(error.code(), c.code) << c.body;
            EXPECT_EQ(error.message(), c.message) << c.body;
        }
    }
    // Names are not resolved here at all, and Point is declared nowhere, so the element type of
    // the vec has nothing to refer to. Only the type of the error is checked.
    Parsed unknownElement("namespace a {" + ConvertAUUId + "} { struct S { vec<Point, 2> v; }; };\n");
    EXPECT_THROW(Converter::convert(unknownElement.model()), Zorun::Error);
}

}  // namespace
