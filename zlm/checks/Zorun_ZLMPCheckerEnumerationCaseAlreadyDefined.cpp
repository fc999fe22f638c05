/*
 * Looks for repeated case names by passing each case of an enumeration to keepFirstOrReport, which
 * does the reporting.
 */
#include "zlm/checks/Zorun_ZLMPCheckerEnumerationCaseAlreadyDefined.h"

namespace Zorun::ZLMP {

void CheckerEnumerationCaseAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& enumeration : definitions().enumerations) {
        // A fresh map for each enumeration lets two enumerations share a case name. Cases A, B, A
        // in one enumeration give one error, at the second A.
        FirstDefinitionTokens firstCases;
        for (const auto& enumerationCase : enumeration->cases) {
            keepFirstOrReport(
                firstCases, enumerationCase->name(), enumerationCase->identifier_token,
                [&] {
                    return "The case " + enumerationCase->name() + " for enum " + enumeration->representation() +
                           " is already defined";
                },
                *builder, report);
        }
    }
}

}  // namespace Zorun::ZLMP
