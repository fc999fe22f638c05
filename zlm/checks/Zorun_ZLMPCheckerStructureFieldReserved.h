#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a structure field named by a reserved word.
class CheckerStructureFieldReserved final : public CheckerStructureField {
public:
    using CheckerStructureField::CheckerStructureField;
    void checkField(const std::shared_ptr<NodeStructure>& structure,
                    const std::vector<std::shared_ptr<StructureField>>& fields,
                    const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
