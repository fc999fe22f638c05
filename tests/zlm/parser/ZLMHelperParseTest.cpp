/*
 * Pins down what ZLMHelper::parse reports and returns for whole texts: syntax errors, lexer
 * errors, failed checks, bad encoding and excessive nesting. parseText wraps one text as m.zlm and
 * passes it to parseBuilder, which runs the parse, flattens the report into strings and checks
 * that both outputs are set exactly when the parse succeeds. Errors are compared as full strings
 * with source, line and column, so changing a test text also moves its expected positions. Input
 * that is not UTF-8 takes another path: it leaves the parse as an exception and not as an entry of
 * the report.
 */
#include "core/foundation/Zorun_Error.h"
#include "zlm/model/Zorun_ZLMConcept.h"
#include "zlm/model/Zorun_ZLMStructure.h"
#include "zlm/model/Zorun_ZLMStructureField.h"
#include "zlm/model/Zorun_ZLMType.h"
#include "zlm/parser/Zorun_ZLMHelper.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <antlr4-runtime.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zorun::ZLMBuilder;
using Zorun::ZLMHelper;
using Zorun::ZLMParseReport;

const std::string NameSpaceHead = "namespace app {0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0} {\n";

// The registry's definitions are not kept: parseBuilder checks just whether they were set. The
// errors are copied as text, so a test can compare them in one step.
struct ParseOutcome {
    bool parsed;
    std::vector<std::string> errors;
    std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
};

// The default argument makes a new report for each call. Passing one in lets a test start with
// errors already held, and those come back in the result along with new ones.
ParseOutcome parseBuilder(const std::shared_ptr<ZLMBuilder>& builder,
                          const std::shared_ptr<ZLMParseReport>& report = ZLMParseReport::make()) {
    std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
    std::shared_ptr<Zorun::Definitions> definitions;
    const bool parsed = ZLMHelper::parse(builder, report, zlmDefinitions, definitions);
    // Each entry reads "source:line:column: message". Lexer and parser messages begin with a blank
    // of their own, which gives two blanks after the colon in the expected strings; messages of
    // the later checks have one.
    std::vector<std::string> errors;
    for (const auto& error : report->errors()) {
        errors.push_back(error->representation());
    }
    // Both outputs are assigned together, and only on success.
    EXPECT_EQ(definitions != nullptr, parsed);
    EXPECT_EQ(zlmDefinitions != nullptr, parsed);
    return {parsed, errors, zlmDefinitions};
}

ParseOutcome parseText(const std::string& text) {
    auto builder = ZLMBuilder::make();
    builder->append("m.zlm", text);
    return parseBuilder(builder);
}

struct SyntaxCase {
    std::string text;
    std::vector<std::string> errors;
};

class ZLMSyntaxErrors : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(ZLMSyntaxErrors, AreReportedAtTheirSourceLineAndColumn) {
    const auto outcome = parseText(GetParam().text);
    EXPECT_FALSE(outcome.parsed);
    EXPECT_EQ(outcome.zlmDefinitions, nullptr);
    EXPECT_EQ(outcome.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    ZLMHelper, ZLMSyntaxErrors,
    ::testing::Values(
        // Parser errors get " <message>." and pos = column + 1.
        SyntaxCase{NameSpaceHead + "struct S { int32 x; }\n};\n};", {"m.zlm:3:1:  extraneous input '}' expecting ';'."}},
        SyntaxCase{"concept A;", {"m.zlm:1:1:  mismatched input 'concept' expecting {<EOF>, 'namespace', "
                                  "'function_pool', 'attachment_function_pool', DOCSTR}."}},
        SyntaxCase{NameSpaceHead + "struct S { int32 x = }; };",
                   {":3:0: mismatched input '<EOF>' expecting '}'",
                    "m.zlm:2:22:  mismatched input '}' expecting {'{', 'true', 'false', CASE, STRING, NUMBER, UUID}."}},
        SyntaxCase{NameSpaceHead + "concept A is  a B; };", {"m.zlm:2:11:  mismatched input 'is' expecting {';', 'is a'}."}},
        // An empty enumeration and an empty literal list are refused.
        SyntaxCase{NameSpaceHead + "enum E { }; };", {"m.zlm:2:10:  mismatched input '}' expecting {IDENTIFIER, DOCSTR}."}},
        // Two errors far apart are both reported.
        SyntaxCase{NameSpaceHead + "concept A\n\n\n\nclub B\n};",
                   {":8:0: mismatched input '<EOF>' expecting '}'",
                    "m.zlm:6:1:  mismatched input 'club' expecting {';', 'is a'}.",
                    "m.zlm:7:1:  extraneous input '}' expecting ';'."}},
        // At the end of the input no part holds the line: no source, the global line,
        // the column from 0 and the message unchanged.
        SyntaxCase{NameSpaceHead + "concept A;", {":3:0: mismatched input '<EOF>' expecting '}'"}}));

// The second part has a blank start, a comment and a tab, so the joined text gives the parser no
// token besides the end of the input. The outputs are then present but empty, not null.
TEST(ZLMHelper, ParseOfAnEmptyOrCommentOnlyBuilderSucceedsWithEmptyDefinitions) {
    auto builder = ZLMBuilder::make();
    builder->append("a.zlm", "");
    builder->append("b.zlm", "  // only a comment\n\t");
    const auto outcome = parseBuilder(builder);
    EXPECT_TRUE(outcome.parsed);
    EXPECT_TRUE(outcome.errors.empty());
    ASSERT_NE(outcome.zlmDefinitions, nullptr);
    EXPECT_TRUE(outcome.zlmDefinitions->concepts.empty());
    EXPECT_TRUE(outcome.zlmDefinitions->structures.empty());
}

TEST(ZLMHelper, ParserErrorInASecondSourceIsPlacedInThatSource) {
    auto builder = ZLMBuilder::make();
    builder->append("first.zlm", "// 1\n// 2\n// 3\n// 4\n// 5");  // global lines 1 to 5
    builder->append("second.zlm", NameSpaceHead + "\nclub;\n};");  // global lines 6 to 9
    const auto outcome = parseBuilder(builder);
    EXPECT_FALSE(outcome.parsed);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"second.zlm:3:5:  missing IDENTIFIER at ';'."});
}

