/*
 * Reports each parameter whose name is already taken within the same function, for the functions
 * of the function pools.
 */
#include "Zorun_ZLMPCheckerFunctionParameterAlreadyDefined.h"

#include <string>
#include <unordered_map>

namespace Zorun::ZLMP {

void CheckerFunctionParameterAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& pool : definitions().functionPools) {
        for (const auto& function : pool->functions) {
            // A new map for each function, since parameter names need to differ only within one.
            std::unordered_map<std::string, const antlr4::Token*> firstParameters;
            for (const auto& parameter : function->parameters) {
                const auto [entry, inserted] =
                    firstParameters.emplace(parameter->name(), parameter->identifier_token);
                // With x, y, x the third is reported at its own token, with the place of the
                // first.
                if (!inserted) {
                    reportAt(report, parameter->identifier_token,
                             "The function parameter " + parameter->name() + " is already defined" +
                                 locationText(*builder, entry->second));
                }
            }
        }
    }
}

}  // namespace Zorun::ZLMP
