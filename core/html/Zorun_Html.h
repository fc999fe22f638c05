#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Zorun {

class DocumentNode;
class Type;

// The pieces of HTML every rendering of the system is assembled from: divisions,
// coloured spans whose classes the one colour theme defines, operator spans, the page
// around a fragment, the HTML of types and of document trees. A class of static
// operations only; nothing is kept between calls. Attribute values stand in single
// quotes. The blocks insert their arguments unchanged except where said otherwise;
// text taken from data goes through escape first.
class Html {
public:
    Html() = delete;

    // "<div>", "<div class='<class>'>", "<div class='<class>' id='<id>'>" (the id
    // escaped for an attribute), "</div>".
    static std::string divBegin();
    static std::string divBeginWithClass(const std::string& cssClass);
    static std::string divBeginWithClassAndId(const std::string& cssClass, const std::string& id);
    static std::string divEnd();
    // "&nbsp;".
    static std::string nbsp();
    // "<div>&nbsp;</div>".
    static std::string emptyLine();
    // "<span></span>".
    static std::string emptySpan();
    // ", &nbsp;", the separator between the items of a list.
    static std::string separator();
    // Three double quotes, the documentation delimiter of definition texts.
    static std::string tripleQuote();
    // The text with every "&", "<" and ">" written as "&amp;", "&lt;" and "&gt;", so that
    // it reads as the same text between tags; nothing else changes. Escape raw text
    // once: escaping twice shows the entities.
    static std::string escape(const std::string& text);
    // The same, and every '"' and "'" written as "&quot;" and "&#39;": for text inside
    // an attribute value.
    static std::string escapeAttribute(const std::string& text);
    // "<a class='link_type clr_user_type' href='#<anchor>'><name></a>", the anchor
    // escaped for an attribute and the name as text (both are raw text).
    static std::string linkToType(const std::string& anchor, const std::string& name);
    // "<pre class='clr_docstr docstr <classes>'>" + the escaped text between two triple
    // quotes + "</pre>" and one line feed. Documentation is free text from definitions,
    // so it is escaped here: the caller passes it raw.
    static std::string documentation(const std::string& text, const std::string& classes);

    // "<span class='<class>'><text></span>".
    static std::string span(const std::string& cssClass, const std::string& text);
    // span of the classes clr_operator, clr_keyword (keyword and boolean),
    // clr_user_type, clr_zorun_type, clr_number, clr_string, clr_quote and clr_uuid.
    static std::string operatorSpan(const std::string& text);
    static std::string keyword(const std::string& text);
    static std::string boolean(const std::string& text);
    static std::string userType(const std::string& text);
    static std::string zorunType(const std::string& text);
    static std::string number(const std::string& text);
    static std::string string(const std::string& text);
    static std::string quote(const std::string& text);
    static std::string uuidValue(const std::string& text);
    // span of the class clr_comment around the escaped text: comments are free text.
    static std::string comment(const std::string& text);

    // Operator spans of "{", "}", "&lt;", "&gt;", "[", "]", "(", ")" and "=".
    static std::string braceOpen();
    static std::string braceClose();
    static std::string lessThan();
    static std::string greaterThan();
    static std::string bracketOpen();
    static std::string bracketClose();
    static std::string parenthesisOpen();
    static std::string parenthesisClose();
    static std::string equalSign();

    // braceOpen, uuidValue of the text, braceClose.
    static std::string uuid(const std::string& text);
    // number of the decimal digits of the value.
    static std::string unsignedNumber(std::uint64_t value);
    // span of the class key around the escaped name when it ends in "key" or "keys" in
    // any case; otherwise the escaped name.
    static std::string key(const std::string& name);

    // The colour theme as a style block of 20 lines, each ended by a line feed.
    static std::string style();
    // The content in a body element of the theme's background and text classes.
    static std::string body(const std::string& content);
    // A complete page: the style and body inserted unchanged (they are HTML), the title
    // escaped (it is plain text).
    static std::string document(const std::string& title, const std::string& style, const std::string& body);

    // The one-line HTML of the type (HtmlTypeRenderer::renderType); its errors pass.
    static std::string type(const std::shared_ptr<Type>& type);

    // The trees of the nodes as nested details elements, roots unfolded, one after the
    // other; the empty text for no node. With showType every line also shows the type
    // of its node's value. Errors of the type rendering pass through.
    static std::string documentsDetails(const std::vector<std::shared_ptr<DocumentNode>>& documents, bool showType);
    // Writes the node and its subtree: a details element when it has children (open at
    // depth 0), else one line of label, "=" and value. GeneralErrors code 0 for a depth
    // beyond MaximumNestingDepth (a tree the builder did not make).
    static void documentNodeDetails(const std::shared_ptr<DocumentNode>& node, bool showType, std::ostream& out,
                                    std::int32_t depth);
    // The HTML of the node's value text, chosen by the code of the node's value.
    static std::string documentNodeValue(const std::shared_ptr<DocumentNode>& node);
    // Writes an operator span ":", "&nbsp;" and the HTML of the type.
    static void typeAnnotation(const std::shared_ptr<Type>& type, std::ostream& out);
};

}  // namespace Zorun
