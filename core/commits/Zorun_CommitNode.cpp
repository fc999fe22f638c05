/*
 * Turns the flat table of commits in a database into a tree under an artificial root whose id is
 * the invalid id. build makes a node for each id, links nodes to their parents, sorts siblings by
 * time and unties what the root cannot reach. Nodes own their children, so the returned root keeps
 * the tree alive.
 */
#include "core/commits/Zorun_CommitNode.h"

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitErrors.h"
#include "core/commits/Zorun_TreeRelease.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace Zorun {

namespace {
const std::string CommitNodeComponent = "Zorun.CommitNode";
}

// In a linear history each node holds the next, so plain destruction would nest one destructor per
// commit; the children are handed to releaseTree instead.
CommitNode::~CommitNode() { releaseTree(children_); }

std::shared_ptr<CommitNode> CommitNode::make(std::shared_ptr<CommitHeader> header) {
    return std::make_shared<CommitNode>(Token{}, std::move(header));
}

void CommitNode::appendChild(std::shared_ptr<CommitNode> child) { children_.push_back(std::move(child)); }

std::shared_ptr<CommitNode> CommitNode::build(const std::shared_ptr<CommitDatabase>& database) {
    std::shared_ptr<CommitNode> root =
        make(CommitHeader::make(CommitId::invalid(), CommitId::invalid(), "Root", 0, CommitId::invalid(), 0.0));
    std::unordered_map<CommitId, std::shared_ptr<CommitNode>> nodes{{CommitId::invalid(), root}};
    const std::set<CommitId> ids = database->commitIds();
    for (const CommitId& id : ids) {
        std::shared_ptr<CommitHeader> header = database->commitHeader(id);
        if (!header) {
            throw CommitErrors::missingCommit(CommitNodeComponent, id);
        }
        nodes.try_emplace(id, make(std::move(header)));
    }
    // Linking waits until all nodes exist, because ids are in id order and a child may come before
    // its parent.
    for (const CommitId& id : ids) {
        const std::shared_ptr<CommitNode>& node = nodes.at(id);
        const auto parent = nodes.find(node->header_->parent_commit_id);
        // First commits carry the invalid id as parent and so land under the root. A commit whose
        // parent is not in the table is attached nowhere and is missing from the result.
        if (parent != nodes.end()) {
            parent->second->children_.push_back(node);
        }
    }
    for (const auto& [id, node] : nodes) {
        std::sort(node->children_.begin(), node->children_.end(),
                  [](const std::shared_ptr<CommitNode>& a, const std::shared_ptr<CommitNode>& b) {
                      return a->header_->timestamp < b->header_->timestamp;
                  });
    }
    // Commits on a cycle of parents (a damaged table) never reach the root; they let go of
    // one another so that nothing is kept alive.
    std::vector<const CommitNode*> pending{root.get()};
    std::unordered_set<const CommitNode*> reached;
    while (!pending.empty()) {
        const CommitNode* node = pending.back();
        pending.pop_back();
        reached.insert(node);
        for (const auto& child : node->children_) {
            pending.push_back(child.get());
        }
    }
    for (const auto& [id, node] : nodes) {
        if (reached.count(node.get()) == 0) {
            // With A and B each the other's parent, their shared pointers would never reach zero.
            // The map still holds every node here, so clearing destroys none during the loop.
            node->children_.clear();
        }
    }
    return root;
}

}  // namespace Zorun
