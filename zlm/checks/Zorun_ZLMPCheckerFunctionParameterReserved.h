#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a parameter of a function-pool function named by a keyword of the systems
// programming language.
class CheckerFunctionParameterReserved final : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
