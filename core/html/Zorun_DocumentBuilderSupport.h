#pragma once

// The steps that the document tree builder's node kinds share: the path of a child,
// building, labelling and linking it, and the value texts of wrappers and counts.

#include "core/html/Zorun_DocumentBuilder.h"
#include "core/html/Zorun_DocumentNode.h"
#include "core/paths/Zorun_Path.h"
#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_Value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun::DocumentBuilderSupport {

// A new copy of the path, for one child's step to be appended to.
inline std::shared_ptr<Path> childPath(const Path& path) { return path.copy(); }

// Builds the child at the path under the node with the flag, labels it, links it to
// the node (weak parent, appended child) and returns it.
inline const std::shared_ptr<DocumentNode>& buildChild(const std::shared_ptr<DocumentNode>& node,
                                                       const std::shared_ptr<Path>& path, bool readonly,
                                                       std::string label) {
    std::shared_ptr<DocumentNode> child =
        DocumentBuilder::buildNode(node->key, node->attachment, node->document, path, readonly);
    child->stringComponent = std::move(label);
    child->parent = node;
    node->children.push_back(std::move(child));
    return node->children.back();
}

// "value is <type of the wrapped value>.".
inline std::string valueIsText(const Value& wrapped) { return "value is " + wrapped.type()->representation() + "."; }

// "<count> <singular>" for 0 and 1, "<count> <plural>" above.
inline std::string countText(std::uint64_t count, const char* singular, const char* plural) {
    return std::to_string(count) + " " + (count > 1 ? plural : singular);
}

// "[" + text + "]", the label of an indexed part.
inline std::string bracketed(const std::string& text) { return "[" + text + "]"; }

}  // namespace Zorun::DocumentBuilderSupport
