/*
 * Parses small ZLM texts and checks the node model they leave behind: which node each declaration
 * becomes, which tokens, names and name space it keeps, and how types and literals write
 * themselves back. Most tests wrap a body in the name space Geo, hand the text to Parsed and read
 * the nodes from parsed.model(). No test here resolves names first, so the nodes show what was
 * written, and a name need not be declared anywhere. Two parameterized suites send single field
 * types and default values down the same path, while two tests call Listener::buildType and
 * LiteralNumber directly, without a text.
 */
#include "ZLMParserFixtures.h"
#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace Zorun::ZLMP;
using ZLMParserTesting::Parsed;

// One id serves the name space and the pools alike, so the nodes are told apart by their names and
// lists, not by this id.
const std::string NodeGeoUUId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

// Closes the name space itself, so the body must hold complete declarations. Text appended to the
// result stands outside Geo.
std::string inGeo(const std::string& body) { return "namespace Geo {" + NodeGeoUUId + "} {\n" + body + "\n};\n"; }

// One text holds each kind of declaration, and the model is then read list by list. Every size is
// asserted before an element is used, so a missing node ends the test instead of indexing past the
// end.
TEST(ZLMNodeModel, DeclarationsBecomeNodesWithTheirTokens) {
    // Both pools are appended after the text from inGeo and therefore stand at the top level,
    // which is what puts their types in the global name space further down.
    const Parsed parsed(inGeo("concept Being;\n"
                              "\"\"\"doc\"\"\" concept Person is a Being;\n"
                              "club Staff;\n"
                              "membership Staff Person;\n"
                              "enum Color { Red, \"\"\"g\"\"\" Green };\n"
                              "struct Point { int32 x; \"\"\"f\"\"\" Geo::Point y = 1; };\n"
                              "attachment<Person, Profile> profile;") +
                        "function_pool Tools {" + NodeGeoUUId + "} { int32 add(int32 a, string b); };\n"
                        "attachment_function_pool Docs {" + NodeGeoUUId + "} { mutable int32 count(string name); "
                        "\"\"\"r\"\"\" void read(); };\n");
    ASSERT_EQ(parsed.syntaxErrors, 0u);
    ASSERT_FALSE(parsed.report->hasError());
    const auto& model = *parsed.model();

    ASSERT_EQ(model.nameSpaces.size(), 1u);
    EXPECT_EQ(model.nameSpaces[0]->keyword(), "namespace");
    EXPECT_EQ(model.nameSpaces[0]->representation(), "Geo");
    EXPECT_EQ(model.nameSpaces[0]->uuid(), Zorun::UUId(NodeGeoUUId));
    EXPECT_EQ(model.nameSpaces[0]->token()->getText(), "namespace");

    ASSERT_EQ(model.concepts.size(), 2u);
    // A concept without a parent has no parent token, and parentName() answers with an empty
    // string instead of failing.
    EXPECT_EQ(model.concepts[0]->parentName(), "");
    EXPECT_EQ(model.concepts[0]->parent_token, nullptr);
    EXPECT_EQ(model.concepts[0]->documentation_token, nullptr);
    EXPECT_EQ(model.concepts[0]->token()->getText(), "concept");
    const auto& person = model.concepts[1];
    EXPECT_EQ(person->keyword(), "concept");
    EXPECT_EQ(person->representation(), "Person");
    EXPECT_EQ(person->parentName(), "Being");
    // A doc string written in front of a declaration becomes its first token, so token() and
    // documentation_token are the same pointer. For Being, which has none, token() is the keyword.
    EXPECT_EQ(person->token(), person->documentation_token);
    EXPECT_EQ(person->token()->getText(), "\"\"\"doc\"\"\"");
    EXPECT_EQ(person->typeName(), Zorun::TypeName(Zorun::NameSpace(Zorun::UUId(NodeGeoUUId), "Geo"), "Person"));
    EXPECT_EQ(person->typeName().representation(), "Geo::Person");
    // The parent is known only by its written name at this point; the resolved type name stays
    // empty because no resolving step has run on the model.
    EXPECT_FALSE(person->resolved_parent_type_name.has_value());

    ASSERT_EQ(model.clubs.size(), 1u);
    EXPECT_EQ(model.clubs[0]->keyword(), "club");
    ASSERT_EQ(model.memberships.size(), 1u);
    // The text separates club and concept by a blank. The representation is put together from the
    // two names and does not copy the source.
    EXPECT_EQ(model.memberships[0]->representation(), "membership<Staff, Person>");
    EXPECT_EQ(model.memberships[0]->clubName(), "Staff");
    EXPECT_EQ(model.memberships[0]->conceptName(), "Person");

    ASSERT_EQ(model.enumerations.size(), 1u);
    const auto& cases = model.enumerations[0]->cases;
    ASSERT_EQ(cases.size(), 2u);
    EXPECT_EQ(cases[0]->name(), "Red");
    EXPECT_EQ(cases[0]->documentation_token, nullptr);
    // Without a doc string the first token of a case is its identifier, so both members point to
    // the same token.
    EXPECT_EQ(cases[0]->token, cases[0]->identifier_token);
    EXPECT_EQ(cases[1]->token->getText(), "\"\"\"g\"\"\"");

    ASSERT_EQ(model.structures.size(), 1u);
    const auto& fields = model.structures[0]->fields;
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->name(), "x");
    EXPECT_EQ(fields[0]->type->representation(), "int32");
    // No default value is a null pointer in the node model, so it has to be tested before use, as
    // is done for the second field.
    EXPECT_EQ(fields[0]->default_value, nullptr);
    EXPECT_EQ(fields[1]->type->representation(), "Geo::Point");
    ASSERT_NE(fields[1]->default_value, nullptr);
    EXPECT_EQ(fields[1]->default_value->representation(), "1");
    EXPECT_EQ(fields[1]->token->getText(), "\"\"\"f\"\"\"");

    ASSERT_EQ(model.attachments.size(), 1u);
    const auto& attachment = model.attachments[0];
    EXPECT_EQ(attachment->keyword(), "attachment");
    // An attachment represents itself by its name alone; the key and the document type have to be
    // asked for separately.
    EXPECT_EQ(attachment->representation(), "profile");
    EXPECT_EQ(attachment->keyName(), "Person");
    EXPECT_EQ(attachment->documentTypeRepresentation(), "Profile");
    // The type is held through a base pointer, and only the reference node carries a name space.
    // Profile is written without a qualifier and declared nowhere in the text, yet its node
    // remembers that it was written inside Geo.
    const auto document = std::dynamic_pointer_cast<NodeTypeReference>(attachment->document_type);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->name_space.name(), "Geo");

    ASSERT_EQ(model.functionPools.size(), 1u);
    const auto& tools = model.functionPools[0];
    EXPECT_EQ(tools->keyword(), "function_pool");
    EXPECT_EQ(tools->representation(), "Tools");
    EXPECT_EQ(tools->uuid(), Zorun::UUId(NodeGeoUUId));
    ASSERT_EQ(tools->functions.size(), 1u);
    const auto& add = tools->functions[0];
    EXPECT_EQ(add->keyword(), "function");
    // With neither a doc string nor a modifier in front, a function starts at its return type. For
    // the count function below it starts at the word mutable.
    EXPECT_EQ(add->token()->getText(), "int32");
    ASSERT_EQ(add->parameters.size(), 2u);
    EXPECT_EQ(add->parameters[1]->name(), "b");
    EXPECT_EQ(add->parameters[1]->type->representation(), "string");
    // Types in pools are written in the global name space.
    const auto parameterType = std::dynamic_pointer_cast<NodeTypeReference>(add->parameters[0]->type);
    ASSERT_NE(parameterType, nullptr);
    EXPECT_TRUE(parameterType->name_space.isGlobal());

    ASSERT_EQ(model.attachmentFunctionPools.size(), 1u);
    const auto& docs = model.attachmentFunctionPools[0];
    EXPECT_EQ(docs->keyword(), "attachment_function_pool");
    ASSERT_EQ(docs->functions.size(), 2u);
    EXPECT_TRUE(docs->functions[0]->is_mutable);
    EXPECT_EQ(docs->functions[0]->token()->getText(), "mutable");
    EXPECT_EQ(docs->functions[0]->return_type->representation(), "int32");
    EXPECT_FALSE(docs->functions[1]->is_mutable);
    EXPECT_TRUE(docs->functions[1]->parameters.empty());
}

