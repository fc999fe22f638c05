#include "zlm/checks/Zorun_ZLMPCheckerTypeReference.h"

#include "core/types/Zorun_ReservedWords.h"
#include "zlm/checks/Zorun_ZLMPChecker.h"
#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace Zorun::ZLMP {

namespace {
const std::string TypeReferenceConceptContext = "concept T isa P";
const std::string TypeReferenceMembershipContext = "membership Cl Co";
const std::string TypeReferenceAttachmentContext = "attachment<K, D>";
const std::string TypeReferenceKeyContext = "Key<T>";
const std::string TypeReferenceVecContext = "vec<T, size>";
const std::string TypeReferenceMatContext = "mat<T, cols, rows>";

// Reports at its token a count of a vec or mat that is not a decimal integer from 0 to
// 2^64 - 1; returns whether the count is one.
bool typeReferenceCountIsValid(const NodeTypeCount& count, const std::string& context, const ZLMBuilder& builder,
                               const std::shared_ptr<ZLMParseReport>& report) {
    if (count.value) {
        return true;
    }
    reportAtToken(report, builder, count.token,
                  "The count " + count.text + " in " + context + " must be an integer from 0 to " +
                      std::to_string(std::numeric_limits<std::uint64_t>::max()) + ".");
    return false;
}
}  // namespace

std::optional<DefinitionsInspector::Result> CheckerTypeReference::resolveAt(
    const std::string& name, const NameSpace& nameSpace, const std::string& label, const std::string& context,
    const antlr4::Token* token, const std::shared_ptr<ZLMParseReport>& report) {
    auto result = inspector->resolve(name, nameSpace);
    if (result.isFound()) {
        return result;
    }
    std::ostringstream out;
    streamTheTypeIn(out, label, result.name, context);
    if (result.isAmbiguous()) {
        streamIsAmbiguous(out, result.candidates);
    } else {
        streamIsUnknown(out);
    }
    reportAtToken(report, *builder, token, out.str());
    return std::nullopt;
}

void CheckerTypeReference::check(const std::shared_ptr<ZLMParseReport>& report) {
    const auto& model = *inspector->definitions();
    for (const auto& conceptNode : model.concepts) {
        checkConceptParent(conceptNode, report);
    }
    for (const auto& membership : model.memberships) {
        checkMembership(membership, report);
    }
    for (const auto& structure : model.structures) {
        for (const auto& field : structure->fields) {
            checkTypeExpression(field->type, structure->name_space, report);
        }
    }
    for (const auto& attachment : model.attachments) {
        checkAttachment(attachment, report);
    }
    for (const auto& pool : model.functionPools) {
        checkPool(*pool, report);
    }
    for (const auto& pool : model.attachmentFunctionPools) {
        checkPool(*pool, report);
    }
}

void CheckerTypeReference::checkConceptParent(const std::shared_ptr<NodeConcept>& conceptNode,
                                              const std::shared_ptr<ZLMParseReport>& report) {
    if (conceptNode->parent_token == nullptr) {
        return;
    }
    const auto result = resolveAt(conceptNode->parentName(), conceptNode->name_space, "P", TypeReferenceConceptContext,
                                  conceptNode->identifier_token, report);
    if (!result) {
        return;
    }
    if (result->isConcept()) {
        conceptNode->resolved_parent_type_name = result->typeName();
        return;
    }
    std::ostringstream out;
    streamTheTypeIn(out, "P", result->name, TypeReferenceConceptContext);
    streamIsNotA(out, "concept");
    reportAtToken(report, *builder, conceptNode->identifier_token, out.str());
}

void CheckerTypeReference::checkMembership(const std::shared_ptr<NodeMembership>& membership,
                                           const std::shared_ptr<ZLMParseReport>& report) {
    const antlr4::Token* const token = membership->token();
    if (const auto club = resolveAt(membership->clubName(), membership->name_space, "Cl",
                                    TypeReferenceMembershipContext, token, report)) {
        if (club->isClub()) {
            membership->resolved_club_type_name = club->typeName();
        } else {
            std::ostringstream out;
            streamTheTypeIn(out, "Cl", club->name, TypeReferenceMembershipContext);
            streamIsNotA(out, "club");
            reportAtToken(report, *builder, token, out.str());
        }
    }
    if (const auto conceptNode = resolveAt(membership->conceptName(), membership->name_space, "Co",
                                       TypeReferenceMembershipContext, token, report)) {
        if (conceptNode->isConcept()) {
            membership->resolved_concept_type_name = conceptNode->typeName();
        } else {
            std::ostringstream out;
            streamTheTypeIn(out, "Co", conceptNode->name, TypeReferenceMembershipContext);
            streamIsNotA(out, "concept");
            reportAtToken(report, *builder, token, out.str());
        }
    }
}

