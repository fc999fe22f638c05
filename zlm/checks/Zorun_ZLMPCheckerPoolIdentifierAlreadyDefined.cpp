#include "zlm/checks/Zorun_ZLMPCheckerPoolIdentifierAlreadyDefined.h"

namespace Zorun::ZLMP {

namespace {
// Pools of one kind share a scope, so the first pool's keyword is the duplicate's.
template <typename Pool>
void checkerPoolNamesOf(const std::vector<std::shared_ptr<Pool>>& pools, const ZLMBuilder& builder,
                        const std::shared_ptr<ZLMParseReport>& report) {
    FirstDefinitionTokens firstPools;
    for (const auto& pool : pools) {
        keepFirstOrReport(
            firstPools, pool->representation(), pool->identifier_token,
            [&] {
                return "The identifier " + pool->representation() + " is already used by the pool " + pool->keyword() +
                       " " + pool->representation();
            },
            builder, report);
    }
}
}  // namespace

void CheckerPoolIdentifierAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    checkerPoolNamesOf(definitions().functionPools, *builder, report);
    checkerPoolNamesOf(definitions().attachmentFunctionPools, *builder, report);
}

}  // namespace Zorun::ZLMP
