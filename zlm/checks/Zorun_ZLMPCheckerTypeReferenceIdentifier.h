#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a definition name written with a name-space qualifier ("::"): name-space
// blocks, concepts, clubs, enumerations, structures and both kinds of pool.
class CheckerTypeReferenceIdentifier final : public CheckerOfDefinitions {
public:
    using CheckerOfDefinitions::CheckerOfDefinitions;
    // Adds one error per offending definition, in walk order; never throws for a fault
    // in the model.
    void check(const std::shared_ptr<ZLMParseReport>& report);
};

}  // namespace Zorun::ZLMP