void CheckerTypeReference::checkAttachment(const std::shared_ptr<NodeAttachment>& attachment,
                                           const std::shared_ptr<ZLMParseReport>& report) {
    if (const auto key = resolveAt(attachment->keyName(), attachment->name_space, "K", TypeReferenceAttachmentContext,
                                   attachment->identifier_token, report)) {
        if (key->isConceptClubOrAnyConcept()) {
            attachment->resolved_key_type_name = key->typeName();
        } else {
            std::ostringstream out;
            streamTheTypeIn(out, "K", key->name, TypeReferenceAttachmentContext);
            streamMustBeConceptClubOrAnyConcept(out);
            reportAtToken(report, *builder, attachment->identifier_token, out.str());
        }
    }
    checkTypeExpression(attachment->document_type, attachment->name_space, report);
}

template <typename Pool>
void CheckerTypeReference::checkPool(const Pool& pool, const std::shared_ptr<ZLMParseReport>& report) {
    const NameSpace global;
    for (const auto& function : pool.functions) {
        checkTypeExpression(function->return_type, global, report);
        for (const auto& parameter : function->parameters) {
            checkTypeExpression(parameter->type, global, report);
        }
    }
}

void CheckerTypeReference::checkTypeExpression(const std::shared_ptr<Node>& type, const NameSpace& nameSpace,
                                               const std::shared_ptr<ZLMParseReport>& report) {
    if (!type) {
        return;
    }
    if (const auto vec = std::dynamic_pointer_cast<NodeTypeVec>(type)) {
        checkNumericElement(*vec, vec->element_name, TypeReferenceVecContext, report);
        typeReferenceCountIsValid(vec->size, TypeReferenceVecContext, *builder, report);
        return;
    }
    if (const auto mat = std::dynamic_pointer_cast<NodeTypeMat>(type)) {
        checkNumericElement(*mat, mat->element_name, TypeReferenceMatContext, report);
        const bool columnsValid = typeReferenceCountIsValid(mat->columns, TypeReferenceMatContext, *builder, report);
        const bool rowsValid = typeReferenceCountIsValid(mat->rows, TypeReferenceMatContext, *builder, report);
        std::uint64_t elements = 0;
        if (columnsValid && rowsValid && __builtin_mul_overflow(*mat->columns.value, *mat->rows.value, &elements)) {
            reportAtToken(report, *builder, mat->columns.token,
                          "The element count " + mat->columns.text + " x " + mat->rows.text + " in " +
                              TypeReferenceMatContext + " does not fit in 64 bits.");
        }
        return;
    }
    if (const auto key = std::dynamic_pointer_cast<NodeTypeKey>(type)) {
        checkKey(*key, report);
        return;
    }
    if (const auto reference = std::dynamic_pointer_cast<NodeTypeReference>(type)) {
        checkReference(*reference, report);
        return;
    }
    // The key and reference nodes carry the name space they were written in, which is
    // the one passed down here.
    for (const auto& element : typeElements(type)) {
        checkTypeExpression(element, nameSpace, report);
    }
}

void CheckerTypeReference::checkNumericElement(const Node& node, const std::string& element,
                                               const std::string& context,
                                               const std::shared_ptr<ZLMParseReport>& report) {
    if (matchesKeywordGroupA(element)) {
        return;
    }
    std::ostringstream out;
    streamTheTypeIn(out, "T", element, context);
    streamMustBeNumericType(out);
    reportAtToken(report, *builder, node.token(), out.str());
}

void CheckerTypeReference::checkKey(NodeTypeKey& key, const std::shared_ptr<ZLMParseReport>& report) {
    const auto result =
        resolveAt(key.element_name, key.name_space, "T", TypeReferenceKeyContext, key.token(), report);
    if (!result) {
        return;
    }
    if (result->isConceptClubOrAnyConcept()) {
        key.resolved_type_name = result->typeName();
        return;
    }
    std::ostringstream out;
    streamTheTypeIn(out, "T", result->name, TypeReferenceKeyContext);
    streamMustBeConceptClubOrAnyConcept(out);
    reportAtToken(report, *builder, key.token(), out.str());
}

void CheckerTypeReference::checkReference(NodeTypeReference& reference,
                                          const std::shared_ptr<ZLMParseReport>& report) {
    const auto result = inspector->resolve(reference.name, reference.name_space);
    std::ostringstream out;
    streamTheType(out, result.name);
    if (result.isAmbiguous()) {
        streamIsAmbiguous(out, result.candidates);
    } else if (!result.isFound()) {
        streamIsUnknown(out);
    } else if (result.isConceptClubOrAnyConcept()) {
        out << " must redefined as key<" << result.name << ">";
    } else {
        reference.resolved_type_name = result.typeName();
        return;
    }
    reportAtToken(report, *builder, reference.token(), out.str());
}

}  // namespace Zorun::ZLMP