// Nodes are not merged by id: two blocks with equal ids stay two name space nodes, and each
// concept keeps the name of the block it was written in.
TEST(ZLMNodeModel, BlocksWithOneUUIdGiveTwoNodesWithTheirOwnNames) {
    const Parsed parsed("namespace A {" + NodeGeoUUId + "} { concept X; };\nnamespace B {" + NodeGeoUUId +
                        "} { concept Y; };\n");
    const auto& model = *parsed.model();
    ASSERT_EQ(model.nameSpaces.size(), 2u);
    EXPECT_EQ(model.concepts[0]->name_space.name(), "A");
    EXPECT_EQ(model.concepts[1]->name_space.name(), "B");
}

// One field type as it is written in the source, with the keyword and the normalized text its node
// must give back.
struct TypeCase {
    std::string written;
    std::string keyword;
    std::string representation;
};

// Holds no state of its own; it only hands the current TypeCase to the test body.
class ZLMTypeNodes : public ::testing::TestWithParam<TypeCase> {};

// Spacing in the source has no influence on the result: "vec< float ,3 >" comes back as
// "vec<float, 3>". The written text is added to the failure message because all cases share this
// body.
TEST_P(ZLMTypeNodes, WriteTheTypeBackWithCommaBlankSeparators) {
    const Parsed parsed(inGeo("struct S { " + GetParam().written + " f; };"));
    ASSERT_EQ(parsed.syntaxErrors, 0u) << GetParam().written;
    const auto& type = parsed.model()->structures.at(0)->fields.at(0)->type;
    EXPECT_EQ(type->keyword(), GetParam().keyword);
    EXPECT_EQ(type->representation(), GetParam().representation);
}

