/*
 * Tests the rules on definition names: no qualified or reserved names, one name per name-space
 * uuid and one uuid per name, and no identifier defined twice in a name space. The checks run in
 * stages, and an error in an earlier stage keeps later ones from running, so several tests combine
 * faults to show which are reported together and which are held back. The Checked fixture parses
 * the text, runs the checks and returns the errors sorted by place, not in the order they were
 * found.
 */
#include "ZLMChecksFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ZLMChecksTesting;
using Errors = std::vector<std::string>;

TEST(ZLMNameChecks, CleanTextsGiveNoError) {
    // An empty text and an empty block are both valid input.
    EXPECT_EQ(Checked("").errors(), Errors{});
    EXPECT_EQ(Checked(app("")).errors(), Errors{});
    // Two blocks with the same name and uuid form one name space, so Line can use Point from the
    // first block. The pool stands outside both and may write Point with or without the qualifier.
    const Checked checked(app("concept Person;\nclub Team;\nmembership Team Person;\nenum Color { Red, Green };\n"
                              "struct Point { float x = 1; Color c = .Red; key<Person> owner; };\n"
                              "attachment<Person, Point> home;\n") +
                          block("app", U1, "struct Line { Point a; Point b; };\n") +
                          "function_pool Tools " + U3 + " {\nPoint middle(app::Line line);\n};\n");
    // The fixture skips the checks after a syntax error, so this shows that the empty list below
    // is really their result.
    EXPECT_EQ(checked.syntaxErrors, 0u);
    EXPECT_EQ(checked.errors(), Errors{});
}

TEST(ZLMNameChecks, QualifiedDefinitionNameIsRefusedAtItsName) {
    EXPECT_EQ(Checked("namespace a::b " + U1 + " {\n};\n").errors(),
              Errors{"t.zlm:1:11: a type reference a::b is used as an identifier at t.zlm:1:11."});
    // The check goes on after its first error, so both concepts are reported in one run.
    EXPECT_EQ(Checked(app("concept x::A;\nconcept x::B;\n")).errors(),
              (Errors{"t.zlm:2:9: a type reference x::A is used as an identifier at t.zlm:2:9.",
                      "t.zlm:3:9: a type reference x::B is used as an identifier at t.zlm:3:9."}));
    EXPECT_EQ(Checked("function_pool a::P " + U3 + " {\n};\n").errors(),
              Errors{"t.zlm:1:15: a type reference a::P is used as an identifier at t.zlm:1:15."});
}

