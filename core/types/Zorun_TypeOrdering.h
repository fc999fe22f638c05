#pragma once

#include "core/foundation/Zorun_DependencyGraph.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Zorun {

// The items of the map in the topological order of the dependency graph whose nodes
// are the items numbered in runtime-id order, with an edge to each item from every
// runtime id that sourcesOf(item) lists, in that list's order. A listed id missing
// from the map throws std::out_of_range.
template <typename Item, typename SourcesOf>
std::vector<std::shared_ptr<Item>> orderByDependencies(const std::map<UUId, std::shared_ptr<Item>>& items,
                                                       SourcesOf sourcesOf) {
    std::vector<std::shared_ptr<Item>> byNumber;
    std::map<UUId, std::uint64_t> numbers;
    byNumber.reserve(items.size());
    for (const auto& [runtimeId, item] : items) {
        numbers.emplace(runtimeId, byNumber.size());
        byNumber.push_back(item);
    }
    DependencyGraph graph(byNumber.size());
    for (std::uint64_t number = 0; number < byNumber.size(); ++number) {
        for (const UUId& source : sourcesOf(*byNumber[number])) {
            graph.addEdge(numbers.at(source), number);
        }
    }
    std::vector<std::shared_ptr<Item>> ordered;
    ordered.reserve(byNumber.size());
    for (const std::uint64_t number : graph.topologicalOrder()) {
        ordered.push_back(byNumber[number]);
    }
    return ordered;
}

}  // namespace Zorun
