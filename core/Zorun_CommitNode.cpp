/*
 * Creates display tree nodes and hands a dying node's children to releaseTree instead of leaving
 * them to nested destructors.
 */
#include "Zorun_CommitNode.h"

#include "Zorun_TreeRelease.h"

namespace Zorun {

CommitNode::~CommitNode() { releaseTree(children_); }

std::shared_ptr<CommitNode> CommitNode::make(std::shared_ptr<CommitHeader> header) {
    return std::make_shared<CommitNode>(Token{}, std::move(header));
}

void CommitNode::appendChild(std::shared_ptr<CommitNode> child) { children_.push_back(std::move(child)); }

}  // namespace Zorun
