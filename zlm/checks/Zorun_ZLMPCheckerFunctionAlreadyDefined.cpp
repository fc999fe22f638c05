/*
 * Looks for repeated functions within each pool, using the function's representation() as the key
 * for keepFirstOrReport.
 */
#include "zlm/checks/Zorun_ZLMPCheckerFunctionAlreadyDefined.h"

namespace Zorun::ZLMP {

void CheckerFunctionAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    for (const auto& pool : definitions().functionPools) {
        // Made anew for each pool, so two pools may each declare the same function. Attachment
        // function pools are not walked.
        FirstDefinitionTokens firstFunctions;
        for (const auto& function : pool->functions) {
            keepFirstOrReport(
                firstFunctions, function->representation(), function->identifier_token,
                [&] { return "The function " + function->representation() + " is already defined"; }, *builder,
                report);
        }
    }
}

}  // namespace Zorun::ZLMP
