#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"
#include "zlm/parser/Zorun_ZLMPLiteralNodes.h"
#include "zlm/parser/Zorun_ZLMPNode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The declaration nodes of a ZLM text and their small records. A node keeps the tokens
// it was written with (null where an optional token was not written) and copies no
// text; the listener completes the fields that start empty, the type-resolution check
// fills the resolved type names.
namespace Zorun::ZLMP {

// The head of a "namespace" block.
class NodeNameSpace final : public Node {
public:
    NodeNameSpace(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken, antlr4::Token* uuidToken);
    static std::shared_ptr<NodeNameSpace> make(NameSpace nameSpace, antlr4::Token* token,
                                               antlr4::Token* identifierToken, antlr4::Token* uuidToken);

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keywords::NameSpace; }
    // The name of the name space.
    std::string representation() const override { return name_space.name(); }
    const UUId& uuid() const noexcept { return name_space.uuid(); }

    const NameSpace name_space;
    antlr4::Token* const identifier_token;
    antlr4::Token* const uuid_token;
    antlr4::Token* const start_token;
};

// Base of the five declarations named by a type name in their block's name space.
class NodeNamedInNameSpace : public Node {
public:
    NodeNamedInNameSpace(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken,
                         antlr4::Token* documentationToken);

    antlr4::Token* token() const override { return start_token; }
    // The identifier as written.
    std::string representation() const override { return tokenText(identifier_token); }
    // The block's name space and the identifier as written; nothing is resolved.
    TypeName typeName() const;

    const NameSpace name_space;
    antlr4::Token* const identifier_token;
    antlr4::Token* const documentation_token;
    antlr4::Token* const start_token;
};

class NodeConcept final : public NodeNamedInNameSpace {
public:
    using NodeNamedInNameSpace::NodeNamedInNameSpace;
    static std::shared_ptr<NodeConcept> make(NameSpace nameSpace, antlr4::Token* token,
                                             antlr4::Token* identifierToken, antlr4::Token* documentationToken);

    std::string keyword() const override { return Keywords::Concept; }
    // The parent as written after "is a", or "".
    std::string parentName() const { return tokenText(parent_token); }

    antlr4::Token* parent_token = nullptr;
    std::optional<TypeName> resolved_parent_type_name;
};

class NodeClub final : public NodeNamedInNameSpace {
public:
    using NodeNamedInNameSpace::NodeNamedInNameSpace;
    static std::shared_ptr<NodeClub> make(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken,
                                          antlr4::Token* documentationToken);

    std::string keyword() const override { return Keywords::Club; }
};

// "membership <club> <concept>;".
class NodeMembership final : public Node {
public:
    NodeMembership(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* clubToken, antlr4::Token* conceptToken);
    static std::shared_ptr<NodeMembership> make(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* clubToken,
                                                antlr4::Token* conceptToken);

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keywords::Membership; }
    // "membership<club, concept>".
    std::string representation() const override;
    std::string clubName() const { return tokenText(club_token); }
    std::string conceptName() const { return tokenText(concept_token); }

    const NameSpace name_space;
    antlr4::Token* const club_token;
    antlr4::Token* const concept_token;
    std::optional<TypeName> resolved_club_type_name;
    std::optional<TypeName> resolved_concept_type_name;
    antlr4::Token* const start_token;
};

// One case of an enumeration.
class EnumerationCase {
public:
    EnumerationCase(antlr4::Token* token, antlr4::Token* identifierToken, antlr4::Token* documentationToken)
        : token(token), identifier_token(identifierToken), documentation_token(documentationToken) {}
    static std::shared_ptr<EnumerationCase> make(antlr4::Token* token, antlr4::Token* identifierToken,
                                                 antlr4::Token* documentationToken);
    std::string name() const { return tokenText(identifier_token); }

    antlr4::Token* const token;
    antlr4::Token* const identifier_token;
    antlr4::Token* const documentation_token;
};

class NodeEnumeration final : public NodeNamedInNameSpace {
public:
    using NodeNamedInNameSpace::NodeNamedInNameSpace;
    static std::shared_ptr<NodeEnumeration> make(NameSpace nameSpace, antlr4::Token* token,
                                                 antlr4::Token* identifierToken, antlr4::Token* documentationToken);

    std::string keyword() const override { return Keywords::Enum; }

    std::vector<std::shared_ptr<EnumerationCase>> cases;
};

// One field of a structure: its type node and its optional default value.
class StructureField {
public:
    StructureField(antlr4::Token* token, antlr4::Token* identifierToken, antlr4::Token* documentationToken)
        : token(token), identifier_token(identifierToken), documentation_token(documentationToken) {}
    static std::shared_ptr<StructureField> make(antlr4::Token* token, antlr4::Token* identifierToken,
                                                antlr4::Token* documentationToken);
    std::string name() const { return tokenText(identifier_token); }

