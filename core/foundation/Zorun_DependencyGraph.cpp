/*
 * Orders nodes by depth-first search over successor lists. Each call walks the graph afresh with
 * its own marks and finish list and leaves the graph unchanged. Without cycles a node finishes
 * after its successors, so the reversed finish list puts it before them: with three nodes and the
 * edge 0 to 2, the nodes finish as 2, 0, 1 and the result is 1, 0, 2.
 */
#include "core/foundation/Zorun_DependencyGraph.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Zorun {

DependencyGraph::DependencyGraph(std::uint64_t nodeCount) : adjacency(nodeCount) {}

void DependencyGraph::addEdge(std::uint64_t a, std::uint64_t b) { adjacency.at(a).push_back(b); }

std::vector<std::uint64_t> DependencyGraph::topologicalOrder() const {
    std::vector<bool> visited(adjacency.size(), false);
    std::vector<std::uint64_t> finished;
    finished.reserve(adjacency.size());
    for (std::uint64_t node = 0; node < adjacency.size(); ++node) {
        if (!visited[node]) {
            visit(node, visited, finished);
        }
    }
    return {finished.rbegin(), finished.rend()};
}

void DependencyGraph::visit(std::uint64_t node, std::vector<bool>& visited,
                            std::vector<std::uint64_t>& finished) const {
    // Each entry is a node on the current path and the index of its next successor.
    std::vector<std::pair<std::uint64_t, std::size_t>> path;
    visited[node] = true;
    path.emplace_back(node, 0);
    while (!path.empty()) {
        auto& [current, next] = path.back();
        const std::vector<std::uint64_t>& successors = adjacency[current];
        if (next == successors.size()) {
            finished.push_back(current);
            path.pop_back();
            continue;
        }
        // The index advances before the push below, which may reallocate the path and leave
        // current and next dangling.
        const std::uint64_t successor = successors[next++];
        // Checked before visited is read, because its operator[] does no bounds check.
        if (successor >= adjacency.size()) {
            throw std::out_of_range("DependencyGraph: edge from " + std::to_string(current) + " to " +
                                    std::to_string(successor) + " leaves the graph of " +
                                    std::to_string(adjacency.size()) + " nodes");
        }
        if (!visited[successor]) {
            // Marked on entry, so a duplicate, self or cyclic edge never puts a node on the path
            // twice.
            visited[successor] = true;
            path.emplace_back(successor, 0);
        }
    }
}

}  // namespace Zorun
