/*
 * Builds the type-expression nodes and writes them back as text. Each static make moves its
 * arguments into a shared node, and representation() rebuilds the written form through
 * typeNodeText, so the brackets and separators of these forms are set in one place. The start
 * token is stored as a raw pointer and is not read here. Map nodes hold other nodes and ask them
 * for their own text, while key, vec and mat hold the element only as a name.
 */
#include "Zorun_ZLMPTypeNodes.h"

#include "Zorun_TextHelpers.h"

#include <utility>

namespace Zorun::ZLMP {

// Keyword "vec" with the parts "float" and "3" gives "vec<float, 3>".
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

NodeTypeVec::NodeTypeVec(antlr4::Token* token, std::string elementName, std::int64_t size)
    : element_name(std::move(elementName)), size(size), start_token(token) {}

std::shared_ptr<NodeTypeVec> NodeTypeVec::make(antlr4::Token* token, std::string elementName, std::int64_t size) {
    return std::make_shared<NodeTypeVec>(token, std::move(elementName), size);
}

std::string NodeTypeVec::representation() const {
    return typeNodeText(Keywords::Vec, {element_name, std::to_string(size)});
}

// Columns come before rows, here, in make and in the text. Both are std::int64_t, so swapped
// arguments would still compile.
NodeTypeMat::NodeTypeMat(antlr4::Token* token, std::string elementName, std::int64_t columns, std::int64_t rows)
    : element_name(std::move(elementName)), columns(columns), rows(rows), start_token(token) {}

std::shared_ptr<NodeTypeMat> NodeTypeMat::make(antlr4::Token* token, std::string elementName, std::int64_t columns,
                                               std::int64_t rows) {
    return std::make_shared<NodeTypeMat>(token, std::move(elementName), columns, rows);
}

std::string NodeTypeMat::representation() const {
    return typeNodeText(Keywords::Mat, {element_name, std::to_string(columns), std::to_string(rows)});
}

NodeTypeMap::NodeTypeMap(antlr4::Token* token, std::shared_ptr<Node> keyType, std::shared_ptr<Node> elementType)
    : key_type(std::move(keyType)), element_type(std::move(elementType)), start_token(token) {}

std::shared_ptr<NodeTypeMap> NodeTypeMap::make(antlr4::Token* token, std::shared_ptr<Node> keyType,
                                               std::shared_ptr<Node> elementType) {
    return std::make_shared<NodeTypeMap>(token, std::move(keyType), std::move(elementType));
}

// Recurses through the nested nodes, so a map from string to a vec of 3 floats ends in "string,
// vec<float, 3>>". Both pointers are dereferenced without a test and must not be empty.
std::string NodeTypeMap::representation() const {
    return typeNodeText(Keywords::Map, {key_type->representation(), element_type->representation()});
}

}  // namespace Zorun::ZLMP
