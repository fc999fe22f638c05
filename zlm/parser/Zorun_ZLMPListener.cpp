/*
 * Builds the node model from the enter and exit events of a depth-first parse tree walk. Entering
 * a declaration opens a current node, the events of its children fill it, and leaving it moves the
 * node to its list in the model. Types are first recorded flat in typeStack_, in written order,
 * and become a node tree when the field, return type, parameter or attachment that owns them
 * closes. Default values collect in literalStack_ in the same way. Because this state is shared
 * between callbacks, enter and exit events must arrive in matching pairs.
 */
#include "zlm/parser/Zorun_ZLMPListener.h"

#include "core/foundation/Zorun_PanicErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"

#include <utility>

namespace Zorun::ZLMP {

namespace {
const std::string ListenerComponent = "Zorun.ZLMP.Listener";

// A rule context returns null for a terminal that was not matched, such as an absent doc string;
// the null is passed on as a null token.
antlr4::Token* listenerSymbol(antlr4::tree::TerminalNode* node) {
    return node == nullptr ? nullptr : node->getSymbol();
}

}  // namespace

Listener::Listener() : definitions_(Definitions::make()) {}

void Listener::pushType(antlr4::Token* token, std::uint32_t kind, std::string text, antlr4::Token* firstCount,
                        antlr4::Token* secondCount) {
    typeStack_.push_back(TypeStack{token, kind, std::move(text), firstCount, secondCount});
}

// Takes records from the front, so the vector serves as a queue in prefix order and one call uses
// up exactly one complete type. For a map from A to a vector of B the records are Map, Reference
// A, Vector, Reference B: Map asks for a key and gets A, then for an element, where Vector asks in
// turn and gets B.
std::shared_ptr<Node> Listener::buildType(std::vector<TypeStack>& records) const {
    if (records.empty()) {
        throw PanicErrors::panic(ListenerComponent, "_buildType_", "empty types");
    }
    // The record is moved out before the erase, which would otherwise destroy it while its token
    // and text are still needed.
    const TypeStack record = std::move(records.front());
    records.erase(records.begin());
    switch (record.kind) {
    case TypeStack::Key:
        return NodeTypeKey::make(nameSpace_, record.token, record.text);
    case TypeStack::Vec:
        return NodeTypeVec::make(record.token, record.text, NodeTypeCount(record.firstCount));
    case TypeStack::Mat:
        return NodeTypeMat::make(record.token, record.text, NodeTypeCount(record.firstCount),
                                 NodeTypeCount(record.secondCount));
    case TypeStack::Reference:
        return NodeTypeReference::make(nameSpace_, record.token, record.text);
    case TypeStack::Optional:
        return NodeTypeOptional::make(record.token, buildType(records));
    case TypeStack::Vector:
        return NodeTypeVector::make(record.token, buildType(records));
    case TypeStack::Set:
        return NodeTypeSet::make(record.token, buildType(records));
    case TypeStack::XArray:
        return NodeTypeXArray::make(record.token, buildType(records));
    case TypeStack::Map: {
        // Key and element are built in separate statements because the evaluation order of
        // function arguments is unspecified, and the key must take its records first.
        auto key = buildType(records);
        auto element = buildType(records);
        return NodeTypeMap::make(record.token, std::move(key), std::move(element));
    }
    case TypeStack::TupleBegin:
        return NodeTypeTuple::make(record.token, buildTypeList(records, TypeStack::TupleEnd));
    case TypeStack::VariantBegin:
        return NodeTypeVariant::make(record.token, buildTypeList(records, TypeStack::VariantEnd));
    default:
        // Reached, for example, when an end marker turns up where a type is due, such as a
        // VariantEnd inside an open tuple.
        throw PanicErrors::panic(ListenerComponent, "_buildType_", "unhandled TypeStack");
    }
}

// Reads types up to the end marker and removes the marker as well. Nesting works because an inner
// tuple takes its own TupleEnd during the recursive call, so the next one seen here closes this
// list. An end marker in first place gives an empty list.
std::vector<std::shared_ptr<Node>> Listener::buildTypeList(std::vector<TypeStack>& records,
                                                           std::uint32_t endKind) const {
    std::vector<std::shared_ptr<Node>> types;
    while (!records.empty() && records.front().kind != endKind) {
        types.push_back(buildType(records));
    }
    if (records.empty()) {
        throw PanicErrors::panic(ListenerComponent, "_buildType_", "missing end of TypeStack");
    }
    records.erase(records.begin());
    return types;
}

// The name space stays current until the block is left, and the nodes opened in between are
// stamped with it. Key and reference types read it too when they are built, which therefore has to
// happen before exitNamespace_ puts back the default one.
void Listener::enterNamespace_(ZLMParser::Namespace_Context* ctx) {
    const UUId uuid(stripEnclosing(ctx->UUID()->getText(), 1));
    nameSpace_ = NameSpace(uuid, ctx->IDENTIFIER()->getText());
    definitions_->nameSpaces.push_back(
        NodeNameSpace::make(nameSpace_, ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()), listenerSymbol(ctx->UUID())));
}

