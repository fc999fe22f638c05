#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a definition name that is a keyword of the systems programming language,
// for the same seven kinds of definition.
class CheckerIdentifierReserved final : public CheckerOfDefinitions {
public:
    using CheckerOfDefinitions::CheckerOfDefinitions;
    // Adds one error per offending definition, in walk order; never throws for a fault
    // in the model.
    void check(const std::shared_ptr<ZLMParseReport>& report);
};

}  // namespace Zorun::ZLMP
