/*
 * Checks how type names are resolved and which kind of type each place accepts, by comparing the
 * exact reports of Checked for small ZLM sources. Inside a name space a bare name is taken as one
 * of that name space, while in a pool it is looked up across the name spaces and must fit just one
 * declaration. The first two tests run tables of sources with their expected reports. The last
 * takes a source without errors and reads the resolved names that checking left on the nodes of
 * the model.
 */
#include "ZLMChecksFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZLMChecksTesting;
using Errors = std::vector<std::string>;

// One source and the full, ordered list of reports expected for it; an empty list means that the
// source is accepted.
struct ReferenceCase {
    std::string text;
    Errors errors;
};

TEST(ZLMTypeReferenceCheck, RulesByPlace) {
    const std::vector<ReferenceCase> cases = {
        {app("concept B is a A;\n"), {"t.zlm:2:9: The type P=app::A in concept T isa P is unknown."}},
        {app("struct A { int32 x; };\nconcept B is a A;\n"),
         {"t.zlm:3:9: The type P=app::A in concept T isa P is not a concept."}},
        {app("concept B is a any_concept;\n"), {"t.zlm:2:9: The type P=any_concept in concept T isa P is not a concept."}},
        // A bare parent is looked up in the concept's own name space only.
        {block("lib", U2, "concept A;\n") + block("app", U1, "concept B is a A;\nconcept C is a lib::A;\n"),
         {"t.zlm:5:9: The type P=app::A in concept T isa P is unknown."}},
        {app("membership X Y;\n"),
         {"t.zlm:2:1: The type Cl=app::X in membership Cl Co is unknown.",
          "t.zlm:2:1: The type Co=app::Y in membership Cl Co is unknown."}},
        {app("concept P;\nclub T;\nmembership P T;\n"),
         {"t.zlm:4:1: The type Cl=app::P in membership Cl Co is not a club.",
          "t.zlm:4:1: The type Co=app::T in membership Cl Co is not a concept."}},
        {app("concept Person;\nstruct S { Person p; };\n"),
         {"t.zlm:3:12: The type app::Person must redefined as key<app::Person>"}},
        {app("struct S { any_concept a; };\n"), {"t.zlm:2:12: The type any_concept must redefined as key<any_concept>"}},
        {app("struct S { key<any> a; };\n"),
         {"t.zlm:2:16: The type T=any in Key<T> must be a concept, a club or any_concept."}},
        {app("struct S { key<Nobody> a; };\n"), {"t.zlm:2:16: The type T=app::Nobody in Key<T> is unknown."}},
        {app("struct S { vec<float, 3> v; mat<double, 2, 2> m; key<any_concept> k; any a; };\n"), {}},
        {app("struct S { vec<string, 3> v; };\n"),
         {"t.zlm:2:16: The type T=string in vec<T, size> must be a numeric type."}},
        {app("struct S { mat<bool, 2, 2> m; };\n"),
         {"t.zlm:2:16: The type T=bool in mat<T, cols, rows> must be a numeric type."}},
        {app("struct S { map<X, Y> m; };\n"),
         {"t.zlm:2:16: The type app::X is unknown.", "t.zlm:2:19: The type app::Y is unknown."}},
        {app("struct S { int32 x; };\nattachment<S, X> a;\n"),
         {"t.zlm:3:15: The type app::X is unknown.",
          "t.zlm:3:18: The type K=app::S in attachment<K, D> must be a concept, a club or any_concept."}},
        {app("concept Person;\nstruct S { app::Person p; };\n"),
         {"t.zlm:3:12: The type app::Person must redefined as key<app::Person>"}},
        {block("a", U1, "struct Point { int32 x; };\n") + block("b", U2, "struct Point { int32 y; };\n") +
             "function_pool P " + U3 + " {\nvoid f(Point p);\n};\n",
         {"t.zlm:8:8: The type Point is ambigous, candidates are a::Point, b::Point."}},
        {block("a", U1, "struct Point { int32 x; };\n") + block("b", U2, "concept Point;\n") +
             "function_pool P " + U3 + " {\nvoid f(a::Point p);\nvoid g(Point p);\n};\n",
         {"t.zlm:9:8: The type Point is ambigous, candidates are b::Point, a::Point."}},
        // The return type is examined before the parameters.
        {"attachment_function_pool P " + U3 + " {\nMissingA f(MissingB b);\n};\n",
         {"t.zlm:2:1: The type MissingA is unknown.", "t.zlm:2:12: The type MissingB is unknown."}},
    };
    for (const auto& c : cases) {
        const Checked checked(c.text);
        // Without this check a source that fails to parse could pass for one that the type rules
        // refuse or accept.
        EXPECT_EQ(checked.syntaxErrors, 0u) << c.text;
        EXPECT_EQ(checked.errors(), c.errors) << c.text;
    }
}

