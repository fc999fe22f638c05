#include "core/commits/Zorun_CommitNodeGridBuilder.h"

#include <algorithm>
#include <vector>

namespace Zorun {

namespace {

// A node being placed, its cell and the index of its next child to place.
struct Placement {
    const CommitNode* node;
    std::shared_ptr<CommitNodeGrid> cell;
    std::size_t nextChild;
};

}  // namespace

std::shared_ptr<CommitNodeGridBuilder> CommitNodeGridBuilder::build(const std::shared_ptr<CommitNode>& root) {
    Cells nodes;
    std::uint64_t column = 0, rowMax = 0, columnMax = 0;
    const auto place = [&](const CommitNode& node, const std::shared_ptr<CommitNodeGrid>& parent,
                           std::uint64_t row) {
        std::shared_ptr<CommitNodeGrid> cell = CommitNodeGrid::make(node.header(), parent, row, column);
        nodes.try_emplace(cell->commitId(), cell);
        rowMax = std::max(rowMax, row);
        columnMax = std::max(columnMax, column);
        return cell;
    };

    std::shared_ptr<CommitNodeGrid> rootCell = place(*root, nullptr, 0);
    // The depth-first placement with an explicit stack, so a long chain needs no deep
    // recursion; each child but the first opens the next column.
    std::vector<Placement> stack{Placement{root.get(), rootCell, 0}};
    while (!stack.empty()) {
        Placement& top = stack.back();
        if (top.nextChild == top.node->children().size()) {
            stack.pop_back();
            continue;
        }
        const CommitNode& child = *top.node->children()[top.nextChild];
        if (top.nextChild++ != 0) {
            ++column;
        }
        std::shared_ptr<CommitNodeGrid> cell = place(child, top.cell, top.cell->row() + 1);
        top.cell->children_.push_back(cell);
        stack.push_back(Placement{&child, std::move(cell), 0});
    }
    return std::make_shared<CommitNodeGridBuilder>(Token{}, std::move(rootCell), std::move(nodes), rowMax,
                                                   columnMax);
}

}  // namespace Zorun