void Listener::exitNamespace_(ZLMParser::Namespace_Context*) { nameSpace_ = NameSpace(); }

void Listener::enterConcept_(ZLMParser::Concept_Context* ctx) {
    currentConcept_ = NodeConcept::make(nameSpace_, ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()),
                                        listenerSymbol(ctx->DOCSTR()));
}

void Listener::enterIsa(ZLMParser::IsaContext* ctx) {
    // The parent is recorded only while a concept is open; a concept without this clause keeps the
    // parent_token it was made with.
    if (currentConcept_) {
        currentConcept_->parent_token = listenerSymbol(ctx->IDENTIFIER());
    }
}

void Listener::exitConcept_(ZLMParser::Concept_Context*) {
    // Ownership moves to the model and the current pointer ends up null, which the guards in child
    // callbacks rely on to tell whether a declaration is open.
    definitions_->concepts.push_back(std::move(currentConcept_));
    currentConcept_.reset();
}

void Listener::enterClub(ZLMParser::ClubContext* ctx) {
    currentClub_ = NodeClub::make(nameSpace_, ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()),
                                  listenerSymbol(ctx->DOCSTR()));
}

void Listener::exitClub(ZLMParser::ClubContext*) {
    definitions_->clubs.push_back(std::move(currentClub_));
    currentClub_.reset();
}

void Listener::enterMembership(ZLMParser::MembershipContext* ctx) {
    // The two identifiers are passed in written order, unlike those of an attachment.
    currentMembership_ = NodeMembership::make(nameSpace_, ctx->getStart(), listenerSymbol(ctx->IDENTIFIER(0)),
                                              listenerSymbol(ctx->IDENTIFIER(1)));
}

void Listener::exitMembership(ZLMParser::MembershipContext*) {
    definitions_->memberships.push_back(std::move(currentMembership_));
    currentMembership_.reset();
}

void Listener::enterEnumeration(ZLMParser::EnumerationContext* ctx) {
    currentEnumeration_ = NodeEnumeration::make(nameSpace_, ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()),
                                                listenerSymbol(ctx->DOCSTR()));
}

void Listener::enterEnumerationCase(ZLMParser::EnumerationCaseContext* ctx) {
    currentEnumerationCase_ =
        EnumerationCase::make(ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()), listenerSymbol(ctx->DOCSTR()));
}

void Listener::exitEnumerationCase(ZLMParser::EnumerationCaseContext*) {
    // A case outside an open enumeration is dropped.
    if (currentEnumeration_) {
        currentEnumeration_->cases.push_back(std::move(currentEnumerationCase_));
    }
    currentEnumerationCase_.reset();
}

void Listener::exitEnumeration(ZLMParser::EnumerationContext*) {
    definitions_->enumerations.push_back(std::move(currentEnumeration_));
    currentEnumeration_.reset();
}

