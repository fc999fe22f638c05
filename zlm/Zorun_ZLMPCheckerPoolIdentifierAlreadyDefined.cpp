/*
 * Reports pools that share a representation(), first among the function pools, then among the
 * attachment function pools.
 */
#include "Zorun_ZLMPCheckerPoolIdentifierAlreadyDefined.h"

#include <string>
#include <unordered_map>

namespace Zorun::ZLMP {

namespace {
// The first pool with a name stays in the map and later ones are reported against it. The plain
// pointers hold because pools keeps its elements alive during the call.
template <typename Pool>
void checkerPoolNamesOf(const std::vector<std::shared_ptr<Pool>>& pools, const ZLMBuilder& builder,
                        const std::shared_ptr<ZLMParseReport>& report) {
    std::unordered_map<std::string, const Pool*> firstPools;
    for (const auto& pool : pools) {
        const auto [entry, inserted] = firstPools.emplace(pool->representation(), pool.get());
        if (!inserted) {
            const Pool& first = *entry->second;
            reportAtToken(report, builder, pool->identifier_token,
                          "The identifier " + pool->representation() + " is already used by the pool " +
                              first.keyword() + " " + first.representation() +
                              locationText(builder, first.identifier_token));
        }
    }
}
}  // namespace

// Each call has its own map, so names are compared only between pools of the same kind.
void CheckerPoolIdentifierAlreadyDefined::check(const std::shared_ptr<ZLMParseReport>& report) {
    checkerPoolNamesOf(definitions().functionPools, *builder, report);
    checkerPoolNamesOf(definitions().attachmentFunctionPools, *builder, report);
}

}  // namespace Zorun::ZLMP
