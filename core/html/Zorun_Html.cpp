/*
 * Builds HTML pages from small string pieces: tags, coloured spans, escaped text and the page
 * frame. The functions keep no state and return new strings, so a page is put together from the
 * inside out, from spans through body to document. Colours come from CSS classes, whose rules
 * style writes out, so a class name used in a span has to match a rule in the theme table. Some
 * functions escape their text and others insert it as given, so the caller must know which kind it
 * is calling.
 */
#include "core/html/Zorun_Html.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/html/Zorun_HtmlTypeRenderer.h"

#include <array>
#include <cstring>
#include <string_view>

namespace Zorun {

namespace {

const std::string HtmlTripleQuote = "\"\"\"";

// The colour theme, one CSS rule a line, in page order.
constexpr std::array<std::string_view, 18> HtmlThemeRules = {
    ".clr_docstr { color: #A7ACBD; }",
    ".clr_text { color: #C8C8C8; }",
    ".clr_background { background: #2B2F34; }",
    ".clr_keyword { color: #FF7AB2; }",
    ".clr_user_type { color: #76B3A5; }",
    ".clr_zorun_type { color: #D0A8FF; }",
    ".clr_number { color: #CFBE69; }",
    ".clr_string { color: #A3C2A3; }",
    ".clr_quote { color: #F06860; }",
    ".clr_uuid { color: #D78147; }",
    ".clr_comment { color: #909090; }",
    ".clr_operator { color: #41A0C0;}",
    ".docstr { margin-bottom: 0px; }",
    ".definition { margin-top: 4px; }",
    ".indented { margin-left: 12px; }",
    ".ch_indented{margin-left: 2ch;}",
    ".link_type { text-decoration: none; }",
    ".key { text-decoration: underline;}",
};

}  // namespace

std::string Html::divBegin() { return "<div>"; }

std::string Html::divBeginWithClass(const std::string& cssClass) { return "<div class='" + cssClass + "'>"; }

// The id is escaped as an attribute value, but the class is inserted as given and must already be
// fit for a single-quoted attribute.
std::string Html::divBeginWithClassAndId(const std::string& cssClass, const std::string& id) {
    return "<div class='" + cssClass + "' id='" + escapeAttribute(id) + "'>";
}

std::string Html::divEnd() { return "</div>"; }

std::string Html::nbsp() { return "&nbsp;"; }

std::string Html::emptyLine() { return "<div>&nbsp;</div>"; }

std::string Html::emptySpan() { return "<span></span>"; }

std::string Html::separator() { return ", &nbsp;"; }

std::string Html::tripleQuote() { return HtmlTripleQuote; }

namespace {

// The text with each character of `special` written as its entity.
std::string htmlEscaped(const std::string& text, const char* special) {
    // Text without special characters is returned unchanged, without the character loop.
    if (text.find_first_of(special) == std::string::npos) {
        return text;
    }
    std::string escaped;
    // The extra 16 bytes leave room for a few entities; longer results just make the string grow.
    escaped.reserve(text.size() + 16);
    for (const char c : text) {
        // The test for the null character is needed because strchr also finds the terminator of
        // special. Without it, a null character in the text would count as special and come out as
        // an apostrophe entity.
        if (c == '\0' || std::strchr(special, c) == nullptr) {
            escaped += c;
            continue;
        }
        // The default stands for the apostrophe, the only other character in the sets passed in. A
        // new character in those sets needs its own case here.
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += "&#39;"; break;
        }
    }
    return escaped;
}

}  // namespace

// For text between tags, where quotes may stay as they are: a<"b" becomes a&lt;"b".
std::string Html::escape(const std::string& text) { return htmlEscaped(text, "&<>"); }

// Attributes are written in single quotes here, so an unescaped apostrophe would end the value
// early.
std::string Html::escapeAttribute(const std::string& text) { return htmlEscaped(text, "&<>\"'"); }

