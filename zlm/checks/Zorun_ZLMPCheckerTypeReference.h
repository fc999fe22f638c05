#pragma once

#include "core/types/Zorun_NameSpace.h"
#include "zlm/model/Zorun_ZLMBuilder.h"
#include "zlm/parser/Zorun_ZLMPDefinitionsInspector.h"
#include "zlm/parser/Zorun_ZLMPTypeNodes.h"
#include "zlm/parser/Zorun_ZLMParseReport.h"

#include <memory>
#include <optional>
#include <string>

namespace Zorun::ZLMP {

// Resolves every written type name of the model and records what it denotes on its
// node: conceptNode parents, memberships, attachment keys and the names inside field,
// document, parameter and return types. A name that is unknown, ambiguous or of a kind
// its place does not admit is reported and left unrecorded.
class CheckerTypeReference {
public:
    CheckerTypeReference(std::shared_ptr<DefinitionsInspector> inspector, std::shared_ptr<ZLMBuilder> builder)
        : inspector(std::move(inspector)), builder(std::move(builder)) {}

    // Walks concepts, memberships, structures, attachments, function pools and attachment
    // function pools in that order; never throws for a fault in the model.
    void check(const std::shared_ptr<ZLMParseReport>& report);

private:
    void checkConceptParent(const std::shared_ptr<NodeConcept>& conceptNode, const std::shared_ptr<ZLMParseReport>& report);
    void checkMembership(const std::shared_ptr<NodeMembership>& membership,
                         const std::shared_ptr<ZLMParseReport>& report);
    void checkAttachment(const std::shared_ptr<NodeAttachment>& attachment,
                         const std::shared_ptr<ZLMParseReport>& report);
    template <typename Pool>
    void checkPool(const Pool& pool, const std::shared_ptr<ZLMParseReport>& report);
    void checkTypeExpression(const std::shared_ptr<Node>& type, const NameSpace& nameSpace,
                             const std::shared_ptr<ZLMParseReport>& report);
    void checkNumericElement(const Node& node, const std::string& element, const std::string& context,
                             const std::shared_ptr<ZLMParseReport>& report);
    void checkKey(NodeTypeKey& key, const std::shared_ptr<ZLMParseReport>& report);
    void checkReference(NodeTypeReference& reference, const std::shared_ptr<ZLMParseReport>& report);

    // Resolves the name written at a labelled place. Reports "The type <label>=<name> in
    // <context>" with " is unknown." or the ambiguity and gives nothing, or gives the
    // resolution of a found name.
    std::optional<DefinitionsInspector::Result> resolveAt(const std::string& name, const NameSpace& nameSpace,
                                                          const std::string& label, const std::string& context,
                                                          const antlr4::Token* token,
                                                          const std::shared_ptr<ZLMParseReport>& report);

    const std::shared_ptr<DefinitionsInspector> inspector;
    const std::shared_ptr<ZLMBuilder> builder;
};

}  // namespace Zorun::ZLMP
