#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a name-space block whose UUID an earlier block wrote with another name.
class CheckerNameSpaceNameConsistency final : public CheckerOfDefinitions {
public:
    using CheckerOfDefinitions::CheckerOfDefinitions;
    // Adds one error per offending definition, in walk order; never throws for a fault
    // in the model.
    void check(const std::shared_ptr<ZLMParseReport>& report);
};

}  // namespace Zorun::ZLMP