// A vec or mat count is a decimal integer from 0 to 2^64 - 1, and a mat's element
// count fits in 64 bits; any other count is an entry at its place, never a different
// size.
TEST(ZLMTypeReferenceCheck, CountsOfVecAndMat) {
    // The highest count accepted, 2^64 - 1. The table also tries 18446744073709551616, one more,
    // which would wrap to 0 in plain 64-bit arithmetic.
    const std::string Limit = "18446744073709551615";
    // Builds the expected report for a bad count. The line is fixed at 2, so place is the column
    // alone: in "struct S { vec<float, 2.5> v; };" the count starts at column 23.
    const auto invalid = [](const std::string& place, const std::string& count, const std::string& context) {
        return "t.zlm:2:" + place + ": The count " + count + " in " + context +
               " must be an integer from 0 to 18446744073709551615.";
    };
    // The two large mat cases sit on either side of the product limit: 4294967296 x 4294967295 is
    // 2^64 - 2^32 and fits, while 4294967296 x 4294967296 is 2^64 and does not. Both counts are
    // valid by themselves there, so the one report is about the product and stands at the first
    // count. When both counts of a mat are bad, each gets its own report.
    const std::vector<ReferenceCase> cases = {
        {app("struct S { vec<float, 0> v; vec<double, " + Limit + "> w; mat<int8, 0, 0> m; };\n"), {}},
        {app("struct S { mat<float, 4294967296, 4294967295> m; };\n"), {}},
        {app("struct S { vec<float, 2.5> v; };\n"), {invalid("23", "2.5", "vec<T, size>")}},
        {app("struct S { vec<float, 1e3> v; };\n"), {invalid("23", "1e3", "vec<T, size>")}},
        {app("struct S { vec<float, -2> v; };\n"), {invalid("23", "-2", "vec<T, size>")}},
        {app("struct S { vec<float, 18446744073709551616> v; };\n"),
         {invalid("23", "18446744073709551616", "vec<T, size>")}},
        {app("struct S { vec<float, 99999999999999999999999999> v; };\n"),
         {invalid("23", "99999999999999999999999999", "vec<T, size>")}},
        {app("struct S { mat<float, 2, -1> m; };\n"), {invalid("26", "-1", "mat<T, cols, rows>")}},
        {app("struct S { mat<float, 1.0, 2E2> m; };\n"),
         {invalid("23", "1.0", "mat<T, cols, rows>"), invalid("28", "2E2", "mat<T, cols, rows>")}},
        {app("struct S { mat<float, 4294967296, 4294967296> m; };\n"),
         {"t.zlm:2:23: The element count 4294967296 x 4294967296 in mat<T, cols, rows> does not fit in 64 bits."}},
        // Counts nested in other types and in pools are checked too, beside the element.
        {app("struct S { vector<optional<vec<string, 0.5>>> v; };\n"),
         {"t.zlm:2:32: The type T=string in vec<T, size> must be a numeric type.", invalid("40", "0.5", "vec<T, size>")}},
        {"function_pool P " + U3 + " {\nvec<float, -1> f(mat<float, 1, 1e1> m);\n};\n",
         {invalid("12", "-1", "vec<T, size>"), invalid("32", "1e1", "mat<T, cols, rows>")}},
    };
    for (const auto& c : cases) {
        const Checked checked(c.text);
        EXPECT_EQ(checked.syntaxErrors, 0u) << c.text;
        EXPECT_EQ(checked.errors(), c.errors) << c.text;
    }
}

TEST(ZLMTypeReferenceCheck, RecordsWhatEveryNameDenotes) {
    const Checked checked(block("lib", U2, "concept Base;\n") +
                          app("concept Person is a lib::Base;\nclub Team;\nmembership Team Person;\n"
                              "struct T { int32 x; };\nstruct S { key<Person> owner; optional<app::T> next; any a; };\n"
                              "attachment<Person, S> home;\n") +
                          "function_pool P " + U3 + " {\nS make(key<Base> b);\n};\n");
    // Has to stop the test on failure, since the lines below dereference resolved names that are
    // only sure to be there once all references have been accepted.
    ASSERT_EQ(checked.errors(), Errors{});
    using namespace Zorun::ZLMP;
    const auto& model = *checked.model();
    // Base is declared without a parent, so its optional stays empty. Concepts follow the order of
    // the source across name spaces, which makes Base number 0 and Person number 1.
    EXPECT_FALSE(model.concepts[0]->resolved_parent_type_name.has_value());
    EXPECT_EQ(model.concepts[1]->resolved_parent_type_name->representation(), "lib::Base");
    EXPECT_EQ(model.memberships[0]->resolved_club_type_name->representation(), "app::Team");
    EXPECT_EQ(model.memberships[0]->resolved_concept_type_name->representation(), "app::Person");
    // Index 1 is S, because T is declared before it.
    const auto& fields = model.structures[1]->fields;
    // A key holds the resolved name on its own node, whereas the optional below leaves it on the
    // reference node of its element type. The casts give null for another node kind, so a changed
    // field order would crash here and not fail neatly.
    EXPECT_EQ(std::dynamic_pointer_cast<NodeTypeKey>(fields[0]->type)->resolved_type_name->representation(),
              "app::Person");
    const auto next = std::dynamic_pointer_cast<NodeTypeOptional>(fields[1]->type);
    EXPECT_EQ(std::dynamic_pointer_cast<NodeTypeReference>(next->element_type)->resolved_type_name->representation(),
              "app::T");
    // The keyword any gets a resolved name as well, placed in a name space whose uuid is nil and
    // so kept apart from declared types.
    const auto any = std::dynamic_pointer_cast<NodeTypeReference>(fields[2]->type)->resolved_type_name;
    EXPECT_EQ(any->name(), "any");
    EXPECT_EQ(any->nameSpace().uuid(), Zorun::UUId::nil());
    EXPECT_EQ(model.attachments[0]->resolved_key_type_name->representation(), "app::Person");
    // A name declared in one name space only passes unqualified in a pool.
    const auto& function = model.functionPools[0]->functions[0];
    EXPECT_EQ(std::dynamic_pointer_cast<NodeTypeReference>(function->return_type)->resolved_type_name->representation(),
              "app::S");
}

}  // namespace
