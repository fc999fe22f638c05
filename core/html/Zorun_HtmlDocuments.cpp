// The HTML of document trees: nested details elements, the roots unfolded.

#include "core/html/Zorun_Html.h"

#include "core/html/Zorun_DocumentNode.h"
#include "core/html/Zorun_NestingDepth.h"
#include "core/values/Zorun_Value.h"

#include <sstream>

namespace Zorun {

namespace {

const std::string HtmlDocumentsComponent = "Zorun.Html";

}  // namespace

std::string Html::documentsDetails(const std::vector<std::shared_ptr<DocumentNode>>& documents, bool showType) {
    std::ostringstream out;
    for (const std::shared_ptr<DocumentNode>& root : documents) {
        documentNodeDetails(root, showType, out, 0);
    }
    return out.str();
}

void Html::documentNodeDetails(const std::shared_ptr<DocumentNode>& node, bool showType, std::ostream& out,
                               std::int32_t depth) {
    // Depth starts at 0 for a root, while the check counts levels from 1, so a root is checked as
    // 1 and its grandchild as 3. A negative depth counts as 0, because the cast to an unsigned
    // size would turn it into a huge number.
    checkNestingDepth(HtmlDocumentsComponent, "documentNodeDetails", "document tree",
                      static_cast<std::size_t>(depth < 0 ? 0 : depth) + 1);
    const std::string label = escape(node->stringComponent);
    // A node with children shows only its label and, on request, its type; its value text is
    // written for leaves alone. Only depth 0 carries the open attribute, so deeper levels start
    // folded.
    if (!node->children.empty()) {
        out << "<details " << (depth == 0 ? "open" : "") << "><summary>" << label;
        if (showType) {
            typeAnnotation(node->value->type(), out);
        }
        out << "</summary>" << divBeginWithClass("details_indent");
        for (const std::shared_ptr<DocumentNode>& child : node->children) {
            documentNodeDetails(child, showType, out, depth + 1);
        }
        out << divEnd() << "</details>";
        return;
    }
    out << divBegin() << label << nbsp() << operatorSpan("=") << nbsp() << documentNodeValue(node);
    if (showType) {
        typeAnnotation(node->value->type(), out);
    }
    out << divEnd();
}

std::string Html::documentNodeValue(const std::shared_ptr<DocumentNode>& node) {
    const std::string text = escape(node->stringValue);
    switch (node->value->typeCode()) {
        case TypeCode::Bool: return keyword(text);
        case TypeCode::UUId:
        case TypeCode::Key: return uuidValue(text);
        case TypeCode::String:
        case TypeCode::Enumeration: {
            // These two kinds show the value's own representation instead of the node's
            // stringValue. It is escaped here, since the span functions insert their argument
            // unchanged.
            const std::string shown = escape(node->value->representation());
            return node->value->typeCode() == TypeCode::String ? string(shown) : userType(shown);
        }
        default: break;
    }
    // Codes without a case of their own are coloured as numbers when the node is a primitive;
    // other nodes give the escaped text without a span.
    return node->type == DocumentNodeType::Primitive ? number(text) : text;
}

void Html::typeAnnotation(const std::shared_ptr<Type>& type, std::ostream& out) {
    out << operatorSpan(":") << nbsp() << Html::type(type);
}

}  // namespace Zorun
