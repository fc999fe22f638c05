#pragma once

#include "zlm/checks/Zorun_ZLMPChecker.h"

namespace Zorun::ZLMP {

// Refuses an attachment declared twice with one name for one key type in one name
// space; the key is compared as the type it denotes.
class CheckerAttachmentAlreadyDefined final : public Checker {
public:
    using Checker::Checker;
    void check(const std::shared_ptr<ZLMParseReport>& report) override;
};

}  // namespace Zorun::ZLMP