// Reserved words are matched whole and by exact case: class is refused, while Class and classes
// are accepted.
TEST(ZLMNameChecks, ReservedDefinitionNames) {
    struct Case {
        std::string text;
        Errors errors;
    };
    // The expected column is that of the name, which depends on the keyword before it: 8 after
    // struct, 6 after enum and 11 after namespace.
    const std::vector<Case> cases = {
        {app("struct class { int32 x; };\n"), {"t.zlm:2:8: class is an identifier reserved by zorun."}},
        {app("struct bool { int32 x; };\n"), {"t.zlm:2:8: bool is an identifier reserved by zorun."}},
        {app("enum int { A };\n"), {"t.zlm:2:6: int is an identifier reserved by zorun."}},
        {block("class", U1, ""), {"t.zlm:1:11: class is an identifier reserved by zorun."}},
        {app("struct Class { int32 x; };\nstruct classes { int32 x; };\n"), {}},
        // Cases and fields are not looked at here: the gate stays open and only the
        // field check reports the field.
        {app("enum E { delete };\nstruct S { int32 lambda; };\n"),
         {"t.zlm:3:18: The field lambda of struct S uses a reserved identifier by zorun."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Checked(c.text).errors(), c.errors) << c.text;
    }
}

TEST(ZLMNameChecks, QualifiedNamesComeBeforeReservedNamesAndGateTheRest) {
    // The reserved block name stands first in the text, but the qualified-name check
    // runs over every kind first; the name-space conflict waits for both to be fixed.
    const Checked checked(block("class", U1, "") + block("other", U1, "concept a::C;\n"));
    // Both blocks use U1 under different names, which would be a conflict, but no such message may
    // appear while the two name errors stand.
    EXPECT_EQ(checked.messages(), (Errors{"class is an identifier reserved by zorun.",
                                          "a type reference a::C is used as an identifier at t.zlm:4:9."}));
    EXPECT_EQ(checked.report->errors().back()->line(), 4u);
}

TEST(ZLMNameChecks, NameSpaceNameConsistency) {
    const std::string uuid = "{00000000-0000-0000-0000-000000000001}";
    EXPECT_EQ(Checked(block("A", U1, "") + block("B", U1, "") + block("B", U1, "")).errors(),
              (Errors{"t.zlm:3:1: The namespace name B for uuid " + uuid +
                          " is different from the previous definition A at t.zlm:1:1.",
                      "t.zlm:5:1: The namespace name B for uuid " + uuid +
                          " is different from the previous definition A at t.zlm:1:1."}));
    // Names are compared by exact case, so a differs from A, while the repeated A passes.
    EXPECT_EQ(Checked(block("A", U1, "") + block("A", U1, "") + block("a", U1, "")).errors(),
              Errors{"t.zlm:5:1: The namespace name a for uuid " + uuid +
                     " is different from the previous definition A at t.zlm:1:1."});
    EXPECT_EQ(Checked(block("A", U1, "") + block("a", U2, "")).errors(), Errors{});
}

TEST(ZLMNameChecks, NameSpaceUUIdConsistencyRunsAfterTheNameCheck) {
    // The opposite direction: one name with two uuids. The error stands at the start of the block,
    // in column 1, and not at the name.
    EXPECT_EQ(Checked(block("A", U1, "") + block("A", U2, "")).errors(),
              Errors{"t.zlm:3:1: The namespace uuid {00000000-0000-0000-0000-000000000002} for A is different "
                     "from the previous definition {00000000-0000-0000-0000-000000000001} at t.zlm:1:1."});
    // (U1, A), (U1, B), (U2, A): one error from each check.
    const Checked both(block("A", U1, "") + block("B", U1, "") + block("A", U2, ""));
    // Stops before the indexing below if either error is missing. Having both shows that a name
    // conflict does not hold back the uuid check.
    ASSERT_EQ(both.errors().size(), 2u);
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the text without fixing the rest of the message.
    EXPECT_EQ(both.errors()[0].rfind("t.zlm:3:1: The namespace name B", 0), 0u);
    EXPECT_EQ(both.errors()[1].rfind("t.zlm:5:1: The namespace uuid", 0), 0u);
}

TEST(ZLMNameChecks, IdentifierAlreadyUsedInOneNameSpace) {
    // The concept counts as first although the structure stands earlier in the text.
    EXPECT_EQ(Checked(app("struct A { int32 x; };\nconcept A;\n")).errors(),
              Errors{"t.zlm:2:8: The identifier A is already used by concept A at t.zlm:3:1."});
    EXPECT_EQ(Checked(app("struct A { int32 x; };\nstruct A { int32 y; };\nstruct A { int32 z; };\n")).errors(),
              (Errors{"t.zlm:3:8: The identifier A is already used by struct A at t.zlm:2:1.",
                      "t.zlm:4:8: The identifier A is already used by struct A at t.zlm:2:1."}));
    // The location of the first definition is where its documentation begins.
    EXPECT_EQ(Checked(app("\"\"\"Doc\"\"\" club C;\nenum C { X };\n")).errors(),
              Errors{"t.zlm:3:6: The identifier C is already used by club C at t.zlm:2:1."});
    // Accepted side by side: a name that differs in case, an attachment named like a concept, and
    // the same name in another name space.
    EXPECT_EQ(Checked(app("concept A;\nstruct a { int32 x; };\nattachment<A, int32> A;\n") +
                      block("lib", U2, "struct A { int32 x; };\n"))
                  .errors(),
              Errors{});
}

TEST(ZLMNameChecks, IdentifierAlreadyUsedAcrossSourcesNamesTheFirstSource) {
    const Checked checked({{"a.zlm", app("enum E { X };\n")}, {"b.zlm", app("enum E { Y };\n")}});
    EXPECT_EQ(checked.errors(), Errors{"b.zlm:2:6: The identifier E is already used by enum E at a.zlm:2:1."});
}

TEST(ZLMNameChecks, LexerErrorBeforeTheChecksEndsThemAtTheFirstGate) {
    // "#" matches no token; the parser still builds the tree, and the unknown type is
    // not reported because the lexer error closes the first gate.
    const Checked checked(app("struct S { Missing m; };\n#\n"));
    // The lexer error is not counted as a syntax error, so the fixture does call the checks, and
    // it is their own gate that ends them.
    EXPECT_EQ(checked.syntaxErrors, 0u);
    ASSERT_EQ(checked.errors().size(), 1u);
    // The remaining error must be the lexer's. Its wording is left open; what matters is that it
    // does not mention the unknown type.
    EXPECT_EQ(checked.errors()[0].find("Missing"), std::string::npos);
}

}  // namespace
