#pragma once

#include "core/types/Zorun_NameSpace.h"
#include "zlm/parser/Zorun_ZLMPDefinitions.h"
#include "zlm/parser/Zorun_ZLMPTypeNodes.h"

#include <ZLMBaseListener.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun::ZLMP {

// Turns the parse tree of one ZLM text into the node model. It records what is written
// and judges nothing: names, kinds and literals are left to the checks. One listener
// serves one walk.
class Listener : public ZLMBaseListener {
public:
    // One element of a written type expression, recorded in pre-order.
    struct TypeStack {
        enum Kind : std::uint32_t {
            Key = 0,
            Vec,
            Mat,
            TupleBegin,
            TupleEnd,
            Optional,
            Vector,
            Set,
            Map,
            VariantBegin,
            VariantEnd,
            XArray,
            Reference
        };
        antlr4::Token* token = nullptr;
        std::uint32_t kind = Reference;
        std::string text;
        // The count tokens of vec (the size) and mat (the columns, the rows).
        antlr4::Token* firstCount = nullptr;
        antlr4::Token* secondCount = nullptr;
    };

    // A listener with a new empty node model, in the global name space.
    Listener();

    // The node model filled by the walk.
    const std::shared_ptr<Definitions>& definitions() const noexcept { return definitions_; }

    // The root of the type-node tree made from the front of the records, which are
    // removed as they are used. Throws PanicErrors "empty types" when no record is
    // left and "unhandled TypeStack" at an end marker, or a Zorun::Error when a tuple or
    // variant has no end marker.
    std::shared_ptr<Node> buildType(std::vector<TypeStack>& records) const;

    void enterNamespace_(ZLMParser::Namespace_Context* ctx) override;
    void exitNamespace_(ZLMParser::Namespace_Context* ctx) override;
    void enterConcept_(ZLMParser::Concept_Context* ctx) override;
    void enterIsa(ZLMParser::IsaContext* ctx) override;
    void exitConcept_(ZLMParser::Concept_Context* ctx) override;
    void enterClub(ZLMParser::ClubContext* ctx) override;
    void exitClub(ZLMParser::ClubContext* ctx) override;
    void enterMembership(ZLMParser::MembershipContext* ctx) override;
    void exitMembership(ZLMParser::MembershipContext* ctx) override;
    void enterEnumeration(ZLMParser::EnumerationContext* ctx) override;
    void enterEnumerationCase(ZLMParser::EnumerationCaseContext* ctx) override;
    void exitEnumerationCase(ZLMParser::EnumerationCaseContext* ctx) override;
    void exitEnumeration(ZLMParser::EnumerationContext* ctx) override;
    void enterStructure(ZLMParser::StructureContext* ctx) override;
    void enterStructureField(ZLMParser::StructureFieldContext* ctx) override;
    void exitStructureField(ZLMParser::StructureFieldContext* ctx) override;
    void exitStructure(ZLMParser::StructureContext* ctx) override;
    void enterAttachment(ZLMParser::AttachmentContext* ctx) override;
    void exitAttachment(ZLMParser::AttachmentContext* ctx) override;
    void enterFunctionPool(ZLMParser::FunctionPoolContext* ctx) override;
    void enterFunction(ZLMParser::FunctionContext* ctx) override;
    void exitFunction(ZLMParser::FunctionContext* ctx) override;
    void exitFunctionPool(ZLMParser::FunctionPoolContext* ctx) override;
    void enterAttachmentFunctionPool(ZLMParser::AttachmentFunctionPoolContext* ctx) override;
    void enterAttachmentFunction(ZLMParser::AttachmentFunctionContext* ctx) override;
    void exitAttachmentMutable(ZLMParser::AttachmentMutableContext* ctx) override;
    void exitAttachmentFunction(ZLMParser::AttachmentFunctionContext* ctx) override;
    void exitAttachmentFunctionPool(ZLMParser::AttachmentFunctionPoolContext* ctx) override;
    void enterFunctionReturnType(ZLMParser::FunctionReturnTypeContext* ctx) override;
    void exitFunctionReturnType(ZLMParser::FunctionReturnTypeContext* ctx) override;
    void enterFunctionParameter(ZLMParser::FunctionParameterContext* ctx) override;
    void exitFunctionParameter(ZLMParser::FunctionParameterContext* ctx) override;

