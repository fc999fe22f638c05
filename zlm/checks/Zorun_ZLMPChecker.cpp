/*
 * Holds what the checks share: placing messages in the source, spotting repeated definitions, and
 * walking the model. A check hands a token and a message to reportAtToken, which finds the builder
 * part for the token's line; keepFirstOrReport adds to that message the place of the first
 * definition. The two base classes at the end own the loops over structures, attachments and
 * pools, and call the subclass hook for each item. Errors go into the report and the walk
 * continues, so one run can collect several.
 */
#include "zlm/checks/Zorun_ZLMPChecker.h"

#include "zlm/parser/Zorun_ZLMPReporting.h"

#include <Token.h>

#include <sstream>

namespace Zorun::ZLMP {

// ANTLR counts columns from 0, hence the + 1: a token at the start of its line is reported at
// column 1. The column is widened before the addition.
void reportAtToken(const std::shared_ptr<ZLMParseReport>& report, const ZLMBuilder& builder,
                   const antlr4::Token* token, const std::string& message) {
    const auto part = builder.part(token->getLine());
    if (!part) {
        report->addError("", token->getLine(), static_cast<std::uint64_t>(token->getCharPositionInLine()) + 1,
                         message);
        return;
    }
    reportError(report, part, token, message);
}

std::string locationText(const ZLMBuilder& builder, const antlr4::Token* token) {
    std::ostringstream out;
    const auto part = builder.part(token->getLine());
    if (!part) {
        out << " at :" << token->getLine() << ':' << (static_cast<std::uint64_t>(token->getCharPositionInLine()) + 1)
            << '.';
        return out.str();
    }
    streamLocation(out, part, token);
    return out.str();
}

// emplace leaves an existing entry untouched, so a third definition is also reported against the
// first, not the second. The message is a callback because its text is needed only for a
// duplicate; it runs before this function returns, so callers may capture locals by reference.
bool keepFirstOrReport(FirstDefinitionTokens& firsts, const std::string& key, const antlr4::Token* token,
                       const std::function<std::string()>& message, const ZLMBuilder& builder,
                       const std::shared_ptr<ZLMParseReport>& report) {
    const auto [entry, inserted] = firsts.emplace(key, token);
    if (!inserted) {
        reportAtToken(report, builder, token, message() + locationText(builder, entry->second));
    }
    return inserted;
}

namespace {
// Returns whether the node has this form, which lets typeElements chain the attempts. Casting an
// empty pointer gives an empty one, so it simply does not match.
template <typename Form>
bool checkerElementOf(const std::shared_ptr<Node>& type, std::vector<std::shared_ptr<Node>>& elements) {
    const auto form = std::dynamic_pointer_cast<Form>(type);
    if (form) {
        elements.push_back(form->element_type);
    }
    return form != nullptr;
}

// The same for forms with a list of members. The result tells of the match, not of the number of
// elements: a form with no members still returns true.
template <typename Form>
bool checkerElementsOf(const std::shared_ptr<Node>& type, std::vector<std::shared_ptr<Node>>& elements) {
    const auto form = std::dynamic_pointer_cast<Form>(type);
    if (form) {
        elements.insert(elements.end(), form->types.begin(), form->types.end());
    }
    return form != nullptr;
}
}  // namespace

// Goes one level deep only; a caller that needs nested types calls it again on the results.
std::vector<std::shared_ptr<Node>> typeElements(const std::shared_ptr<Node>& type) {
    std::vector<std::shared_ptr<Node>> elements;
    if (const auto map = std::dynamic_pointer_cast<NodeTypeMap>(type)) {
        elements.push_back(map->key_type);
        elements.push_back(map->element_type);
        return elements;
    }
    // The || chain is run for its effect and its value is dropped: it stops at the first form that
    // matches, and if none does, elements stays empty.
    checkerElementsOf<NodeTypeTuple>(type, elements) || checkerElementsOf<NodeTypeVariant>(type, elements) ||
        checkerElementOf<NodeTypeOptional>(type, elements) || checkerElementOf<NodeTypeVector>(type, elements) ||
        checkerElementOf<NodeTypeSet>(type, elements) || checkerElementOf<NodeTypeXArray>(type, elements);
    return elements;
}

namespace {
template <typename Named>
void checkerVisitNamed(const std::vector<std::shared_ptr<Named>>& nodes,
                       const std::function<void(const Node&, const antlr4::Token*)>& visitor) {
    for (const auto& node : nodes) {
        visitor(*node, node->identifier_token);
    }
}
}  // namespace

// Attachments are not visited, nor are the functions inside the pools. The order of these calls is
// also the order in which a visitor that reports adds its errors.
void forEachNamedDefinition(const Definitions& definitions,
                            const std::function<void(const Node&, const antlr4::Token*)>& visitor) {
    checkerVisitNamed(definitions.nameSpaces, visitor);
    checkerVisitNamed(definitions.concepts, visitor);
    checkerVisitNamed(definitions.clubs, visitor);
    checkerVisitNamed(definitions.enumerations, visitor);
    checkerVisitNamed(definitions.structures, visitor);
    checkerVisitNamed(definitions.functionPools, visitor);
    checkerVisitNamed(definitions.attachmentFunctionPools, visitor);
}

void CheckerStructureField::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& structure : definitions().structures) {
        checkField(structure, structure->fields, report);
    }
}

// Serves both kinds of pool, which need only offer functions with parameters and a return type.
// Parameters go before the return type, and an empty type pointer is skipped, so checkType is
// never handed one from here.
template <typename Pool>
void CheckerType::checkPools(const std::vector<std::shared_ptr<Pool>>& pools,
                             const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& pool : pools) {
        for (const auto& function : pool->functions) {
            for (const auto& parameter : function->parameters) {
                if (parameter->type) {
                    checkType(parameter->type, parameter->type, report);
                }
            }
            if (function->return_type) {
                checkType(function->return_type, function->return_type, report);
            }
        }
    }
}

// Errors follow this order: structure fields, attachment documents, function pools, attachment
// function pools. Only top-level types are passed; descending into elements is left to checkType.
void CheckerType::check(const std::shared_ptr<ZLMParseReport>& report) {
    const auto& model = definitions();
    for (const auto& structure : model.structures) {
        for (const auto& field : structure->fields) {
            if (field->type) {
                checkType(field->type, field->type, report);
            }
        }
    }
    for (const auto& attachment : model.attachments) {
        if (attachment->document_type) {
            checkType(attachment->document_type, attachment->document_type, report);
        }
    }
    checkPools(model.functionPools, report);
    checkPools(model.attachmentFunctionPools, report);
}

}  // namespace Zorun::ZLMP
