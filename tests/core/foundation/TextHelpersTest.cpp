/*
 * Pins down the exact results of the free text helpers, from joining, splitting and replacing to
 * case changes, identifier checks, truncation and the generation of C array and UUID text. The
 * tests share no state, so they can run in any order; a table of input and expected result drives
 * several of them, and the input is streamed into the failure message. Most of the weight lies on
 * the edges: empty text, a trailing separator, a limit equal to the length, bytes outside ASCII,
 * and cuts past the end, which raise std::out_of_range.
 */
#include "core/foundation/Zorun_TextHelpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Zorun {
namespace {

using Pieces = std::vector<std::string>;

TEST(TextHelpers, JoinPutsTheSeparatorBetweenNeighboursOnly) {
    EXPECT_EQ(join({}, ", "), "");
    EXPECT_EQ(join({"x"}, ", "), "x");
    EXPECT_EQ(join({"a", "b", "c"}, ", "), "a, b, c");
    // Empty pieces still count as neighbours, so two of them give one separator.
    EXPECT_EQ(join({"", ""}, ":"), ":");
}

// Just one trailing empty piece is dropped: "a:" gives {"a"}, but "a::" gives {"a", ""}. Splitting
// therefore does not always undo joining: {"a", ""} joined with a colon is "a:", which splits into
// {"a"}.
TEST(TextHelpers, SplitKeepsEmptyPiecesButNoTrailingOne) {
    const std::vector<std::pair<std::string, Pieces>> cases = {
        {"", {}},           {":", {""}},          {"a:b", {"a", "b"}},         {"a::b", {"a", "", "b"}},
        {":a", {"", "a"}},  {"a:", {"a"}},        {"a::", {"a", ""}},          {"abc", {"abc"}},
    };
    for (const auto& [text, pieces] : cases) {
        EXPECT_EQ(split(text, ':'), pieces) << text;
    }
}

TEST(TextHelpers, RecordPieces) {
    EXPECT_EQ(joinColon("a", "b"), "a:b");
    EXPECT_EQ(mapEntryRepresentation("k", "v"), "k: v");
    EXPECT_EQ(fieldRepresentation("n", "1"), "n=1");
    EXPECT_EQ(optionalRepresentation("3"), "Optional(3)");
}

TEST(TextHelpers, ReplaceAllNeverSearchesTheReplacement) {
    std::string text = "aa";
    // The search goes on behind the inserted text. Each of the two letters is replaced once,
    // giving four; searching the replacement again would find a new "a" every time and never end.
    EXPECT_EQ(replaceAll(text, "a", "aa"), 2u);
    EXPECT_EQ(text, "aaaa");

    std::string html = "<a><b>";
    EXPECT_EQ(replaceAll(html, "<", "&lt;"), 2u);
    EXPECT_EQ(replaceAll(html, ">", "&gt;"), 2u);
    EXPECT_EQ(html, "&lt;a&gt;&lt;b&gt;");

    std::string unchanged = "abc";
    // An empty search text matches nowhere and counts 0 instead of matching at every position.
    EXPECT_EQ(replaceAll(unchanged, "", "x"), 0u);
    EXPECT_EQ(unchanged, "abc");
}

TEST(TextHelpers, StripEnclosingAndSuffixFrom) {
    EXPECT_EQ(stripEnclosing("\"ab\"", 1), "ab");
    // With n = 1 both characters are enclosing ones, so nothing is left; n = 3 on the same text
    // lies past its end and throws.
    EXPECT_EQ(stripEnclosing("ab", 1), "");
    EXPECT_EQ(stripEnclosing("\"\"\"doc\"\"\"", 3), "doc");
    EXPECT_EQ(stripEnclosing("abcd", 3), "d");  // shorter than 2n: the part after n
    EXPECT_THROW(stripEnclosing("ab", 3), std::out_of_range);

    EXPECT_EQ(suffixFrom("abc", 1), "bc");
    // A start equal to the length is still in range and gives the empty text; one further throws.
    EXPECT_EQ(suffixFrom("abc", 3), "");
    EXPECT_THROW(suffixFrom("abc", 4), std::out_of_range);
}

TEST(TextHelpers, TestsAndCase) {
    EXPECT_TRUE(endsWith("abc", ""));
    EXPECT_TRUE(endsWith("abc", "bc"));
    EXPECT_FALSE(endsWith("bc", "abc"));
    // Only ASCII letters change case; the byte C9 stays as it is. The z behind it also ends the
    // hex escape, which would swallow a following hex digit.
    EXPECT_EQ(toLower("AbC\xC9z1"), "abc\xC9z1");
    EXPECT_EQ(toUpper("aBc\xe9z1"), "ABC\xe9Z1");
    EXPECT_EQ(lowerFirst("ABC"), "aBC");
    EXPECT_EQ(upperFirst("abc"), "Abc");
    EXPECT_EQ(upperFirst(""), "");
    EXPECT_TRUE(hasNameSpaceSeparator("a::b"));
    EXPECT_FALSE(hasNameSpaceSeparator("a:b"));
}

TEST(TextHelpers, ValidIdentifiers) {
    for (const char* valid : {"a", "Abc_1", "x__"}) {
        EXPECT_TRUE(isValidIdentifier(valid)) << valid;
    }
    // An identifier starts with a letter, so a leading underscore or digit is refused although
    // both may follow later. The last entry holds the two UTF-8 bytes of an accented letter, which
    // do not count as letters.
    for (const char* invalid : {"", "_a", "1a", "a b", "a-b", "caf\xc3\xa9"}) {
        EXPECT_FALSE(isValidIdentifier(invalid)) << invalid;
    }
}

TEST(TextHelpers, Truncate) {
    EXPECT_EQ(truncate("abc", 4, true), "abc");
    // The dots count towards the limit, and with dots a text exactly as long as the limit is
    // already cut: four characters become one plus three dots. A limit of 2 leaves room for two
    // dots only.
    EXPECT_EQ(truncate("abcd", 4, true), "a...");
    EXPECT_EQ(truncate("abcdef", 4, false), "abcd");
    EXPECT_EQ(truncate("abcdef", 2, true), "..");
}

TEST(TextHelpers, ConvertCaseInsertsUnderscoresBetweenWords) {
    // A run of capitals is one word up to the capital that starts the next ("XML", "Parser"), yet
    // "IDs" stays whole. A digit after a letter starts a word, and underscores already there are
    // neither doubled nor merged.
    const std::vector<std::pair<std::string, std::string>> upper = {
        {"", ""},           {"fooBar", "FOO_BAR"}, {"XMLParser", "XML_PARSER"}, {"Vec3", "VEC_3"},
        {"my_Name", "MY_NAME"}, {"IDs", "IDS"},   {"Foo", "FOO"},               {"a__B", "A__B"},
    };
    for (const auto& [text, expected] : upper) {
        EXPECT_EQ(convertCase(text, 1), expected) << text;
    }
    EXPECT_EQ(convertCase("fooBar", 2), "foo_bar");
    // Mode 1 gives upper case and 2 lower case, while 0 inserts the underscore and leaves the
    // letters alone.
    EXPECT_EQ(convertCase("fooBar", 0), "foo_Bar");
}

TEST(TextHelpers, BlobsAndStringsKeepEveryByte) {
    // The length is passed because the zero byte would otherwise end the literal after "a".
    const std::string text("a\0b\xff", 4);
    const Blob blob = blobFromString(text);
    EXPECT_EQ(blob, (Blob{'a', 0, 'b', 0xff}));
    EXPECT_EQ(stringFromBlob(blob), text);
}

TEST(TextHelpers, LineCountAndIndent) {
    const std::vector<std::pair<std::string, std::size_t>> counts = {
        {"", 0}, {"\n", 1}, {"a\n", 1}, {"a\nb", 2}, {"a\n\nb", 3}};
    // A newline ends a line rather than starting one, so "a\n" has one line, while an unfinished
    // last line counts too: "a\nb" has two.
    for (const auto& [text, count] : counts) {
        EXPECT_EQ(lineCount(text), count) << text;
    }
    EXPECT_EQ(indentLines("", "> "), "");
    // Blank lines get the prefix as well, and a missing final newline is added.
    EXPECT_EQ(indentLines("a\n\nb", "> "), "> a\n> \n> b\n");
    EXPECT_EQ(indentLines("a\n", "  "), "  a\n");
    EXPECT_EQ(indentLines("\n", "-"), "-\n");
}

TEST(TextHelpers, LeadingDots) {
    EXPECT_EQ(withLeadingDots(0, "x"), "x");
    EXPECT_EQ(withLeadingDots(1, "x"), "x");
    // A level n gives n - 1 dots, so 0 and 1 both give none.
    EXPECT_EQ(withLeadingDots(3, "x"), "..x");
}

TEST(TextHelpers, CArrayDumpLaysOutTwelveBytesALine) {
    EXPECT_EQ(cArrayDump("icon", {1, 171}), "static unsigned char const icon_data[] = {\n 0x01, 0xab\n};\n");
    EXPECT_EQ(cArrayDump("e", {}), "static unsigned char const e_data[] = {\n};\n");
    // One byte more than a row holds, to show the break: the full row ends in a comma, the last
    // byte has none.
    const std::vector<std::uint8_t> thirteen(13, 0x10);
    EXPECT_EQ(cArrayDump("t", thirteen),
              "static unsigned char const t_data[] = {\n"
              " 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10,\n"
              " 0x10\n};\n");
}

TEST(TextHelpers, UuidTextFromHexDigest) {
    EXPECT_EQ(uuidTextFromHexDigest("0123456789abcdef0123456789abcdef"), "01234567-89ab-cdef-0123-456789abcdef");
    // Dashes follow digits 8, 12, 16 and 20, so 20 digits are the least accepted and leave the
    // last group empty; 19 throw.
    EXPECT_EQ(uuidTextFromHexDigest("01234567890123456789"), "01234567-8901-2345-6789-");
    // The first 20 digits and four dashes fill 24 characters; the other 20 digits follow uncut,
    // not limited to twelve.
    EXPECT_EQ(uuidTextFromHexDigest(std::string(40, 'f')).substr(24), std::string(20, 'f'));
    EXPECT_THROW(uuidTextFromHexDigest(std::string(19, '0')), std::out_of_range);
}

}  // namespace
}  // namespace Zorun
