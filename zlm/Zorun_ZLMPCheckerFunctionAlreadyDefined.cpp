/*
 * Reports each function whose representation() repeats that of an earlier one in the same function
 * pool, pointing back to the first.
 */
#include "Zorun_ZLMPCheckerFunctionAlreadyDefined.h"

#include <string>
#include <unordered_map>

namespace Zorun::ZLMP {

void CheckerFunctionAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& pool : definitions().functionPools) {
        // One map for each pool, so different pools may hold functions with equal representations.
        std::unordered_map<std::string, const antlr4::Token*> firstFunctions;
        for (const auto& function : pool->functions) {
            const auto [entry, inserted] =
                firstFunctions.emplace(function->representation(), function->identifier_token);
            if (!inserted) {
                reportAt(report, function->identifier_token,
                         "The function " + function->representation() + " is already defined" +
                             locationText(*builder, entry->second));
            }
        }
    }
}

}  // namespace Zorun::ZLMP
