// The HTML building blocks and the page: exact texts, escaping, key marking, and the
// theme's style block.

#include "HtmlTestSupport.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/html/Zorun_Html.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zorun::Testing {
namespace {

// Compares each block with its literal HTML. An empty class or text still gives the full tag, as
// in class='' and the empty span, so the shape of the markup does not depend on the content.
TEST(HtmlBlocksTest, FixedBlocksAndSpans) {
    // The brackets show where escaping is visible: lessThan and greaterThan produce entities,
    // while braces, square brackets and parentheses stand as they are. UINT64_MAX checks that all
    // 20 digits survive, which a detour through a signed or floating-point number would spoil.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Html::divBegin(), "<div>"},
        {Html::divBeginWithClass(""), "<div class=''>"},
        {Html::divBeginWithClass("indented"), "<div class='indented'>"},
        {Html::divBeginWithClassAndId("definition", "Geo_Point"), "<div class='definition' id='Geo_Point'>"},
        {Html::divEnd(), "</div>"},
        {Html::nbsp(), "&nbsp;"},
        {Html::emptyLine(), "<div>&nbsp;</div>"},
        {Html::emptySpan(), "<span></span>"},
        {Html::separator(), ", &nbsp;"},
        {Html::tripleQuote(), "\"\"\""},
        {Html::linkToType("Geo_Point", "Point"), "<a class='link_type clr_user_type' href='#Geo_Point'>Point</a>"},
        {Html::span("x", ""), "<span class='x'></span>"},
        {Html::operatorSpan(":"), "<span class='clr_operator'>:</span>"},
        {Html::keyword("struct"), "<span class='clr_keyword'>struct</span>"},
        {Html::boolean("true"), "<span class='clr_keyword'>true</span>"},
        {Html::userType("Point"), "<span class='clr_user_type'>Point</span>"},
        {Html::zorunType("int32"), "<span class='clr_zorun_type'>int32</span>"},
        {Html::number("-1.5"), "<span class='clr_number'>-1.5</span>"},
        {Html::string("'a'"), "<span class='clr_string'>'a'</span>"},
        {Html::quote("'a'"), "<span class='clr_quote'>'a'</span>"},
        {Html::uuidValue("x"), "<span class='clr_uuid'>x</span>"},
        {Html::comment("// note"), "<span class='clr_comment'>// note</span>"},
        {Html::braceOpen(), "<span class='clr_operator'>{</span>"},
        {Html::braceClose(), "<span class='clr_operator'>}</span>"},
        {Html::lessThan(), "<span class='clr_operator'>&lt;</span>"},
        {Html::greaterThan(), "<span class='clr_operator'>&gt;</span>"},
        {Html::bracketOpen(), "<span class='clr_operator'>[</span>"},
        {Html::bracketClose(), "<span class='clr_operator'>]</span>"},
        {Html::parenthesisOpen(), "<span class='clr_operator'>(</span>"},
        {Html::parenthesisClose(), "<span class='clr_operator'>)</span>"},
        {Html::equalSign(), "<span class='clr_operator'>=</span>"},
        {Html::uuid(ZeroUUIdText), "<span class='clr_operator'>{</span><span class='clr_uuid'>" + ZeroUUIdText +
                                       "</span><span class='clr_operator'>}</span>"},
        {Html::unsignedNumber(0), "<span class='clr_number'>0</span>"},
        {Html::unsignedNumber(UINT64_MAX), "<span class='clr_number'>18446744073709551615</span>"},
    };
    // A mismatch prints both texts, and the expected one is enough to find the failing row, so the
    // cases carry no names.
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

// Text escapes the ampersand and the angle brackets, attribute values the quotes as
// well, so that text that looks like an entity renders as itself.
TEST(HtmlBlocksTest, EscapeReplacesAmpersandsAndAngleBracketsAndQuotesInAttributes) {
    // Quotes pass unchanged here because they have no special meaning between tags; the attribute
    // variant below has to replace them.
    EXPECT_EQ(Html::escape("plain & 'quoted' \"text\""), "plain &amp; 'quoted' \"text\"");
    EXPECT_EQ(Html::escape("<<<"), "&lt;&lt;&lt;");
    EXPECT_EQ(Html::escape("a<b>c</script>"), "a&lt;b&gt;c&lt;/script&gt;");
    // The ampersand of something that already looks like an entity is escaped once more. The
    // replacement must not touch its own output either: a plain < has to become &lt; and not
    // &amp;lt;.
    EXPECT_EQ(Html::escape("&lt;"), "&amp;lt;");
    EXPECT_EQ(Html::escape(""), "");
    EXPECT_EQ(Html::escapeAttribute("a'b\"c&<d>"), "a&#39;b&quot;c&amp;&lt;d&gt;");
    // Attributes are written in single quotes, so an unescaped quote in the id would end the
    // attribute and let the rest of the text be read as a new one.
    EXPECT_EQ(Html::divBeginWithClassAndId("definition", "x' onclick='y"),
              "<div class='definition' id='x&#39; onclick=&#39;y'>");
    // The two arguments are escaped by different rules: the target sits in an attribute, where the
    // quote becomes &#39;, while the link text needs just the ampersand replaced.
    EXPECT_EQ(Html::linkToType("a'&b", "a&b"), "<a class='link_type clr_user_type' href='#a&#39;&amp;b'>a&amp;b</a>");
}

// The ending is compared without regard to case and without looking for a word boundary, so monkey
// is marked as well as primaryKEY. A key in the middle, as in mykeyname, does not count. The empty
// name and kez cover names too short to hold the ending or just missing it.
TEST(HtmlBlocksTest, KeyMarksNamesEndingInKeyOrKeys) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"key", true},      {"Key", true},     {"primaryKEY", true}, {"monkey", true}, {"keys", true},
        {"userKeys", true}, {"keyName", false}, {"mykeyname", false}, {"", false},      {"kez", false},
    };
    for (const auto& [name, marked] : cases) {
        // A name that is not marked comes back bare, with no span around it. The name is streamed
        // so that a failure tells which case it was.
        EXPECT_EQ(Html::key(name), marked ? "<span class='key'>" + name + "</span>" : name) << name;
    }
}

