/*
 * Compares the case count of each enumeration with a fixed limit and adds at most one error for
 * each, at the enumeration's name.
 */
#include "zlm/checks/Zorun_ZLMPCheckerEnumerationCaseTooMany.h"

namespace Zorun::ZLMP {

namespace {
// Inclusive: 256 cases pass, 257 are reported. The message spells the number out, so both must
// change together.
constexpr std::size_t EnumerationCaseLimit = 256;
}  // namespace

void CheckerEnumerationCaseTooMany::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& enumeration : definitions().enumerations) {
        if (enumeration->cases.size() > EnumerationCaseLimit) {
            reportAt(report, enumeration->identifier_token,
                     "too many case for an enum " + enumeration->representation() + " (cases are limited to 256).");
        }
    }
}

}  // namespace Zorun::ZLMP
