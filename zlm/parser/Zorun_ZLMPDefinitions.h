#pragma once

#include "zlm/parser/Zorun_ZLMPDefinitionNodes.h"

#include <memory>
#include <vector>

namespace Zorun::ZLMP {

// The parse-node model of one parse: nine lists of nodes in written order. The
// listener appends; the checks, the resolver, the graphs and the converter read.
class Definitions {
public:
    // A new model whose nine lists are empty.
    static std::shared_ptr<Definitions> make() { return std::make_shared<Definitions>(); }

    std::vector<std::shared_ptr<NodeNameSpace>> nameSpaces;
    std::vector<std::shared_ptr<NodeConcept>> concepts;
    std::vector<std::shared_ptr<NodeClub>> clubs;
    std::vector<std::shared_ptr<NodeMembership>> memberships;
    std::vector<std::shared_ptr<NodeEnumeration>> enumerations;
    std::vector<std::shared_ptr<NodeStructure>> structures;
    std::vector<std::shared_ptr<NodeAttachment>> attachments;
    std::vector<std::shared_ptr<NodeFunctionPool>> functionPools;
    std::vector<std::shared_ptr<NodeAttachmentFunctionPool>> attachmentFunctionPools;
};

}  // namespace Zorun::ZLMP