void Listener::enterStructure(ZLMParser::StructureContext* ctx) {
    currentStructure_ = NodeStructure::make(nameSpace_, ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()),
                                            listenerSymbol(ctx->DOCSTR()));
}

void Listener::enterStructureField(ZLMParser::StructureFieldContext* ctx) {
    currentStructureField_ =
        StructureField::make(ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()), listenerSymbol(ctx->DOCSTR()));
    // Each field starts with both stacks empty, so nothing recorded earlier can leak into its type
    // or default.
    typeStack_.clear();
    literalStack_.clear();
}

void Listener::exitStructureField(ZLMParser::StructureFieldContext*) {
    if (currentStructure_) {
        // The structure and the current pointer share the field, so the type and default set below
        // still reach the copy of the pointer stored here.
        currentStructure_->fields.push_back(currentStructureField_);
    }
    currentStructureField_->type = buildType(typeStack_);
    // The bottom list, opened by enterDefaultValue, is a wrapper whose first member is the real
    // default. With no default written the stack is empty and default_value stays as it was made.
    if (!literalStack_.empty() && !literalStack_.back()->members().empty()) {
        currentStructureField_->default_value = literalStack_.back()->members().front();
    }
    typeStack_.clear();
    literalStack_.clear();
}

void Listener::exitStructure(ZLMParser::StructureContext*) {
    definitions_->structures.push_back(std::move(currentStructure_));
    currentStructure_.reset();
}

void Listener::enterAttachment(ZLMParser::AttachmentContext* ctx) {
    // The second identifier is passed before the first, so the written order and the argument
    // order differ.
    currentAttachment_ = NodeAttachment::make(nameSpace_, ctx->getStart(), listenerSymbol(ctx->IDENTIFIER(1)),
                                              listenerSymbol(ctx->IDENTIFIER(0)), listenerSymbol(ctx->DOCSTR()));
}

void Listener::exitAttachment(ZLMParser::AttachmentContext*) {
    // Nothing clears the type stack when an attachment opens; this relies on the earlier owners of
    // types having emptied it when they closed.
    currentAttachment_->document_type = buildType(typeStack_);
    definitions_->attachments.push_back(std::move(currentAttachment_));
    typeStack_.clear();
    currentAttachment_.reset();
}

void Listener::enterFunctionPool(ZLMParser::FunctionPoolContext* ctx) {
    // Pools are made without the current name space, unlike concepts, clubs, enumerations and
    // structures.
    currentFunctionPool_ = NodeFunctionPool::make(ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()),
                                                  listenerSymbol(ctx->UUID()), listenerSymbol(ctx->DOCSTR()));
}

void Listener::enterFunction(ZLMParser::FunctionContext* ctx) {
    currentFunction_ =
        NodeFunction::make(ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()), listenerSymbol(ctx->DOCSTR()));
}

void Listener::exitFunction(ZLMParser::FunctionContext*) {
    if (currentFunctionPool_) {
        currentFunctionPool_->functions.push_back(std::move(currentFunction_));
    }
    // Must be null before an attachment function opens: return types and parameters are shared by
    // both kinds of function, and with both pointers set the second buildType would find the stack
    // already used up and panic.
    currentFunction_.reset();
}

void Listener::exitFunctionPool(ZLMParser::FunctionPoolContext*) {
    definitions_->functionPools.push_back(std::move(currentFunctionPool_));
    currentFunctionPool_.reset();
}

void Listener::enterAttachmentFunctionPool(ZLMParser::AttachmentFunctionPoolContext* ctx) {
    currentAttachmentFunctionPool_ =
        NodeAttachmentFunctionPool::make(ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()),
                                         listenerSymbol(ctx->UUID()), listenerSymbol(ctx->DOCSTR()));
}

void Listener::enterAttachmentFunction(ZLMParser::AttachmentFunctionContext* ctx) {
    currentAttachmentFunction_ = NodeAttachmentFunction::make(ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()),
                                                              listenerSymbol(ctx->DOCSTR()));
}