// The lexer drops the unknown character, so the remaining tokens form a correct text and the
// parser has nothing to add. The one entry in the report is still enough to withhold both outputs.
TEST(ZLMHelper, LexerErrorAloneStopsAfterTheChecksWithoutOutputs) {
    const auto outcome = parseText(NameSpaceHead + "concept A; $\n};");
    EXPECT_FALSE(outcome.parsed);
    EXPECT_EQ(outcome.zlmDefinitions, nullptr);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"m.zlm:2:12:  token recognition error at: '$'."});
}

TEST(ZLMHelper, ErrorHeldBeforeTheParseMakesItFail) {
    auto builder = ZLMBuilder::make();
    builder->append("m.zlm", NameSpaceHead + "concept A;\n};");
    const auto report = ZLMParseReport::make();
    // The text itself is correct. Success depends on the whole report being free of errors, not on
    // whether this parse added one, so a report must not be reused after a failure.
    report->addError("x", 1, 1, "earlier");
    const auto outcome = parseBuilder(builder, report);
    EXPECT_FALSE(outcome.parsed);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"x:1:1: earlier"});
}

TEST(ZLMHelper, ParseConvertsATextWithoutTypeReferences) {
    const auto outcome = parseText(NameSpaceHead + "\"\"\" A thing.\n\"\"\" concept A;\nclub C;\nenum E { Red, Green };\n};");
    ASSERT_TRUE(outcome.parsed);
    ASSERT_EQ(outcome.zlmDefinitions->concepts.size(), 1u);
    EXPECT_EQ(outcome.zlmDefinitions->concepts[0]->representation(), "app::A");
    // The triple quotes are removed, but the blank and the line feed inside them are kept as
    // written.
    EXPECT_EQ(outcome.zlmDefinitions->concepts[0]->documentation, " A thing.\n");
    EXPECT_TRUE(outcome.zlmDefinitions->concepts[0]->runtime_id.isValid());
    EXPECT_EQ(outcome.zlmDefinitions->clubs.size(), 1u);
    EXPECT_EQ(outcome.zlmDefinitions->enumerations.size(), 1u);
}

TEST(ZLMHelper, ParseReportsAnUnknownTypeNameAndConvertsNothing) {
    const auto outcome = parseText(NameSpaceHead + "struct S { Point p; };\n};");
    EXPECT_FALSE(outcome.parsed);
    EXPECT_EQ(outcome.zlmDefinitions, nullptr);
    // The unqualified name is looked up in the name space around it, so the message says
    // app::Point although the text says Point. The column is that of the type, not of the field.
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"m.zlm:2:12: The type app::Point is unknown."});
}

// A count beyond 64 bits or not an integer used to escape the parse as an exception
// (or be read as another size): it is an entry of the report, and a zero count is a
// legal vec of no numbers.
TEST(ZLMHelper, ParseReportsVecAndMatCountsItCannotHold) {
    // The count has 20 nines, above the 64-bit maximum of 18446744073709551615. Column 23 is where
    // the number starts, after "struct S { vec<float, ".
    const auto huge = parseText(NameSpaceHead + "struct S { vec<float, 99999999999999999999> v; };\n};");
    EXPECT_FALSE(huge.parsed);
    EXPECT_EQ(huge.errors, std::vector<std::string>{"m.zlm:2:23: The count 99999999999999999999 in vec<T, size> must "
                                                    "be an integer from 0 to 18446744073709551615."});
    // "-2" is a valid NUMBER token, so the lexer and the grammar let it through and the range
    // check has to catch it. One error is expected, as the second count is fine.
    const auto negative = parseText(NameSpaceHead + "struct S { mat<float, -2, 2> m; };\n};");
    EXPECT_FALSE(negative.parsed);
    EXPECT_EQ(negative.errors.size(), 1u);
    const auto empty = parseText(NameSpaceHead + "struct S { vec<float, 0> v; };\n};");
    ASSERT_TRUE(empty.parsed);
    EXPECT_EQ(empty.zlmDefinitions->structures.at(0)->fields.at(0)->type->representation(), "vec<float, 0>");
}