// A plain name, declared or not, has the keyword "reference". The nested cases end in up to three
// closing brackets in a row, which must close one level each, and negative or fractional counts
// must pass the parser without a syntax error.
INSTANTIATE_TEST_SUITE_P(
    ZLMNodeModel, ZLMTypeNodes,
    ::testing::Values(TypeCase{"vec< float ,3 >", "vec", "vec<float, 3>"},
                      TypeCase{"mat<double,4,3>", "mat", "mat<double, 4, 3>"},
                      TypeCase{"vec<float, -2>", "vec", "vec<float, -2>"},
                      // A count is kept as written; the checks report what is no 64-bit integer.
                      TypeCase{"vec<float, 2.5>", "vec", "vec<float, 2.5>"},
                      TypeCase{"vec<float, 1e3>", "vec", "vec<float, 1e3>"},
                      TypeCase{"key<Geo::Person>", "key", "key<Geo::Person>"},
                      TypeCase{"Point", "reference", "Point"},
                      TypeCase{"variant<A>", "variant", "variant<A>"},
                      TypeCase{"map<K, optional<set<E>>>", "map", "map<K, optional<set<E>>>"},
                      TypeCase{"map<string,vector<tuple<int32,Geo::Point>>>", "map",
                               "map<string, vector<tuple<int32, Geo::Point>>>"},
                      TypeCase{"xarray<variant<tuple<A, B>, C>>", "xarray", "xarray<variant<tuple<A, B>, C>>"}));

