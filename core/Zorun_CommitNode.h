#pragma once

#include "Zorun_CommitHeader.h"

#include <memory>
#include <vector>

namespace Zorun {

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