// One text with every kind of declaration, both kinds of function pool, default values, a key and
// nested containers, so a check that wrongly refuses a legal form shows up here. The errors are
// printed with the failed assertion.
TEST(ZLMHelper, ParseConvertsATextThatPassesEveryCheck) {
    const auto outcome = parseText(
        NameSpaceHead +
        "concept Base;\nconcept Person is a Base;\nclub Team;\nmembership Team Person;\n"
        "enum Color { Red, Green };\n"
        "struct Point { float x = 1.5; double y; Color c = .Green; key<Person> owner; optional<vector<int32>> v; };\n"
        "attachment<Person, Point> home;\n};\n"
        "function_pool Tools {00000000-0000-0000-0000-0000000000aa} {\nPoint middle(Point a, Point b);\n};\n"
        "attachment_function_pool Moves {00000000-0000-0000-0000-0000000000bb} {\nmutable void move(float dx);\n};\n");
    ASSERT_TRUE(outcome.parsed) << ::testing::PrintToString(outcome.errors);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{});
    ASSERT_NE(outcome.zlmDefinitions, nullptr);
    EXPECT_EQ(outcome.zlmDefinitions->concepts.size(), 2u);
    EXPECT_EQ(outcome.zlmDefinitions->structures.size(), 1u);
    EXPECT_EQ(outcome.zlmDefinitions->attachments.size(), 1u);
}

// The input stream drops a byte order mark at the start of the joined text alone. The same builder
// is parsed twice: once b.zlm is appended, its mark lies in the middle of the text, where the
// lexer meets it as an unknown character.
TEST(ZLMHelper, ByteOrderMarkIsSkippedOnlyAtTheVeryStart) {
    auto builder = ZLMBuilder::make();
    builder->append("a.zlm", "\xEF\xBB\xBF" + NameSpaceHead + "concept A;\n};");
    EXPECT_TRUE(parseBuilder(builder).parsed);
    builder->append("b.zlm", "\xEF\xBB\xBF");
    const auto outcome = parseBuilder(builder);
    EXPECT_FALSE(outcome.parsed);
    EXPECT_EQ(outcome.errors, std::vector<std::string>{"b.zlm:1:1:  token recognition error at: '\xEF\xBB\xBF'."});
}

TEST(ZLMHelper, ContentThatIsNotUtf8IsRefusedBeforeLexing) {
    // By the rules of UTF-8 these are an overlong form, a surrogate, a value above U+10FFFF, a
    // sequence cut short, a continuation byte without a start, and a byte that cannot occur.
    for (const std::string bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "\xFF"}) {
        auto builder = ZLMBuilder::make();
        // The bytes sit inside a comment, which the lexer would skip, so a refusal can only come
        // from decoding the text. The line feed the builder adds does not complete the cut
        // sequence.
        builder->append("a.zlm", "// " + bad);
        const auto report = ZLMParseReport::make();
        std::shared_ptr<Zorun::ZLMDefinitions> zlmDefinitions;
        std::shared_ptr<Zorun::Definitions> definitions;
        try {
            // Called directly and not through parseBuilder, because the report has to be examined
            // after the exception has left the parse. It must still be without errors then.
            ZLMHelper::parse(builder, report, zlmDefinitions, definitions);
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(bad);
        } catch (const antlr4::IllegalArgumentException& error) {
            EXPECT_STREQ(error.what(), "UTF-8 string contains an illegal byte sequence");
        }
        EXPECT_FALSE(report->hasError());
    }
}

}  // namespace

namespace {

// Opens and closes depth levels around int32, so the text is well formed at any depth and nothing
// but the nesting bound can refuse it. With the braces of the name space and the structure, the
// nesting reaches depth + 2: 254 gives exactly 256 and passes, 255 gives 257 and is refused.
std::string nestedOptional(int depth) {
    std::string type;
    for (int i = 0; i < depth; ++i) type += "optional<";
    type += "int32";
    for (int i = 0; i < depth; ++i) type += ">";
    return NameSpaceHead + "struct S { " + type + " f; };\n};";
}

TEST(ZLMHelper, DeeplyNestedBracketsAreRefusedInsteadOfExhaustingTheStack) {
    // Two levels for the block and the structure, then the types: the 255th "optional<"
    // opens level 257, at column 11 + 254 * 9 from 0.
    const auto deep = parseText(nestedOptional(255));
    EXPECT_FALSE(deep.parsed);
    // The message gives the column from 1: 11 + 254 * 9 = 2297 from 0, so 2298. The parse stops
    // there, so this is the one error in the report.
    EXPECT_EQ(deep.errors, std::vector<std::string>{"m.zlm:2:2298:  brackets nested deeper than 256 levels."});
    // Far deeper than the stack would take: refused just the same.
    EXPECT_FALSE(parseText(nestedOptional(100000)).parsed);
    // Within the bound the parse goes on to the end.
    EXPECT_TRUE(parseText(nestedOptional(254)).parsed);
}

}  // namespace
