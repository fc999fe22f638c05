/*
 * Exercises the checks that compare a field's default value with its declared type. Small sources
 * are built as text, parsed and checked by the Checked fixture, and the resulting messages or
 * places are compared in full, so an extra error fails a test just as a missing one does. Later
 * tests read the checked model itself, to see what number literals carry once the checks have run
 * and in which name space a nested structure's field types are looked up.
 */
#include "ZLMChecksFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZLMChecksTesting;
using Errors = std::vector<std::string>;

// The messages for "struct S { <field>; };" beside an enumeration Color and a structure P.
Errors defaultValueMessages(const std::string& field) {
    return Checked(app("enum Color { Red, Green };\nstruct P { float x; float y; };\nconcept User;\nstruct S { " + field +
                       "; };\n"))
        .messages();
}

// Rows pair a field with the complete list of messages it must give, so an empty list means the
// value is accepted.
TEST(ZLMDefaultValueCheck, LiteralsAgainstTypes) {
    // Number ranges include both ends: 255 fits uint8 and 256 does not. For float, 1e39 is too
    // large, while the tiny 1e-50 is accepted. A mat<double, 2, 3> wants an outer list of 2 lists
    // of 3, so {{1, 2, 3}, {4, 5}} passes the outer length and fails on its second inner list. An
    // optional takes the bare value, not a list around it, and a set may repeat a value.
    const std::vector<std::pair<std::string, Errors>> cases = {
        {"uint8 a = 255", {}},
        {"uint8 a = 256", {"the literal 256 is in not the range of uint8."}},
        {"uint8 a = -0", {"the literal -0 is in not the range of uint8."}},
        {"uint8 a = -1", {"the literal -1 is in not the range of uint8."}},
        {"int8 a = -128", {}},
        {"int8 a = -129", {"the literal -129 is in not the range of int8."}},
        {"int64 a = -9223372036854775808", {}},
        {"uint64 a = 18446744073709551615", {}},
        {"uint64 a = 18446744073709551616", {"the literal 18446744073709551616 is in not the range of uint64."}},
        // An integer type takes integers only, never a fraction or an exponent.
        {"uint8 a = 1.9", {"the literal 1.9 is in not the range of uint8."}},
        {"int32 a = 2e10", {"the literal 2e10 is in not the range of int32."}},
        {"float a = 1e39", {"the literal 1e39 is in not the range of float."}},
        {"float a = 1e-50", {}},
        {"double a = 1e309", {"the literal 1e309 is in not the range of double."}},
        {"bool a = 1", {"the literal 1 is not a bool."}},
        {"bool a = false", {}},
        {"string a = 12", {"the literal 12 is not a string."}},
        {"uuid a = 12", {"the literal 12 is in not an uuid."}},
        {"uuid a = \"x\"", {"the literal \"x\" is in not an uuid."}},
        {"uuid a = {00000000-0000-0000-0000-000000000009}", {}},
        {"int32 a = \"1\"", {"the literal \"1\" is not a number."}},
        {"vec<float, 3> a = {1, 2}", {"the length of the list must be 3."}},
        {"vec<float, 3> a = 1", {"the literal 1 is not a list of literals."}},
        {"vec<float, 3> a = {1, .A, 3}", {"the literal .A is not a number."}},
        {"mat<double, 2, 3> a = {{1, 2, 3}, {4, 5}}", {"the length of the list must be 3."}},
        {"mat<double, 2, 3> a = {{1, 2, 3}}", {"the length of the list must be 2."}},
        {"map<int32, int32> a = {{1, 2}, {3}}", {"the length of the list must be 2."}},
        {"map<int32, int32> a = {1, 2}",
         {"the literal 1 is not a list of literals.", "the literal 2 is not a list of literals."}},
        {"tuple<int32, bool> a = {1, true}", {}},
        {"tuple<int32, bool> a = {true, 1}", {"the literal true is not a number.", "the literal 1 is not a bool."}},
        {"optional<int32> a = 5", {}},
        {"optional<int32> a = {5}", {"the literal {5} is not a number."}},
        {"set<string> a = {\"a\", \"a\"}", {}},
        {"vector<uint8> a = {1, 300}", {"the literal 300 is in not the range of uint8."}},
        {"Color a = .Red", {}},
        {"Color a = .Blue", {".Blue is in not a case of the enum Color."}},
        {"Color a = .red", {".red is in not a case of the enum Color."}},
        {"Color a = 1", {"the literal 1 is in not an enum case."}},
        {"variant<int32, string> a = 1", {"The type variant<int32, string> cannot be initialized."}},
        {"key<User> a = 1", {"the type key<T> where T=User cannot be initialized."}},
        {"blob a = 1", {"The type blob cannot be initialized."}},
        {"blob_id a = 1", {"The type blob_id cannot be initialized."}},
        {"commit_id a = 1", {"The type commit_id cannot be initialized."}},
        {"any a = 1", {"The type any cannot be initialized."}},
        {"P a = {1, 2}", {}},
        {"P a = {1}", {"the length of the list must be 2."}},
        {"vector<P> a = {{1, 2}, {3}}", {"the length of the list must be 2."}},
        {"blob a", {}},
    };
    // A fresh parse for every row keeps errors from mixing between rows; the streamed field text
    // tells which row failed.
    for (const auto& [field, errors] : cases) {
        EXPECT_EQ(defaultValueMessages(field), errors) << field;
    }
}