// Walks the tree from the outside in: the map has a reference as key and a vector as element, and
// that vector holds a tuple of two types. Each cast must succeed before the next level can be
// read.
TEST(ZLMNodeModel, TypeTreeIsBuiltFromThePreOrderRecords) {
    const Parsed parsed(inGeo("struct S { map<string, vector<tuple<int32, Geo::Point>>> f; };"));
    const auto map = std::dynamic_pointer_cast<NodeTypeMap>(parsed.model()->structures.at(0)->fields.at(0)->type);
    ASSERT_NE(map, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<NodeTypeReference>(map->key_type), nullptr);
    const auto vector = std::dynamic_pointer_cast<NodeTypeVector>(map->element_type);
    ASSERT_NE(vector, nullptr);
    const auto tuple = std::dynamic_pointer_cast<NodeTypeTuple>(vector->element_type);
    ASSERT_NE(tuple, nullptr);
    ASSERT_EQ(tuple->types.size(), 2u);
    // The word and its opening bracket form a single token, so the text ends in "<".
    EXPECT_EQ(tuple->token()->getText(), "tuple<");
    const auto mat = Parsed(inGeo("struct S { mat<double, 4, 3> m; };"));
    const auto node = std::dynamic_pointer_cast<NodeTypeMat>(mat.model()->structures.at(0)->fields.at(0)->type);
    ASSERT_NE(node, nullptr);
    // The first count is the columns and the second the rows, so mat<double, 4, 3> gives 4 and 3.
    // The token of the node is its element type, not the word mat.
    EXPECT_EQ(node->columns.value, 4u);
    EXPECT_EQ(node->rows.value, 3u);
    EXPECT_EQ(node->token()->getText(), "double");
}

// A count is read without throwing: its value is present only for a decimal integer
// of at most 64 bits, the text and token always.
TEST(ZLMNodeModel, CountsKeepTheirTextAndAValueOnlyWhenTheyFitIn64Bits) {
    // 18446744073709551615 is 2^64 - 1, the greatest value that fits, and the first count lies
    // above it. "-0" has no value because of its sign, although "0" has one, so a reader must ask
    // whether a value is present and not compare with zero.
    const Parsed parsed(inGeo("struct S { vec<float, 99999999999999999999> a; vec<float, 18446744073709551615> b; "
                              "vec<float, -0> c; vec<float, 0> d; };"));
    const auto& fields = parsed.model()->structures.at(0)->fields;
    std::vector<std::optional<std::uint64_t>> values;
    for (const auto& field : fields) {
        const auto vec = std::dynamic_pointer_cast<NodeTypeVec>(field->type);
        ASSERT_NE(vec, nullptr);
        // Checked for the counts without a value too, since their text is all that is left to
        // report them by.
        EXPECT_EQ(vec->size.token->getText(), vec->size.text);
        values.push_back(vec->size.value);
    }
    EXPECT_EQ(values, (std::vector<std::optional<std::uint64_t>>{std::nullopt, 18446744073709551615u, std::nullopt, 0u}));
}

// buildType reads the records from the front and takes away those it has used. It throws on an
// empty list, on an end without a begin, and on a tuple that is never closed.
TEST(ZLMNodeModel, BuildTypeRefusesRecordsThatFormNoExpression) {
    const Listener listener;
    std::vector<Listener::TypeStack> records;
    EXPECT_THROW(listener.buildType(records), Zorun::Error);
    records.push_back({nullptr, Listener::TypeStack::TupleEnd, "", 0, 0});
    EXPECT_THROW(listener.buildType(records), Zorun::Error);
    // The list is assigned anew, so whatever the failed calls left in it has no influence on this
    // case.
    records = {{nullptr, Listener::TypeStack::TupleBegin, "", 0, 0}, {nullptr, Listener::TypeStack::Reference, "A", 0, 0}};
    EXPECT_THROW(listener.buildType(records), Zorun::Error);
    // Optional takes exactly one operand. It is completed by A, so B is no part of the expression
    // and must still be in the list afterwards for the caller.
    records = {{nullptr, Listener::TypeStack::Optional, "", 0, 0},
               {nullptr, Listener::TypeStack::Reference, "A", 0, 0},
               {nullptr, Listener::TypeStack::Reference, "B", 0, 0}};
    EXPECT_EQ(listener.buildType(records)->representation(), "optional<A>");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "B");
}

