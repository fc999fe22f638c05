/*
 * Constructors and factories for the declaration nodes, plus the few accessors that build a value
 * from tokens. Nodes hold plain token pointers and read their names from them at each call, so the
 * tokens have to outlive the nodes. A factory sets only what the head of a declaration gives;
 * parents, cases, fields, parameters and types are added to the shared node afterwards, and
 * converting before that is done fails or loses them.
 */
#include "zlm/parser/Zorun_ZLMPDefinitionNodes.h"

#include "core/foundation/Zorun_TextHelpers.h"

#include <Token.h>

#include <utility>

namespace Zorun::ZLMP {

// The 1 removes one brace at each end, so "{x}" hands "x" to the UUId constructor, which refuses a
// malformed text.
UUId uuidOfBracedToken(const antlr4::Token* token) { return UUId(stripEnclosing(tokenText(token), 1)); }

// The UUID is already part of the name space, and uuid() answers from there; the UUID token is
// kept only as the place where it was written.
NodeNameSpace::NodeNameSpace(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken,
                             antlr4::Token* uuidToken)
    : name_space(std::move(nameSpace)), identifier_token(identifierToken), uuid_token(uuidToken), start_token(token) {}

std::shared_ptr<NodeNameSpace> NodeNameSpace::make(NameSpace nameSpace, antlr4::Token* token,
                                                   antlr4::Token* identifierToken, antlr4::Token* uuidToken) {
    return std::make_shared<NodeNameSpace>(std::move(nameSpace), token, identifierToken, uuidToken);
}

// Concept, club, enumeration and structure nodes inherit this constructor, so a change to its
// parameters reaches their factories as well as the constructor of NodeAttachment.
NodeNamedInNameSpace::NodeNamedInNameSpace(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken,
                                           antlr4::Token* documentationToken)
    : name_space(std::move(nameSpace)),
      identifier_token(identifierToken),
      documentation_token(documentationToken),
      start_token(token) {}

// The converter compares this name with the resolved club names of the memberships, so both have
// to carry the same name space to match.
TypeName NodeNamedInNameSpace::typeName() const { return TypeName(name_space, tokenText(identifier_token)); }

// The parent token starts null and is set later, only for a concept written with a parent; the
// converter takes null as "no parent".
std::shared_ptr<NodeConcept> NodeConcept::make(NameSpace nameSpace, antlr4::Token* token,
                                               antlr4::Token* identifierToken, antlr4::Token* documentationToken) {
    return std::make_shared<NodeConcept>(std::move(nameSpace), token, identifierToken, documentationToken);
}

std::shared_ptr<NodeClub> NodeClub::make(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken,
                                         antlr4::Token* documentationToken) {
    return std::make_shared<NodeClub>(std::move(nameSpace), token, identifierToken, documentationToken);
}

// The name space is that of the block holding the membership, not necessarily that of the club or
// the concept. It is the starting point for resolving both names.
NodeMembership::NodeMembership(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* clubToken,
                               antlr4::Token* conceptToken)
    : name_space(std::move(nameSpace)), club_token(clubToken), concept_token(conceptToken), start_token(token) {}

std::shared_ptr<NodeMembership> NodeMembership::make(NameSpace nameSpace, antlr4::Token* token,
                                                     antlr4::Token* clubToken, antlr4::Token* conceptToken) {
    return std::make_shared<NodeMembership>(std::move(nameSpace), token, clubToken, conceptToken);
}

// Uses the names as written: club Pets and concept Dog give "membership<Pets, Dog>", even when
// they resolve into other name spaces.
std::string NodeMembership::representation() const {
    return Keywords::Membership + '<' + clubName() + ", " + conceptName() + '>';
}

std::shared_ptr<EnumerationCase> EnumerationCase::make(antlr4::Token* token, antlr4::Token* identifierToken,
                                                       antlr4::Token* documentationToken) {
    return std::make_shared<EnumerationCase>(token, identifierToken, documentationToken);
}

std::shared_ptr<NodeEnumeration> NodeEnumeration::make(NameSpace nameSpace, antlr4::Token* token,
                                                       antlr4::Token* identifierToken,
                                                       antlr4::Token* documentationToken) {
    return std::make_shared<NodeEnumeration>(std::move(nameSpace), token, identifierToken, documentationToken);
}

// Type and default value start null. A type still null makes the conversion throw, while a null
// default value is valid and means that none was written.
std::shared_ptr<StructureField> StructureField::make(antlr4::Token* token, antlr4::Token* identifierToken,
                                                     antlr4::Token* documentationToken) {
    return std::make_shared<StructureField>(token, identifierToken, documentationToken);
}

std::shared_ptr<NodeStructure> NodeStructure::make(NameSpace nameSpace, antlr4::Token* token,
                                                   antlr4::Token* identifierToken, antlr4::Token* documentationToken) {
    return std::make_shared<NodeStructure>(std::move(nameSpace), token, identifierToken, documentationToken);
}

// The key token stands between identifier and documentation. All are of one pointer type, so a
// wrong order at a call would compile unnoticed.
NodeAttachment::NodeAttachment(NameSpace nameSpace, antlr4::Token* token, antlr4::Token* identifierToken,
                               antlr4::Token* keyToken, antlr4::Token* documentationToken)
    : NodeNamedInNameSpace(std::move(nameSpace), token, identifierToken, documentationToken), key_token(keyToken) {}

std::shared_ptr<NodeAttachment> NodeAttachment::make(NameSpace nameSpace, antlr4::Token* token,
                                                     antlr4::Token* identifierToken, antlr4::Token* keyToken,
                                                     antlr4::Token* documentationToken) {
    return std::make_shared<NodeAttachment>(std::move(nameSpace), token, identifierToken, keyToken,
                                            documentationToken);
}

// The type node has to be set before the conversion, which refuses a parameter without one.
std::shared_ptr<FunctionParameter> FunctionParameter::make(antlr4::Token* token, antlr4::Token* identifierToken) {
    return std::make_shared<FunctionParameter>(token, identifierToken);
}

// A function has no name space of its own, as it belongs to a pool; the names in its types are
// resolved from the name space kept on the type nodes.
std::shared_ptr<NodeFunction> NodeFunction::make(antlr4::Token* token, antlr4::Token* identifierToken,
                                                 antlr4::Token* documentationToken) {
    return std::make_shared<NodeFunction>(token, identifierToken, documentationToken);
}

// The function starts as not mutable; the flag is set on the node after this call.
std::shared_ptr<NodeAttachmentFunction> NodeAttachmentFunction::make(antlr4::Token* token,
                                                                     antlr4::Token* identifierToken,
                                                                     antlr4::Token* documentationToken) {
    return std::make_shared<NodeAttachmentFunction>(token, identifierToken, documentationToken);
}

}  // namespace Zorun::ZLMP
