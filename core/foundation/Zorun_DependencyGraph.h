#pragma once

#include <cstdint>
#include <vector>

namespace Zorun {

// Puts n items, numbered 0 to n-1, in dependency order: an edge from a to b means a
// comes before b. The order is the reverse of the order in which a depth-first
// search, started from each unvisited node in ascending order and following the
// edges in the order they were added, finishes its visits. It is deterministic:
// nodes without edges come in descending order. A cycle is neither detected nor
// reported; the order is still a permutation of all nodes.
class DependencyGraph {
public:
    // A graph of nodeCount nodes without edges.
    explicit DependencyGraph(std::uint64_t nodeCount);

    // Adds the edge a to b (duplicates and self edges are kept). Throws
    // std::out_of_range, changing nothing, when a is not below the node count; b is
    // checked when the order is taken.
    void addEdge(std::uint64_t a, std::uint64_t b);

    // The n node numbers in topological order. Throws std::out_of_range when the
    // search reaches an edge whose target is not below the node count.
    std::vector<std::uint64_t> topologicalOrder() const;

private:
    // The depth-first visit from node, with an explicit stack so that long chains
    // need no deep recursion; pushes each node on finished when its visit ends.
    void visit(std::uint64_t node, std::vector<bool>& visited, std::vector<std::uint64_t>& finished) const;

    // The successors of each node, in the order the edges were added.
    std::vector<std::vector<std::uint64_t>> adjacency;
};

}  // namespace Zorun
