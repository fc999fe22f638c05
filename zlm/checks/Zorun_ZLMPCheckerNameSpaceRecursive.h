#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a name space that depends on itself through the definitions of other name
// spaces; one error per block of such a name space.
class CheckerNameSpaceRecursive final : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
