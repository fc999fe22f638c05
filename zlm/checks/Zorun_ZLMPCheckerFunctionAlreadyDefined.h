#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a function name given twice in one function pool.
class CheckerFunctionAlreadyDefined final : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