// The anchor must equal the id of the target element. Both go through escapeAttribute, so the same
// input gives the same text on both sides.
std::string Html::linkToType(const std::string& anchor, const std::string& name) {
    return "<a class='link_type clr_user_type' href='#" + escapeAttribute(anchor) + "'>" + escape(name) + "</a>";
}

// The pre element keeps the line breaks and spaces of the text. The classes are added after the
// two fixed ones and are not escaped.
std::string Html::documentation(const std::string& text, const std::string& classes) {
    return "<pre class='clr_docstr docstr " + classes + "'>" + HtmlTripleQuote + escape(text) + HtmlTripleQuote +
           "</pre>\n";
}

// The text is inserted as markup, so spans can be nested and entities passed in. Plain text has to
// be escaped by the caller first.
std::string Html::span(const std::string& cssClass, const std::string& text) {
    return "<span class='" + cssClass + "'>" + text + "</span>";
}

std::string Html::operatorSpan(const std::string& text) { return span("clr_operator", text); }
std::string Html::keyword(const std::string& text) { return span("clr_keyword", text); }
std::string Html::boolean(const std::string& text) { return span("clr_keyword", text); }
std::string Html::userType(const std::string& text) { return span("clr_user_type", text); }
std::string Html::zorunType(const std::string& text) { return span("clr_zorun_type", text); }
std::string Html::number(const std::string& text) { return span("clr_number", text); }
std::string Html::string(const std::string& text) { return span("clr_string", text); }
std::string Html::quote(const std::string& text) { return span("clr_quote", text); }
std::string Html::uuidValue(const std::string& text) { return span("clr_uuid", text); }
// Unlike the other coloured spans, this one escapes its text itself; text escaped beforehand would
// show its entities literally.
std::string Html::comment(const std::string& text) { return span("clr_comment", escape(text)); }

std::string Html::braceOpen() { return operatorSpan("{"); }
std::string Html::braceClose() { return operatorSpan("}"); }
// Passed as an entity because operatorSpan does not escape.
std::string Html::lessThan() { return operatorSpan("&lt;"); }
std::string Html::greaterThan() { return operatorSpan("&gt;"); }
std::string Html::bracketOpen() { return operatorSpan("["); }
std::string Html::bracketClose() { return operatorSpan("]"); }
std::string Html::parenthesisOpen() { return operatorSpan("("); }
std::string Html::parenthesisClose() { return operatorSpan(")"); }
std::string Html::equalSign() { return operatorSpan("="); }

std::string Html::uuid(const std::string& text) { return braceOpen() + uuidValue(text) + braceClose(); }

std::string Html::unsignedNumber(std::uint64_t value) { return number(std::to_string(value)); }

// Underlines names that end in key or keys in any letter case, such as userKeys. Only the ending
// counts, so monkey is underlined too. The name is shown in its original case; the lower-case copy
// serves the test only.
std::string Html::key(const std::string& name) {
    const std::string lower = toLower(name);
    if (endsWith(lower, "keys") || endsWith(lower, "key")) {
        return span("key", escape(name));
    }
    return escape(name);
}

std::string Html::style() {
    std::string text = "<style>\n";
    for (const std::string_view rule : HtmlThemeRules) {
        text += rule;
        text += '\n';
    }
    text += "</style>\n";
    return text;
}

std::string Html::body(const std::string& content) {
    return "<body class='clr_background clr_text'>\n" + content + "\n</body>\n";
}

// Only the title is escaped. Style and body must be finished markup, as returned by the functions
// of those names.
std::string Html::document(const std::string& title, const std::string& style, const std::string& body) {
    return "<!DOCTYPE html>\n"
           "<html lang='en'><head>\n"
           "<meta charset='UTF-8'>\n"
           "<meta name='viewport' content='width=device-width, initial-scale=1'>\n" +
           style + "\n<title>" + escape(title) + "</title>\n</head>\n" + body + "\n</html>\n";
}

std::string Html::type(const std::shared_ptr<Type>& type) { return HtmlTypeRenderer::renderType(type); }

}  // namespace Zorun