TEST(HtmlBlocksTest, DocumentationStandsBetweenTripleQuotesAndIsEscaped) {
    // With no extra class the attribute keeps the space that would precede it, and empty text
    // leaves the six quotes side by side. Both are part of the exact text.
    EXPECT_EQ(Html::documentation("", ""), "<pre class='clr_docstr docstr '>\"\"\"\"\"\"</pre>\n");
    // The line break is kept as it is, since a pre element displays it; no br tag is inserted.
    EXPECT_EQ(Html::documentation("line 1\nline 2", "indented"),
              "<pre class='clr_docstr docstr indented'>\"\"\"line 1\nline 2\"\"\"</pre>\n");
    // Documentation and comments are free text from definitions: no tag gets through.
    EXPECT_EQ(Html::documentation("a <b>", ""), "<pre class='clr_docstr docstr '>\"\"\"a &lt;b&gt;\"\"\"</pre>\n");
    EXPECT_EQ(Html::comment("</span><script>"), "<span class='clr_comment'>&lt;/span&gt;&lt;script&gt;</span>");
}

TEST(HtmlPageTest, StyleIsTheThemeInTwentyLines) {
    // The text must match to the character, including the uneven spacing in a few rules. The class
    // names are the ones the span blocks write, so renaming one here means renaming it there as
    // well.
    const std::string expected =
        "<style>\n"
        ".clr_docstr { color: #A7ACBD; }\n"
        ".clr_text { color: #C8C8C8; }\n"
        ".clr_background { background: #2B2F34; }\n"
        ".clr_keyword { color: #FF7AB2; }\n"
        ".clr_user_type { color: #76B3A5; }\n"
        ".clr_zorun_type { color: #D0A8FF; }\n"
        ".clr_number { color: #CFBE69; }\n"
        ".clr_string { color: #A3C2A3; }\n"
        ".clr_quote { color: #F06860; }\n"
        ".clr_uuid { color: #D78147; }\n"
        ".clr_comment { color: #909090; }\n"
        ".clr_operator { color: #41A0C0;}\n"
        ".docstr { margin-bottom: 0px; }\n"
        ".definition { margin-top: 4px; }\n"
        ".indented { margin-left: 12px; }\n"
        ".ch_indented{margin-left: 2ch;}\n"
        ".link_type { text-decoration: none; }\n"
        ".key { text-decoration: underline;}\n"
        "</style>\n";
    EXPECT_EQ(Html::style(), expected);
    // Eighteen rules plus the opening and closing style tags make 20 lines.
    EXPECT_EQ(lineCount(Html::style()), 20u);
}

TEST(HtmlPageTest, BodyAndDocumentInsertTheirHtmlUnchanged) {
    // The content is placed on a line of its own, so an empty body still contains one blank line.
    EXPECT_EQ(Html::body(""), "<body class='clr_background clr_text'>\n\n</body>\n");
    // The tags come through as they are: the body takes finished HTML, and escaping is left to the
    // blocks that produced it.
    EXPECT_EQ(Html::body("<b>x</b>"), "<body class='clr_background clr_text'>\n<b>x</b>\n</body>\n");
    // The style and body arguments each bring their own final line break and the page adds
    // another, which gives the blank lines before the title and before the closing html tag.
    EXPECT_EQ(Html::document("Title", "<style>\n</style>\n", Html::body("x")),
              "<!DOCTYPE html>\n"
              "<html lang='en'><head>\n"
              "<meta charset='UTF-8'>\n"
              "<meta name='viewport' content='width=device-width, initial-scale=1'>\n"
              "<style>\n</style>\n"
              "\n"
              "<title>Title</title>\n"
              "</head>\n"
              "<body class='clr_background clr_text'>\nx\n</body>\n"
              "\n"
              "</html>\n");
    // With empty arguments the added line breaks remain, and so does the empty title element.
    EXPECT_EQ(Html::document("", "", ""),
              "<!DOCTYPE html>\n<html lang='en'><head>\n<meta charset='UTF-8'>\n"
              "<meta name='viewport' content='width=device-width, initial-scale=1'>\n\n<title></title>\n"
              "</head>\n\n</html>\n");
}

// The title is the one argument of the page that is escaped; style and body go in unchanged.
TEST(HtmlPageTest, TitleIsPlainTextAndCannotLeaveTheTitleElement) {
    const std::string page = Html::document("A & B </title><script>x()</script>", "", "");
    EXPECT_NE(page.find("<title>A &amp; B &lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;</title>\n"), std::string::npos);
    // Style and body are empty here, so a script tag found anywhere in the page could come from
    // nowhere but the title.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
}

}  // namespace
}  // namespace Zorun::Testing
