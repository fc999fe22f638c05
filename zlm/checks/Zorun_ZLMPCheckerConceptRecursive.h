#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a concept whose is-a chain comes back to a parent it has already passed.
class CheckerConceptRecursive final : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
