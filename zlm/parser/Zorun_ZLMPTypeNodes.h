#pragma once

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/parser/Zorun_ZLMPNode.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The type nodes: one class per form of a written type expression. Names stay as
// written; the checks store what a named type resolves to.
namespace Zorun::ZLMP {

// Writes "<keyword><" + parts joined with ", " + ">".
std::string typeNodeText(const std::string& keyword, const std::vector<std::string>& parts);

// key<E>: E names a concept, a club or any_concept, written in the given name space.
class NodeTypeKey final : public Node {
public:
    NodeTypeKey(NameSpace nameSpace, antlr4::Token* token, std::string elementName);
    static std::shared_ptr<NodeTypeKey> make(NameSpace nameSpace, antlr4::Token* token, std::string elementName);

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keywords::Key; }
    // "key<elementName>".
    std::string representation() const override;

    const NameSpace name_space;
    const std::string element_name;
    std::optional<TypeName> resolved_type_name;
    antlr4::Token* const start_token;
};

// A plain type name, written in the given name space; its representation is the name.
class NodeTypeReference final : public Node {
public:
    NodeTypeReference(NameSpace nameSpace, antlr4::Token* token, std::string name);
    static std::shared_ptr<NodeTypeReference> make(NameSpace nameSpace, antlr4::Token* token, std::string name);

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return "reference"; }
    std::string representation() const override { return name; }

    const NameSpace name_space;
    std::optional<TypeName> resolved_type_name;
    antlr4::Token* const start_token;
    const std::string name;
};

// A count written in vec<T, size> or mat<T, columns, rows>: its token, its text as
// written, and its value when the text is a decimal integer from 0 to 2^64 - 1 (no
// sign, fraction or exponent). The checks report any other count at its token.
struct NodeTypeCount {
    explicit NodeTypeCount(antlr4::Token* countToken);

    antlr4::Token* token;
    std::string text;
    std::optional<std::uint64_t> value;
};

// vec<E, size>: E as written, the size as the listener read it.
class NodeTypeVec final : public Node {
public:
    NodeTypeVec(antlr4::Token* token, std::string elementName, NodeTypeCount size);
    static std::shared_ptr<NodeTypeVec> make(antlr4::Token* token, std::string elementName, NodeTypeCount size);

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keywords::Vec; }
    // "vec<E, size>".
    std::string representation() const override;

    const std::string element_name;
    const NodeTypeCount size;
    antlr4::Token* const start_token;
};

// mat<E, columns, rows>.
class NodeTypeMat final : public Node {
public:
    NodeTypeMat(antlr4::Token* token, std::string elementName, NodeTypeCount columns, NodeTypeCount rows);
    static std::shared_ptr<NodeTypeMat> make(antlr4::Token* token, std::string elementName, NodeTypeCount columns,
                                             NodeTypeCount rows);

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keywords::Mat; }
    // "mat<E, columns, rows>".
    std::string representation() const override;

    const std::string element_name;
    const NodeTypeCount columns;
    const NodeTypeCount rows;
    antlr4::Token* const start_token;
};

// map<K, E>.
class NodeTypeMap final : public Node {
public:
    NodeTypeMap(antlr4::Token* token, std::shared_ptr<Node> keyType, std::shared_ptr<Node> elementType);
    static std::shared_ptr<NodeTypeMap> make(antlr4::Token* token, std::shared_ptr<Node> keyType,
                                             std::shared_ptr<Node> elementType);

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keywords::Map; }
    // "map<K, E>".
    std::string representation() const override;

    const std::shared_ptr<Node> key_type;
    const std::shared_ptr<Node> element_type;
    antlr4::Token* const start_token;
};

// The forms of one element type: optional, set, vector and xarray.
template <const std::string& Keyword>
class NodeTypeOfElement final : public Node {
public:
    NodeTypeOfElement(antlr4::Token* token, std::shared_ptr<Node> elementType)
        : element_type(std::move(elementType)), start_token(token) {}
    static std::shared_ptr<NodeTypeOfElement> make(antlr4::Token* token, std::shared_ptr<Node> elementType) {
        return std::make_shared<NodeTypeOfElement>(token, std::move(elementType));
    }

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keyword; }
    std::string representation() const override { return typeNodeText(Keyword, {element_type->representation()}); }

    const std::shared_ptr<Node> element_type;
    antlr4::Token* const start_token;
};

// The forms of a list of types: tuple and variant; the list holds at least one type.
template <const std::string& Keyword>
class NodeTypeOfTypes final : public Node {
public:
    NodeTypeOfTypes(antlr4::Token* token, std::vector<std::shared_ptr<Node>> types)
        : types(std::move(types)), start_token(token) {}
    static std::shared_ptr<NodeTypeOfTypes> make(antlr4::Token* token, std::vector<std::shared_ptr<Node>> types) {
        return std::make_shared<NodeTypeOfTypes>(token, std::move(types));
    }

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keyword; }
    std::string representation() const override {
        std::vector<std::string> parts;
        parts.reserve(types.size());
        for (const auto& type : types) {
            parts.push_back(type->representation());
        }
        return typeNodeText(Keyword, parts);
    }

    const std::vector<std::shared_ptr<Node>> types;
    antlr4::Token* const start_token;
};

using NodeTypeOptional = NodeTypeOfElement<Keywords::Optional>;
using NodeTypeSet = NodeTypeOfElement<Keywords::Set>;
using NodeTypeVector = NodeTypeOfElement<Keywords::Vector>;
using NodeTypeXArray = NodeTypeOfElement<Keywords::XArray>;
using NodeTypeTuple = NodeTypeOfTypes<Keywords::Tuple>;
using NodeTypeVariant = NodeTypeOfTypes<Keywords::Variant>;

}  // namespace Zorun::ZLMP
