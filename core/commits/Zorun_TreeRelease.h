#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Zorun {

// Releases the children of a tree node without recursion, for the destructors of deep
// trees: a child held nowhere else hands its own children over before it goes, so each
// node is destroyed with no children left. Node::children_ must be reachable (the
// caller is a friend or the node itself).
template <typename Node>
void releaseTree(std::vector<std::shared_ptr<Node>>& children) noexcept {
    std::vector<std::shared_ptr<Node>> pending = std::move(children);
    while (!pending.empty()) {
        std::shared_ptr<Node> node = std::move(pending.back());
        pending.pop_back();
        if (node.use_count() == 1) {
            for (std::shared_ptr<Node>& child : node->children_) {
                pending.push_back(std::move(child));
            }
            node->children_.clear();
        }
    }
}

}  // namespace Zorun