// Here text is the bare value and representation the literal with its delimiters: ".Red" has the
// text "Red" and is written back as ".Red".
struct LiteralCase {
    std::string written;
    std::string text;
    std::string representation;
};

class ZLMLiteralNodes : public ::testing::TestWithParam<LiteralCase> {};

// The field type is the undeclared T for every literal, because parsing does not compare a default
// value with the type of its field.
TEST_P(ZLMLiteralNodes, KeepTheValueAndWriteTheLiteralBack) {
    const Parsed parsed(inGeo("struct S { T f = " + GetParam().written + "; };"));
    ASSERT_EQ(parsed.syntaxErrors, 0u) << GetParam().written;
    const auto& literal = parsed.model()->structures.at(0)->fields.at(0)->default_value;
    ASSERT_NE(literal, nullptr);
    EXPECT_EQ(literal->text(), GetParam().text);
    EXPECT_EQ(literal->representation(), GetParam().representation);
}

// Escapes are kept as written, so a backslash followed by n stays two characters. The text of a
// list joins the representations of its members without the outer braces: "{{1,2},{3}}" gives "{1,
// 2}, {3}". An id in braces is one value and not a list.
INSTANTIATE_TEST_SUITE_P(
    ZLMNodeModel, ZLMLiteralNodes,
    ::testing::Values(LiteralCase{"true", "true", "true"}, LiteralCase{"false", "false", "false"},
                      LiteralCase{"-1.5e3", "-1.5e3", "-1.5e3"},
                      LiteralCase{"{" + NodeGeoUUId + "}", NodeGeoUUId, "{" + NodeGeoUUId + "}"},
                      LiteralCase{".Red", "Red", ".Red"}, LiteralCase{"{1, 2}", "1, 2", "{1, 2}"},
                      LiteralCase{"{{1,2},{3}}", "{1, 2}, {3}", "{{1, 2}, {3}}"},
                      LiteralCase{"\"a\\n\"", "a\\n", "\"a\\n\""}, LiteralCase{"\"\"", "", "\"\""},
                      LiteralCase{"\"\\\"q\"", "\\\"q", "\"\\\"q\""},
                      LiteralCase{"{\"s\", .Blue}", "\"s\", .Blue", "{\"s\", .Blue}"}));

TEST(ZLMNodeModel, NestedListsJoinTheirListsInWrittenOrder) {
    const Parsed parsed(inGeo("struct S { vector<vector<int32>> v = {{1, 2}, {3}}; };"));
    const auto list =
        std::dynamic_pointer_cast<LiteralList>(parsed.model()->structures.at(0)->fields.at(0)->default_value);
    ASSERT_NE(list, nullptr);
    // A list starts at its opening brace, and the outer list has the outer brace as its token.
    EXPECT_EQ(list->token()->getText(), "{");
    ASSERT_EQ(list->members().size(), 2u);
    const auto first = std::dynamic_pointer_cast<LiteralList>(list->members()[0]);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->members().size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<LiteralNumber>(first->members()[1]), nullptr);
    EXPECT_EQ(first->members()[1]->text(), "2");
}

// The kind starts at 0, and setKind stores a second text beside the written one. Writing the
// literal back still gives "1.5" and not "1.500000".
TEST(ZLMNodeModel, MarkingANumberChangesOnlyKindAndFixedText) {
    const auto number = LiteralNumber::make(nullptr, "1.5");
    EXPECT_EQ(number->kind(), 0u);
    number->setKind(1, "1.500000");
    EXPECT_EQ(number->kind(), 1u);
    EXPECT_EQ(number->fixedText(), "1.500000");
    EXPECT_EQ(number->text(), "1.5");
    EXPECT_EQ(number->representation(), "1.5");
}

}  // namespace
