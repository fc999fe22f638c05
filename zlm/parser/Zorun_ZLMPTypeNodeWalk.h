#pragma once

#include "zlm/parser/Zorun_ZLMPTypeNodes.h"

#include <functional>
#include <memory>

namespace Zorun::ZLMP {

// Calls the visitor with every type reference of a type-node tree, in written order,
// through tuples, variants, optionals, vectors, sets, xarrays and maps (key first).
// key, vec and mat and an empty pointer contribute nothing.
void forEachTypeReference(const std::shared_ptr<Node>& type,
                          const std::function<void(const NodeTypeReference&)>& visitor);

}  // namespace Zorun::ZLMP
