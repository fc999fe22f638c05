#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

#include <map>
#include <string>
#include <utility>

namespace Zorun::ZLMP {

// Refuses a concept, club, enumeration or structure whose name is already taken in
// its name space by one of these, compared in the order concepts, clubs, enumerations,
// structures.
class CheckerIdentifierAlreadyUsed final : public CheckerOfDefinitions {
public:
    using CheckerOfDefinitions::CheckerOfDefinitions;
    // Adds one error per offending definition, in walk order; never throws for a fault
    // in the model.
    void check(const std::shared_ptr<ZLMParseReport>& report);

private:
    // (name-space UUID, name as written) -> the first definition with it.
    std::map<std::pair<UUId, std::string>, std::shared_ptr<NodeNamedInNameSpace>> firstDefinitions;
};

}  // namespace Zorun::ZLMP
