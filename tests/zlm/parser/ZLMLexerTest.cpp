#include "ZLMParserFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tokens of a text, named as the parser's messages name them ('key<', IDENTIFIER),
// named tokens with their text, and the lexer's errors in between as "!<message>".
// The lexer's errors also go to the report.
std::vector<std::string> lexBuilder(const std::shared_ptr<Zorun::ZLMBuilder>& builder,
                                    const std::shared_ptr<Zorun::ZLMParseReport>& report) {
    antlr4::ANTLRInputStream input(builder->content());
    Zorun::ZLMP::ZLMLexer lexer(&input);
    Zorun::ZLMP::ErrorListener listener(builder, report);
    lexer.removeErrorListeners();
    lexer.addErrorListener(&listener);
    std::vector<std::string> result;
    size_t reported = 0;
    for (;;) {
        auto token = lexer.nextToken();
        // Errors are reported before the token that follows them.
        while (reported < report->errors().size()) {
            result.push_back("!" + report->errors()[reported]->message());
            ++reported;
        }
        if (token->getType() == antlr4::Token::EOF) {
            break;
        }
        const auto name = lexer.getVocabulary().getDisplayName(token->getType());
        result.push_back(name.front() == '\'' ? name : name + " " + token->getText());
    }
    return result;
}

std::vector<std::string> lex(const std::string& text) {
    auto builder = Zorun::ZLMBuilder::make();
    builder->append("t.zlm", text);
    return lexBuilder(builder, Zorun::ZLMParseReport::make());
}

struct LexCase {
    std::string text;
    std::vector<std::string> tokens;
};

class ZLMLexerCases : public ::testing::TestWithParam<LexCase> {};

TEST_P(ZLMLexerCases, CutsTheTextIntoTokens) { EXPECT_EQ(lex(GetParam().text), GetParam().tokens); }

INSTANTIATE_TEST_SUITE_P(
    ZLMLexer, ZLMLexerCases,
    ::testing::Values(
        // Keywords beat identifiers only on an exact match.
        LexCase{"namespace namespaces Namespace namespace_1",
                {"'namespace'", "IDENTIFIER namespaces", "IDENTIFIER Namespace", "IDENTIFIER namespace_1"}},
        LexCase{"club clubs Club", {"'club'", "IDENTIFIER clubs", "IDENTIFIER Club"}},
        // "is a" holds exactly one blank.
        LexCase{"is a", {"'is a'"}},
        LexCase{"is  a", {"IDENTIFIER is", "IDENTIFIER a"}},
        LexCase{"is\na", {"IDENTIFIER is", "IDENTIFIER a"}},
        // The type keywords include their '<'.
        LexCase{"key<Person>", {"'key<'", "IDENTIFIER Person", "'>'"}},
        LexCase{"key <Person>",
                {"IDENTIFIER key", "! token recognition error at: '<'.", "IDENTIFIER Person", "'>'"}},
        // One qualifier at most; identifiers begin with a letter.
        LexCase{"ns::Person", {"IDENTIFIER ns::Person"}},
        LexCase{"a::b::c",
                {"IDENTIFIER a::b", "! token recognition error at: ':'.", "! token recognition error at: ':'.",
                 "IDENTIFIER c"}},
        LexCase{"_x", {"! token recognition error at: '_'.", "IDENTIFIER x"}},
        LexCase{"1abc", {"NUMBER 1", "IDENTIFIER abc"}},
        // Numbers.
        LexCase{"007", {"NUMBER 0", "NUMBER 0", "NUMBER 7"}},
        LexCase{"-0.5e-3 12E+4", {"NUMBER -0.5e-3", "NUMBER 12E+4"}},
        LexCase{"1. ", {"NUMBER 1", "! token recognition error at: '. '."}},
        LexCase{"1.e5", {"NUMBER 1", "CASE .e5"}},
        LexCase{"+1", {"! token recognition error at: '+'.", "NUMBER 1"}},
        // Cases.
        LexCase{".Red", {"CASE .Red"}},
        LexCase{". Red", {"! token recognition error at: '. '.", "IDENTIFIER Red"}},
        // UUIDs, in either case; a blank inside breaks them.
        LexCase{"{0123abcd-4567-89AB-cdef-0123456789ab}", {"UUID {0123abcd-4567-89AB-cdef-0123456789ab}"}},
        LexCase{"{0123abcd-4567-89AB-cdef-0123456789a}",
                {"'{'", "NUMBER 0", "NUMBER 123", "IDENTIFIER abcd", "NUMBER -4567", "NUMBER -89", "IDENTIFIER AB",
                 "! token recognition error at: '-c'.", "IDENTIFIER def", "NUMBER -0", "NUMBER 123456789",
                 "IDENTIFIER a", "'}'"}},
        // Strings and documentation strings keep their quotes and escapes.
        LexCase{"\"a\\nb\" \"\"", {"STRING \"a\\nb\"", "STRING \"\""}},
        LexCase{"\"line\nbreak\"", {"STRING \"line\nbreak\""}},
        LexCase{"\"\"\"\"\"\"", {"DOCSTR \"\"\"\"\"\""}},
        LexCase{"\"\"\"doc \\\"q\\\" more\"\"\"", {"DOCSTR \"\"\"doc \\\"q\\\" more\"\"\""}},
        // An unfinished string runs to the end; messages show its line feed as \n.
        LexCase{"\"\"\"a\"b\"\"\"", {"STRING \"\"", "STRING \"a\"", "IDENTIFIER b", "STRING \"\"", "! token recognition error at: '\"\\n'."}},
        LexCase{"\"a\\xb\"", {"! token recognition error at: '\"a\\x'.", "IDENTIFIER b", "! token recognition error at: '\"\\n'."}},
        // Blanks and comments are skipped; a form feed or a letter outside ASCII is not a token.
        LexCase{" \t\r\n// note\n", {}},
        LexCase{"\f", {"! token recognition error at: '\f'."}},
        LexCase{"\xC3\xA9", {"! token recognition error at: '\xC3\xA9'."}}));

TEST(ZLMLexer, ReportsErrorsAtTheirSourceLineAndColumnFromOne) {
    auto builder = Zorun::ZLMBuilder::make();
    builder->append("a.zlm", "x\ny");
    builder->append("b.zlm", "\n  <");
    auto report = Zorun::ZLMParseReport::make();
    EXPECT_EQ(lexBuilder(builder, report), (std::vector<std::string>{"IDENTIFIER x", "IDENTIFIER y",
                                                                     "! token recognition error at: '<'."}));
    ASSERT_EQ(report->errors().size(), 1u);
    EXPECT_EQ(report->errors()[0]->representation(), "b.zlm:2:3:  token recognition error at: '<'.");
}

}  // namespace
