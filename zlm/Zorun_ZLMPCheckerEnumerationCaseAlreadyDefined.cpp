/*
 * Reports each enumeration case whose name an earlier case of the same enum has taken.
 */
#include "Zorun_ZLMPCheckerEnumerationCaseAlreadyDefined.h"

#include <string>
#include <unordered_map>

namespace Zorun::ZLMP {

void CheckerEnumerationCaseAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& enumeration : definitions().enumerations) {
        // Starts afresh for each enum, so two enums may share a case name.
        std::unordered_map<std::string, const antlr4::Token*> firstCases;
        for (const auto& enumerationCase : enumeration->cases) {
            const auto [entry, inserted] =
                firstCases.emplace(enumerationCase->name(), enumerationCase->identifier_token);
            // emplace keeps the first entry: for A, B, A, A both repeats point back to the first
            // A.
            if (!inserted) {
                reportAt(report, enumerationCase->identifier_token,
                         "The case " + enumerationCase->name() + " for enum " + enumeration->representation() +
                             " is already defined" + locationText(*builder, entry->second));
            }
        }
    }
}

}  // namespace Zorun::ZLMP
