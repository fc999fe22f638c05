#pragma once

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Zorun::ZLMP {

// A depth-first search from the origin through the dependency sets, members taken in
// set order and each element entered once: the first element entered whose set holds
// the origin, or none. It backs up: when a member leads nowhere, the next member of
// the elements passed is tried, so a cycle behind a later member is found too. Iterative,
// so a long chain cannot exhaust the stack.
template <typename Key>
std::optional<Key> findRecursion(const std::map<Key, std::set<Key>>& dependencies, const Key& origin) {
    using Members = typename std::set<Key>::const_iterator;
    std::set<Key> visited;
    std::vector<std::pair<Members, Members>> path;
    const auto enter = [&](const Key& element) -> bool {
        visited.insert(element);
        const auto entry = dependencies.find(element);
        if (entry == dependencies.end()) {
            return false;
        }
        if (entry->second.count(origin) != 0) {
            return true;
        }
        path.emplace_back(entry->second.begin(), entry->second.end());
        return false;
    };
    if (enter(origin)) {
        return origin;
    }
    while (!path.empty()) {
        auto& [next, end] = path.back();
        while (next != end && visited.count(*next) != 0) {
            ++next;
        }
        if (next == end) {
            path.pop_back();
            continue;
        }
        const Key element = *next;
        ++next;
        if (enter(element)) {
            return element;
        }
    }
    return std::nullopt;
}

}  // namespace Zorun::ZLMP