void Listener::exitAttachmentMutable(ZLMParser::AttachmentMutableContext*) {
    if (currentAttachmentFunction_) {
        // This child rule closes before its function does, so the function is still current here;
        // without the rule the flag keeps its initial value.
        currentAttachmentFunction_->is_mutable = true;
    }
}

void Listener::exitAttachmentFunction(ZLMParser::AttachmentFunctionContext*) {
    if (currentAttachmentFunctionPool_) {
        currentAttachmentFunctionPool_->functions.push_back(std::move(currentAttachmentFunction_));
    }
    currentAttachmentFunction_.reset();
}

void Listener::exitAttachmentFunctionPool(ZLMParser::AttachmentFunctionPoolContext*) {
    definitions_->attachmentFunctionPools.push_back(std::move(currentAttachmentFunctionPool_));
    currentAttachmentFunctionPool_.reset();
}

void Listener::enterFunctionReturnType(ZLMParser::FunctionReturnTypeContext*) { typeStack_.clear(); }

// The same grammar rule serves both kinds of function, so the pointer that is set decides which
// one receives the type.
void Listener::exitFunctionReturnType(ZLMParser::FunctionReturnTypeContext*) {
    if (currentFunction_) {
        currentFunction_->return_type = buildType(typeStack_);
    }
    if (currentAttachmentFunction_) {
        currentAttachmentFunction_->return_type = buildType(typeStack_);
    }
    typeStack_.clear();
}

void Listener::enterFunctionParameter(ZLMParser::FunctionParameterContext* ctx) {
    currentFunctionParameter_ = FunctionParameter::make(ctx->getStart(), listenerSymbol(ctx->IDENTIFIER()));
    // Drops whatever was recorded before, so that buildType on exit starts at this parameter's own
    // first record.
    typeStack_.clear();
}

void Listener::exitFunctionParameter(ZLMParser::FunctionParameterContext*) {
    if (currentFunction_) {
        // The parameter is shared with the list, so its type can be filled in after it is
        // appended.
        currentFunction_->parameters.push_back(currentFunctionParameter_);
        currentFunctionParameter_->type = buildType(typeStack_);
    }
    if (currentAttachmentFunction_) {
        currentAttachmentFunction_->parameters.push_back(currentFunctionParameter_);
        currentFunctionParameter_->type = buildType(typeStack_);
    }
    currentFunctionParameter_.reset();
    typeStack_.clear();
}

// Records are pushed on enter, before those of nested types, which gives the prefix order that
// buildType reads.
void Listener::enterTypeKey(ZLMParser::TypeKeyContext* ctx) {
    pushType(listenerSymbol(ctx->IDENTIFIER()), TypeStack::Key, tokenText(listenerSymbol(ctx->IDENTIFIER())));
}

void Listener::enterTypeVec(ZLMParser::TypeVecContext* ctx) {
    // The count travels as a token and becomes a NodeTypeCount only in buildType.
    pushType(listenerSymbol(ctx->IDENTIFIER()), TypeStack::Vec, tokenText(listenerSymbol(ctx->IDENTIFIER())),
             listenerSymbol(ctx->NUMBER()));
}

void Listener::enterTypeMat(ZLMParser::TypeMatContext* ctx) {
    pushType(listenerSymbol(ctx->IDENTIFIER()), TypeStack::Mat, tokenText(listenerSymbol(ctx->IDENTIFIER())),
             listenerSymbol(ctx->NUMBER(0)), listenerSymbol(ctx->NUMBER(1)));
}

