#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a structure that contains itself, directly or through other structures.
class CheckerTypeStructureRecursive final : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
