#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a variant of more than 256 element types.
class CheckerTypeVariantTooMany final : public CheckerType {
public:
    using CheckerType::CheckerType;
    void checkType(const std::shared_ptr<Node>& top, const std::shared_ptr<Node>& type,
                   const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
