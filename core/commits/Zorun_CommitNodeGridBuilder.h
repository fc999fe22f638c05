#pragma once

#include "core/commits/Zorun_CommitNode.h"
#include "core/commits/Zorun_CommitNodeGrid.h"
#include "core/foundation/Zorun_CommitId.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Zorun {

// The grid layout of a commit tree, as a history view draws it: each cell's row is its
// depth below the root; a chain of first children stays in its parent's column and
// every later child opens the column after the largest one used before it. Holds the
// root cell, every cell by commit id and the largest row and column used.
class CommitNodeGridBuilder {
    struct Token {};

public:
    using Cells = std::unordered_map<CommitId, std::shared_ptr<CommitNodeGrid>>;

    // Called by build only.
    CommitNodeGridBuilder(Token, std::shared_ptr<CommitNodeGrid> root, Cells nodes, std::uint64_t rowMax,
                          std::uint64_t columnMax) noexcept
        : root_(std::move(root)), nodes_(std::move(nodes)), rowMax_(rowMax), columnMax_(columnMax) {}

    // The finished layout of the tree under the root node (not null). A commit id met
    // twice keeps its first cell in the map; both cells stay in the tree.
    static std::shared_ptr<CommitNodeGridBuilder> build(const std::shared_ptr<CommitNode>& root);

    const std::shared_ptr<CommitNodeGrid>& root() const noexcept { return root_; }
    const Cells& nodes() const noexcept { return nodes_; }
    std::uint64_t rowMax() const noexcept { return rowMax_; }
    std::uint64_t columnMax() const noexcept { return columnMax_; }

private:
    const std::shared_ptr<CommitNodeGrid> root_;
    const Cells nodes_;
    const std::uint64_t rowMax_;
    const std::uint64_t columnMax_;
};

}  // namespace Zorun
