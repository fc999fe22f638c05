/*
 * Pins down the exact order topologicalOrder returns, not just that it is a valid one. The
 * expected lists equal the reverse of the order in which a depth-first search finishes its nodes,
 * with roots tried from 0 upwards and successors in the order their edges were added. Fixed cases,
 * a long chain, random graphs compared with a plain recursive search, and a graph full of cycles
 * cover this.
 */
#include "core/foundation/Zorun_DependencyGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace Zorun {
namespace {

using GraphOrder = std::vector<std::uint64_t>;

DependencyGraph dependencyGraphWith(std::uint64_t nodes, const std::vector<std::pair<std::uint64_t, std::uint64_t>>& edges) {
    DependencyGraph graph(nodes);
    for (const auto& [a, b] : edges) {
        graph.addEdge(a, b);
    }
    return graph;
}

// Takes the order by value because it sorts it; the sorted copy must equal 0 to nodes - 1, so a
// missing, repeated or out-of-range node makes it false.
bool isGraphPermutation(GraphOrder order, std::uint64_t nodes) {
    std::sort(order.begin(), order.end());
    GraphOrder all(nodes);
    std::iota(all.begin(), all.end(), 0);
    return order == all;
}

TEST(DependencyGraph, OrdersWithTheDepthFirstTieBreaks) {
    struct Case {
        std::uint64_t nodes;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> edges;
        GraphOrder expected;
    };
    // With {0, 1}, {0, 2} the search from 0 finishes 1, then 2, then 0, and reversed that is 0, 2,
    // 1; adding the edges the other way round swaps 1 and 2. Without edges the nodes finish 0, 1,
    // 2, hence 2, 1, 0. The repeated edge and the self edge {1, 1} change nothing.
    const std::vector<Case> cases = {
        {0, {}, {}},
        {1, {}, {0}},
        {3, {}, {2, 1, 0}},
        {3, {{0, 1}, {0, 2}}, {0, 2, 1}},
        {3, {{0, 2}, {0, 1}}, {0, 1, 2}},
        {3, {{0, 1}}, {2, 0, 1}},
        {3, {{2, 1}, {1, 0}}, {2, 1, 0}},
        {3, {{0, 1}, {1, 2}}, {0, 1, 2}},
        {2, {{0, 1}, {1, 0}}, {0, 1}},
        {3, {{0, 1}, {0, 1}, {1, 1}}, {2, 0, 1}},
        // A diamond below a node visited later: 3 reaches 1 and 2, both reach 0.
        {4, {{3, 1}, {3, 2}, {1, 0}, {2, 0}}, {3, 2, 1, 0}},
        {5, {{4, 0}, {1, 3}, {3, 2}}, {4, 1, 3, 2, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dependencyGraphWith(c.nodes, c.edges).topologicalOrder(), c.expected) << c.nodes << " nodes";
    }
}

TEST(DependencyGraph, SourceOutsideTheGraphIsRefused) {
    DependencyGraph graph(3);
    graph.addEdge(0, 1);
    EXPECT_THROW(graph.addEdge(3, 0), std::out_of_range);
    // Same order as with the edge 0 to 1 alone, so the refused edge left no trace.
    EXPECT_EQ(graph.topologicalOrder(), (GraphOrder{2, 0, 1}));
}

TEST(DependencyGraph, TargetOutsideTheGraphIsRefusedWhenReached) {
    DependencyGraph graph(3);
    // addEdge accepts the target 7; the error comes only when the search follows the edge.
    graph.addEdge(1, 7);
    EXPECT_THROW(graph.topologicalOrder(), std::out_of_range);
}

// Commit chains are long: a million nodes in one chain must not exhaust the stack.
TEST(DependencyGraph, MillionNodeChain) {
    constexpr std::uint64_t nodes = 1000000;
    DependencyGraph graph(nodes);
    for (std::uint64_t i = 0; i + 1 < nodes; ++i) {
        graph.addEdge(i, i + 1);
    }
    const GraphOrder order = graph.topologicalOrder();
    ASSERT_EQ(order.size(), nodes);
    for (std::uint64_t i = 0; i < nodes; ++i) {
        ASSERT_EQ(order[i], i);
    }
}

// The recursive search as the order is defined, for small graphs.
void recursiveGraphVisit(const std::vector<GraphOrder>& successors, std::uint64_t node, std::vector<bool>& visited,
                    GraphOrder& finished) {
    // Marked before descending, so a cycle or self edge leading back here finds the node visited
    // and the recursion ends.
    visited[node] = true;
    for (const std::uint64_t successor : successors[node]) {
        if (!visited[successor]) {
            recursiveGraphVisit(successors, successor, visited, finished);
        }
    }
    // Appended after its successors were handled, so reversing the list puts a node before them
    // unless a cycle interferes.
    finished.push_back(node);
}

TEST(DependencyGraph, SameOrderAsTheRecursiveSearch) {
    std::uint64_t seed = 12345;
    const auto next = [&seed](std::uint64_t bound) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat with short periods, so higher ones are used;
        // bound must not be zero.
        return (seed >> 33) % bound;
    };
    for (int round = 0; round < 50; ++round) {
        const std::uint64_t nodes = 1 + next(40);
        std::vector<GraphOrder> successors(nodes);
        DependencyGraph graph(nodes);
        const std::uint64_t edges = next(3 * nodes);
        for (std::uint64_t i = 0; i < edges; ++i) {
            const std::uint64_t a = next(nodes);
            const std::uint64_t b = next(nodes);
            successors[a].push_back(b);
            graph.addEdge(a, b);
        }
        std::vector<bool> visited(nodes);
        GraphOrder finished;
        for (std::uint64_t node = 0; node < nodes; ++node) {
            if (!visited[node]) {
                recursiveGraphVisit(successors, node, visited, finished);
            }
        }
        EXPECT_EQ(graph.topologicalOrder(), GraphOrder(finished.rbegin(), finished.rend())) << "round " << round;
    }
}

// Cycles are not reported; the order still holds every node once and keeps every
// edge outside the cycles.
TEST(DependencyGraph, CyclesStillGiveAPermutation) {
    constexpr std::uint64_t ring = 1000;
    DependencyGraph graph(ring + 3);
    for (std::uint64_t i = 0; i < ring; ++i) {
        graph.addEdge(i, (i + 1) % ring);
        graph.addEdge(i, (i * 7 + 3) % ring);
    }
    // These three edges lie on no cycle: nothing leads into ring + 2, and from ring + 1 and ring
    // no path returns to the ring. That is why their direction can be checked below.
    graph.addEdge(ring + 2, 5);
    graph.addEdge(17, ring + 1);
    graph.addEdge(ring + 1, ring);
    const GraphOrder order = graph.topologicalOrder();
    ASSERT_TRUE(isGraphPermutation(order, ring + 3));
    const auto position = [&order](std::uint64_t node) { return std::find(order.begin(), order.end(), node) - order.begin(); };
    EXPECT_LT(position(ring + 2), position(5));
    EXPECT_LT(position(17), position(ring + 1));
    EXPECT_LT(position(ring + 1), position(ring));
}

}  // namespace
}  // namespace Zorun
