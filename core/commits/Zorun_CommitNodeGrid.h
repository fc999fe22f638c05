#pragma once

#include "core/commits/Zorun_CommitHeader.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Zorun {

// One cell of the grid layout of a commit tree: the node's header, its row (depth
// below the root) and column, the cell of its parent (held weakly) and the cells of its
// children in the node's order. Cells are made by the grid builder and not changed
// afterwards; releasing a deep tree of cells needs no deep recursion.
class CommitNodeGrid {
    struct Token {};

public:
    // Called by make only.
    CommitNodeGrid(Token, std::shared_ptr<CommitHeader> header, const std::shared_ptr<CommitNodeGrid>& parent,
                   std::uint64_t row, std::uint64_t column) noexcept
        : header_(std::move(header)), parent_(parent), row_(row), column_(column) {}
    ~CommitNodeGrid();
    CommitNodeGrid(const CommitNodeGrid&) = delete;
    CommitNodeGrid& operator=(const CommitNodeGrid&) = delete;

    // A new cell without children; the parent (may be null) is held weakly.
    static std::shared_ptr<CommitNodeGrid> make(std::shared_ptr<CommitHeader> header,
                                                const std::shared_ptr<CommitNodeGrid>& parent, std::uint64_t row,
                                                std::uint64_t column);

    const std::shared_ptr<CommitHeader>& header() const noexcept { return header_; }
    // The parent cell; null for the root or when it is gone.
    std::shared_ptr<CommitNodeGrid> parent() const noexcept { return parent_.lock(); }
    std::uint64_t row() const noexcept { return row_; }
    std::uint64_t column() const noexcept { return column_; }
    const std::vector<std::shared_ptr<CommitNodeGrid>>& children() const noexcept { return children_; }
    const CommitId& commitId() const noexcept { return header_->commit_id; }
    std::uint64_t childCount() const noexcept { return children_.size(); }
    bool hasChildren() const noexcept { return !children_.empty(); }

private:
    template <typename Node>
    friend void releaseTree(std::vector<std::shared_ptr<Node>>& children) noexcept;
    friend class CommitNodeGridBuilder;

    const std::shared_ptr<CommitHeader> header_;
    const std::weak_ptr<CommitNodeGrid> parent_;
    const std::uint64_t row_;
    const std::uint64_t column_;
    std::vector<std::shared_ptr<CommitNodeGrid>> children_;
};

}  // namespace Zorun