TEST(ZLMDefaultValueCheck, ErrorsArePlacedAtTheLiteral) {
    // A wrong length is placed at the opening brace of the list concerned. In the map, column 23
    // opens the outer list and column 32 opens {3}, the entry that lacks its value.
    EXPECT_EQ(Checked(app("struct S {\nvec<float, 3> v = {1, 2};\nmap<int32, int32> m = {{1, 2}, {3}};\n};\n")).errors(),
              (Errors{"t.zlm:3:19: the length of the list must be 3.", "t.zlm:4:32: the length of the list must be 2."}));
}

// After the checks a number literal has kind 1 under a float, 2 under a double and 0 under an
// int32. The fixed text follows the kind: six decimals for float, fifteen for double, and empty
// for the integer.
TEST(ZLMDefaultValueCheck, MarksFloatAndDoubleNumbers) {
    using Zorun::ZLMP::LiteralList;
    using Zorun::ZLMP::LiteralNumber;
    // The order of the fields matters, because the lookups below use their positions: f, d, i, z,
    // t, v and p are 0 to 6. P is declared first, so S is structures[1].
    const Checked checked(app("struct P { float x; double y; };\n"
                              "struct S { float f = 2; double d = 2; int32 i = 2; float z = 1e-50; double t = 0.1;\n"
                              "vec<float, 2> v = {1.5, 3}; P p = {1, 2}; };\n"));
    // Stops the test on any error, since the expectations below dereference literals that are
    // assumed to have been accepted.
    ASSERT_EQ(checked.errors(), Errors{});
    const auto& fields = checked.model()->structures[1]->fields;
    // The cast gives null for a literal that is not a number, so this helper suits positions 0 to
    // 4; v and p hold lists and go through members().
    const auto number = [&](std::size_t index) { return std::dynamic_pointer_cast<LiteralNumber>(fields[index]->default_value); };
    EXPECT_EQ(number(0)->kind(), 1u);
    EXPECT_EQ(number(0)->fixedText(), "2.000000");
    EXPECT_EQ(number(1)->kind(), 2u);
    EXPECT_EQ(number(1)->fixedText(), "2.000000000000000");
    EXPECT_EQ(number(2)->kind(), 0u);
    EXPECT_EQ(number(2)->fixedText(), "");
    EXPECT_EQ(number(3)->fixedText(), "0.000000");
    EXPECT_EQ(number(4)->fixedText(), "0.100000000000000");
    const auto members = [&](std::size_t index) {
        return std::dynamic_pointer_cast<LiteralList>(fields[index]->default_value)->members();
    };
    // List elements are marked from the element type of the vec, so 1.5 and 3 both get six
    // decimals.
    EXPECT_EQ(std::dynamic_pointer_cast<LiteralNumber>(members(5)[0])->fixedText(), "1.500000");
    EXPECT_EQ(std::dynamic_pointer_cast<LiteralNumber>(members(5)[1])->fixedText(), "3.000000");
    // The members of a structure literal follow the nested structure's field types.
    EXPECT_EQ(std::dynamic_pointer_cast<LiteralNumber>(members(6)[0])->kind(), 1u);
    // Both members of {1, 2} are written as integers; the kinds 1 and 2 come from x being a float
    // and y a double.
    EXPECT_EQ(std::dynamic_pointer_cast<LiteralNumber>(members(6)[1])->kind(), 2u);
}

TEST(ZLMDefaultValueCheck, NestedStructureFieldsAreReadInTheirOwnNameSpace) {
    // lib::Inner's field type "Code" is lib's enumeration; app has a structure Code that
    // must not be what the member is tested against.
    const Checked checked(block("lib", U2, "enum Code { On, Off };\nstruct Inner { Code c; };\n") +
                          app("struct Code { int32 x; };\nstruct S { lib::Inner i = {.On}; lib::Inner j = {.No}; };\n"));
    // A single message shows that .On was accepted through lib's enumeration. Had Code been looked
    // up in app, where it is a structure, .On would have failed as well.
    EXPECT_EQ(checked.messages(), Errors{".No is in not a case of the enum Code."});
}

}  // namespace