    antlr4::Token* const token;
    antlr4::Token* const identifier_token;
    antlr4::Token* const documentation_token;
    std::shared_ptr<Node> type;
    std::shared_ptr<Literal> default_value;
};

class NodeStructure final : public NodeNamedInNameSpace {
public:
    using NodeNamedInNameSpace::NodeNamedInNameSpace;
    static std::shared_ptr<NodeStructure> make(NameSpace nameSpace, antlr4::Token* token,
                                               antlr4::Token* identifierToken, antlr4::Token* documentationToken);

    std::string keyword() const override { return Keywords::Struct; }

    std::vector<std::shared_ptr<StructureField>> fields;
};

// "attachment<key, document> name;": the identifier is the name after ">".
class NodeAttachment final : public NodeNamedInNameSpace {
public:
    NodeAttachment(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken, antlr4::Token* keyToken,
                   antlr4::Token* documentationToken);
    static std::shared_ptr<NodeAttachment> make(NameSpace nameSpace, antlr4::Token* token,
                                                antlr4::Token* identifierToken, antlr4::Token* keyToken,
                                                antlr4::Token* documentationToken);

    std::string keyword() const override { return Keywords::Attachment; }
    // The key type as written.
    std::string keyName() const { return tokenText(key_token); }
    // The representation of the document type node, "" before the listener built it.
    std::string documentTypeRepresentation() const {
        return document_type ? document_type->representation() : std::string();
    }

    antlr4::Token* const key_token;
    std::shared_ptr<Node> document_type;
    std::optional<TypeName> resolved_key_type_name;
};

// One parameter of a function: its name and its type node.
class FunctionParameter {
public:
    FunctionParameter(antlr4::Token* token, antlr4::Token* identifierToken)
        : token(token), identifier_token(identifierToken) {}
    static std::shared_ptr<FunctionParameter> make(antlr4::Token* token, antlr4::Token* identifierToken);
    std::string name() const { return tokenText(identifier_token); }

    antlr4::Token* const token;
    antlr4::Token* const identifier_token;
    std::shared_ptr<Node> type;
};

// Base of the two kinds of function prototype.
class NodeFunctionBase : public Node {
public:
    NodeFunctionBase(antlr4::Token* token, antlr4::Token* identifierToken, antlr4::Token* documentationToken)
        : identifier_token(identifierToken), documentation_token(documentationToken), start_token(token) {}

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keywords::Function; }
    std::string representation() const override { return tokenText(identifier_token); }

    antlr4::Token* const identifier_token;
    antlr4::Token* const documentation_token;
    std::vector<std::shared_ptr<FunctionParameter>> parameters;
    std::shared_ptr<Node> return_type;
    antlr4::Token* const start_token;
};

class NodeFunction final : public NodeFunctionBase {
public:
    using NodeFunctionBase::NodeFunctionBase;
    static std::shared_ptr<NodeFunction> make(antlr4::Token* token, antlr4::Token* identifierToken,
                                              antlr4::Token* documentationToken);
};

class NodeAttachmentFunction final : public NodeFunctionBase {
public:
    using NodeFunctionBase::NodeFunctionBase;
    static std::shared_ptr<NodeAttachmentFunction> make(antlr4::Token* token, antlr4::Token* identifierToken,
                                                        antlr4::Token* documentationToken);

    bool is_mutable = false;
};

// The UUId of a UUID token's text without its braces; throws the UUId error for a
// malformed text.
UUId uuidOfBracedToken(const antlr4::Token* token);

// The pools: a name, a UUID in braces and their functions. Their keyword is given by
// the template argument.
template <typename Function, const std::string& Keyword>
class NodePool final : public Node {
public:
    NodePool(antlr4::Token* token, antlr4::Token* identifierToken, antlr4::Token* uuidToken,
             antlr4::Token* documentationToken)
        : identifier_token(identifierToken),
          uuid_token(uuidToken),
          documentation_token(documentationToken),
          start_token(token) {}
    static std::shared_ptr<NodePool> make(antlr4::Token* token, antlr4::Token* identifierToken,
                                          antlr4::Token* uuidToken, antlr4::Token* documentationToken) {
        return std::make_shared<NodePool>(token, identifierToken, uuidToken, documentationToken);
    }

    antlr4::Token* token() const override { return start_token; }
    std::string keyword() const override { return Keyword; }
    std::string representation() const override { return tokenText(identifier_token); }
    // The UUID written in the head, parsed anew at each call.
    UUId uuid() const { return uuidOfBracedToken(uuid_token); }

    antlr4::Token* const identifier_token;
    antlr4::Token* const uuid_token;
    antlr4::Token* const documentation_token;
    std::vector<std::shared_ptr<Function>> functions;
    antlr4::Token* const start_token;
};

using NodeFunctionPool = NodePool<NodeFunction, Keywords::FunctionPool>;
using NodeAttachmentFunctionPool = NodePool<NodeAttachmentFunction, Keywords::AttachmentFunctionPool>;

}  // namespace Zorun::ZLMP
