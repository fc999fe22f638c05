#pragma once

#include "core/foundation/Zorun_DependencyGraph.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Zorun {

// The numbering behind the dependency orderings of ZLM definitions: each key added
// takes the next number; a key added twice keeps its first number for lookups while
// both numbers stand for it in the order.
template <typename Key>
class ZLMKeyNumbering {
public:
    // Gives the key the next number.
    void add(const Key& key) {
        keyToNumber_.emplace(key, numberToKey_.size());
        numberToKey_.push_back(key);
    }

    // The numbered keys so that each comes after its dependencies: for each distinct key
    // in ascending order and each of its dependencies (dependenciesOf(key), a set) in
    // ascending order, an edge from the dependency to the key; then the graph's
    // topological order. Keys without edges come in descending number. Throws
    // std::out_of_range ("map::at") when a dependency is not a numbered key.
    template <typename DependenciesOf>
    std::vector<Key> order(DependenciesOf&& dependenciesOf) const {
        DependencyGraph graph(numberToKey_.size());
        for (const auto& [key, number] : keyToNumber_) {
            for (const Key& dependency : dependenciesOf(key)) {
                graph.addEdge(keyToNumber_.at(dependency), number);
            }
        }
        std::vector<Key> keys;
        keys.reserve(numberToKey_.size());
        for (const std::uint64_t number : graph.topologicalOrder()) {
            keys.push_back(numberToKey_[number]);
        }
        return keys;
    }

private:
    std::map<Key, std::uint64_t> keyToNumber_;
    std::vector<Key> numberToKey_;
};

// Writes the line "<name> <arrow> {<used names joined by ", ">}" of the diagnostic
// dumps of the orderings, with a newline and no flush.
void writeZLMDependencyLine(std::ostream& out, const std::string& name, const std::string& arrow,
                            const std::vector<std::string>& usedNames);

// Writes the title line and one dependency line per key in key order, each name given
// by nameOf(key); a line is written only once all of its names are known, so a
// nameOf that throws leaves the lines before it.
template <typename Key, typename NameOf>
void writeZLMDependencyLines(std::ostream& out, const std::string& title,
                             const std::map<Key, std::set<Key>>& dependencies, const std::string& arrow,
                             NameOf&& nameOf) {
    out << title << '\n';
    for (const auto& [key, used] : dependencies) {
        std::vector<std::string> usedNames;
        usedNames.reserve(used.size());
        for (const Key& usedKey : used) {
            usedNames.push_back(nameOf(usedKey));
        }
        writeZLMDependencyLine(out, nameOf(key), arrow, usedNames);
    }
}

// Writes "<title><names joined by ", ">" and a newline, without flush.
void writeZLMOrderLine(std::ostream& out, const std::string& title, const std::vector<std::string>& names);

}  // namespace Zorun