    void enterTypeKey(ZLMParser::TypeKeyContext* ctx) override;
    void enterTypeVec(ZLMParser::TypeVecContext* ctx) override;
    void enterTypeMat(ZLMParser::TypeMatContext* ctx) override;
    void enterTypeTuple(ZLMParser::TypeTupleContext* ctx) override;
    void exitTypeTuple(ZLMParser::TypeTupleContext* ctx) override;
    void enterTypeOptional(ZLMParser::TypeOptionalContext* ctx) override;
    void enterTypeVector(ZLMParser::TypeVectorContext* ctx) override;
    void enterTypeSet(ZLMParser::TypeSetContext* ctx) override;
    void enterTypeMap(ZLMParser::TypeMapContext* ctx) override;
    void enterTypeVariant(ZLMParser::TypeVariantContext* ctx) override;
    void exitTypeVariant(ZLMParser::TypeVariantContext* ctx) override;
    void enterTypeXArray(ZLMParser::TypeXArrayContext* ctx) override;
    void enterTypeReference(ZLMParser::TypeReferenceContext* ctx) override;

    void enterDefaultValue(ZLMParser::DefaultValueContext* ctx) override;
    void enterLiteralList(ZLMParser::LiteralListContext* ctx) override;
    void exitLiteralList(ZLMParser::LiteralListContext* ctx) override;
    void exitLiteralCase(ZLMParser::LiteralCaseContext* ctx) override;
    void exitLiteralString(ZLMParser::LiteralStringContext* ctx) override;
    void exitLiteralNumber(ZLMParser::LiteralNumberContext* ctx) override;
    void exitLiteralUUID(ZLMParser::LiteralUUIDContext* ctx) override;
    void exitLiteralTrue(ZLMParser::LiteralTrueContext* ctx) override;
    void exitLiteralFalse(ZLMParser::LiteralFalseContext* ctx) override;

private:
    void pushType(antlr4::Token* token, std::uint32_t kind, std::string text = {}, antlr4::Token* firstCount = nullptr,
                  antlr4::Token* secondCount = nullptr);
    void appendLiteral(std::shared_ptr<Literal> literal);
    std::vector<std::shared_ptr<Node>> buildTypeList(std::vector<TypeStack>& records, std::uint32_t endKind) const;

    std::shared_ptr<Definitions> definitions_;
    NameSpace nameSpace_;
    std::shared_ptr<NodeConcept> currentConcept_;
    std::shared_ptr<NodeClub> currentClub_;
    std::shared_ptr<NodeMembership> currentMembership_;
    std::shared_ptr<NodeStructure> currentStructure_;
    std::shared_ptr<StructureField> currentStructureField_;
    std::vector<std::shared_ptr<LiteralList>> literalStack_;
    std::shared_ptr<NodeEnumeration> currentEnumeration_;
    std::shared_ptr<EnumerationCase> currentEnumerationCase_;
    std::shared_ptr<NodeAttachment> currentAttachment_;
    std::shared_ptr<NodeFunctionPool> currentFunctionPool_;
    std::shared_ptr<NodeFunction> currentFunction_;
    std::shared_ptr<NodeAttachmentFunctionPool> currentAttachmentFunctionPool_;
    std::shared_ptr<NodeAttachmentFunction> currentAttachmentFunction_;
    std::shared_ptr<FunctionParameter> currentFunctionParameter_;
    std::vector<TypeStack> typeStack_;
};

}  // namespace Zorun::ZLMP
