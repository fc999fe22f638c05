/*
 * Looks for repeated parameter names, one function at a time, through keepFirstOrReport;
 * attachment function pools are not walked.
 */
#include "zlm/checks/Zorun_ZLMPCheckerFunctionParameterAlreadyDefined.h"

namespace Zorun::ZLMP {

void CheckerFunctionParameterAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& pool : definitions().functionPools) {
        for (const auto& function : pool->functions) {
            // Its scope is one function: f(a, b) and g(a) do not clash, while f(a, b, a) gives one
            // error, at the last a.
            FirstDefinitionTokens firstParameters;
            for (const auto& parameter : function->parameters) {
                keepFirstOrReport(
                    firstParameters, parameter->name(), parameter->identifier_token,
                    [&] { return "The function parameter " + parameter->name() + " is already defined"; }, *builder,
                    report);
            }
        }
    }
}

}  // namespace Zorun::ZLMP