// Tuples and variants can hold any number of types, so they need an end marker on exit. Optional,
// vector, set and xarray take one type and map takes two, so for them the opening record is
// enough.
void Listener::enterTypeTuple(ZLMParser::TypeTupleContext* ctx) { pushType(ctx->getStart(), TypeStack::TupleBegin); }
void Listener::exitTypeTuple(ZLMParser::TypeTupleContext* ctx) { pushType(ctx->getStart(), TypeStack::TupleEnd); }
void Listener::enterTypeOptional(ZLMParser::TypeOptionalContext* ctx) {
    pushType(ctx->getStart(), TypeStack::Optional);
}
void Listener::enterTypeVector(ZLMParser::TypeVectorContext* ctx) { pushType(ctx->getStart(), TypeStack::Vector); }
void Listener::enterTypeSet(ZLMParser::TypeSetContext* ctx) { pushType(ctx->getStart(), TypeStack::Set); }
void Listener::enterTypeMap(ZLMParser::TypeMapContext* ctx) { pushType(ctx->getStart(), TypeStack::Map); }
void Listener::enterTypeVariant(ZLMParser::TypeVariantContext* ctx) {
    pushType(ctx->getStart(), TypeStack::VariantBegin);
}
void Listener::exitTypeVariant(ZLMParser::TypeVariantContext* ctx) {
    pushType(ctx->getStart(), TypeStack::VariantEnd);
}
void Listener::enterTypeXArray(ZLMParser::TypeXArrayContext* ctx) { pushType(ctx->getStart(), TypeStack::XArray); }

void Listener::enterTypeReference(ZLMParser::TypeReferenceContext* ctx) {
    pushType(listenerSymbol(ctx->IDENTIFIER()), TypeStack::Reference, tokenText(listenerSymbol(ctx->IDENTIFIER())));
}

void Listener::enterDefaultValue(ZLMParser::DefaultValueContext* ctx) {
    // Opens the wrapper list that receives the top-level literal. For a default that is a list of
    // 1 and 2, enterLiteralList adds a second list, both numbers go into it, and exitLiteralList
    // moves it into the wrapper, where exitStructureField picks it up as first member.
    literalStack_.clear();
    literalStack_.push_back(LiteralList::make(ctx->getStart()));
}

void Listener::enterLiteralList(ZLMParser::LiteralListContext* ctx) {
    literalStack_.push_back(LiteralList::make(ctx->getStart()));
}

void Listener::exitLiteralList(ZLMParser::LiteralListContext*) {
    if (literalStack_.empty()) {
        return;
    }
    auto list = std::move(literalStack_.back());
    // The finished list is popped before it is appended, so that it lands in the list around it
    // and not in itself.
    literalStack_.pop_back();
    appendLiteral(std::move(list));
}

// Adds to the innermost open list, which keeps members in written order; with no list open the
// literal is dropped.
void Listener::appendLiteral(std::shared_ptr<Literal> literal) {
    if (!literalStack_.empty()) {
        literalStack_.back()->appendMember(std::move(literal));
    }
}

void Listener::exitLiteralCase(ZLMParser::LiteralCaseContext* ctx) {
    appendLiteral(LiteralEnumerationCase::make(ctx->getStart(), suffixFrom(ctx->getText(), 1)));
}

void Listener::exitLiteralString(ZLMParser::LiteralStringContext* ctx) {
    appendLiteral(LiteralString::make(ctx->getStart(), stripEnclosing(ctx->getText(), 1)));
}

void Listener::exitLiteralNumber(ZLMParser::LiteralNumberContext* ctx) {
    // The number is handed over as written text, with no conversion or range check at this point.
    appendLiteral(LiteralNumber::make(ctx->getStart(), ctx->getText()));
}

void Listener::exitLiteralUUID(ZLMParser::LiteralUUIDContext* ctx) {
    appendLiteral(LiteralUUId::make(ctx->getStart(), stripEnclosing(ctx->getText(), 1)));
}

void Listener::exitLiteralTrue(ZLMParser::LiteralTrueContext* ctx) {
    appendLiteral(LiteralBoolTrue::make(ctx->getStart()));
}

void Listener::exitLiteralFalse(ZLMParser::LiteralFalseContext* ctx) {
    appendLiteral(LiteralBoolFalse::make(ctx->getStart()));
}

}  // namespace Zorun::ZLMP
