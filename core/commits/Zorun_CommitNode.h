#pragma once

#include "core/commits/Zorun_CommitHeader.h"

#include <memory>
#include <vector>

namespace Zorun {

class CommitDatabase;

// One commit of a commit database as a node of a tree for display: the nodes of the
// commits made on it are its children, in ascending timestamp order. Only parent
// edges are drawn; the root is a synthetic node labelled "Root" above the first
// commits. Built once, not updated; releasing a deep tree needs no deep recursion.
class CommitNode {
    struct Token {};

public:
    // Called by make only.
    CommitNode(Token, std::shared_ptr<CommitHeader> header) noexcept : header_(std::move(header)) {}
    ~CommitNode();
    CommitNode(const CommitNode&) = delete;
    CommitNode& operator=(const CommitNode&) = delete;

    // A new node of the header, without children.
    static std::shared_ptr<CommitNode> make(std::shared_ptr<CommitHeader> header);

    // The root of the tree of every commit of the database: one header read per commit.
    // A commit whose parent is not stored is left out with its descendants. The
    // database's errors pass through; CommitErrors code 0 should a header lookup come
    // back empty.
    static std::shared_ptr<CommitNode> build(const std::shared_ptr<CommitDatabase>& database);

    const std::shared_ptr<CommitHeader>& header() const noexcept { return header_; }
    const std::vector<std::shared_ptr<CommitNode>>& children() const noexcept { return children_; }

    // Appends a child; the order of children is the caller's.
    void appendChild(std::shared_ptr<CommitNode> child);

private:
    template <typename Node>
    friend void releaseTree(std::vector<std::shared_ptr<Node>>& children) noexcept;
    const std::shared_ptr<CommitHeader> header_;
    std::vector<std::shared_ptr<CommitNode>> children_;
};

}  // namespace Zorun
