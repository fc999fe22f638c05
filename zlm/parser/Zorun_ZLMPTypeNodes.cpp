/*
 * Builds type-expression nodes and writes them back in ZLM form for messages. The make functions
 * pass their arguments on to the constructors, which store them as written; a count is also read
 * as a number. The representations here share typeNodeText, and a map asks its two child nodes for
 * their text.
 */
#include "zlm/parser/Zorun_ZLMPTypeNodes.h"

#include "core/foundation/Zorun_TextHelpers.h"

#include <Token.h>

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

namespace Zorun::ZLMP {

// Keeps the parts in the order given: the keyword vec with float and 3 gives vec<float, 3>.
std::string typeNodeText(const std::string& keyword, const std::vector<std::string>& parts) {
    return keyword + '<' + join(parts, ", ") + '>';
}

NodeTypeKey::NodeTypeKey(NameSpace nameSpace, antlr4::Token* token, std::string elementName)
    : name_space(std::move(nameSpace)), element_name(std::move(elementName)), start_token(token) {}

std::shared_ptr<NodeTypeKey> NodeTypeKey::make(NameSpace nameSpace, antlr4::Token* token, std::string elementName) {
    return std::make_shared<NodeTypeKey>(std::move(nameSpace), token, std::move(elementName));
}

std::string NodeTypeKey::representation() const { return typeNodeText(Keywords::Key, {element_name}); }

NodeTypeReference::NodeTypeReference(NameSpace nameSpace, antlr4::Token* token, std::string name)
    : name_space(std::move(nameSpace)), start_token(token), name(std::move(name)) {}

std::shared_ptr<NodeTypeReference> NodeTypeReference::make(NameSpace nameSpace, antlr4::Token* token,
                                                           std::string name) {
    return std::make_shared<NodeTypeReference>(std::move(nameSpace), token, std::move(name));
}

// A null token gives an empty text, and value is then not assigned. The text stays as written, so
// 007 has the value 7 but is still shown as 007.
NodeTypeCount::NodeTypeCount(antlr4::Token* countToken)
    : token(countToken), text(tokenText(countToken)) {
    // std::all_of is true for an empty range, hence the separate test. The digits are checked
    // first because std::from_chars stops at the first other character without an error, so 3x
    // would read as 3.
    const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    std::uint64_t number = 0;
    // A number above 18446744073709551615 does not fit and makes std::from_chars report an error,
    // so value is not assigned.
    if (digitsOnly &&
        std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc()) {
        value = number;
    }
}

NodeTypeVec::NodeTypeVec(antlr4::Token* token, std::string elementName, NodeTypeCount size)
    : element_name(std::move(elementName)), size(std::move(size)), start_token(token) {}

std::shared_ptr<NodeTypeVec> NodeTypeVec::make(antlr4::Token* token, std::string elementName, NodeTypeCount size) {
    return std::make_shared<NodeTypeVec>(token, std::move(elementName), std::move(size));
}

// Shows the written count rather than the parsed value, so a count that could not be read still
// appears in the message.
std::string NodeTypeVec::representation() const { return typeNodeText(Keywords::Vec, {element_name, size.text}); }

NodeTypeMat::NodeTypeMat(antlr4::Token* token, std::string elementName, NodeTypeCount columns, NodeTypeCount rows)
    : element_name(std::move(elementName)), columns(std::move(columns)), rows(std::move(rows)), start_token(token) {}

std::shared_ptr<NodeTypeMat> NodeTypeMat::make(antlr4::Token* token, std::string elementName, NodeTypeCount columns,
                                               NodeTypeCount rows) {
    return std::make_shared<NodeTypeMat>(token, std::move(elementName), std::move(columns), std::move(rows));
}

std::string NodeTypeMat::representation() const {
    return typeNodeText(Keywords::Mat, {element_name, columns.text, rows.text});
}

NodeTypeMap::NodeTypeMap(antlr4::Token* token, std::shared_ptr<Node> keyType, std::shared_ptr<Node> elementType)
    : key_type(std::move(keyType)), element_type(std::move(elementType)), start_token(token) {}

std::shared_ptr<NodeTypeMap> NodeTypeMap::make(antlr4::Token* token, std::shared_ptr<Node> keyType,
                                               std::shared_ptr<Node> elementType) {
    return std::make_shared<NodeTypeMap>(token, std::move(keyType), std::move(elementType));
}

std::string NodeTypeMap::representation() const {
    // Both child nodes must be set, since each is asked for its own text; this is how nested types
    // come out nested.
    return typeNodeText(Keywords::Map, {key_type->representation(), element_type->representation()});
}

}  // namespace Zorun::ZLMP
