#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses a variant that lists one element type twice, as written.
class CheckerTypeVariantDuplicated final : public CheckerType {
public:
    using CheckerType::CheckerType;
    void checkType(const std::shared_ptr<Node>& top, const std::shared_ptr<Node>& type,
                   const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
