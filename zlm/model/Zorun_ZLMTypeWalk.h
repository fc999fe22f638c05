#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Zorun {

class ZLMType;
class ZLMTypeReference;

// A depth-first walk over type expressions that meets their type references in written
// order: tuples and variants lead to each member, optionals, vectors, sets and xarrays
// to their element, maps to their key then their element, keys to their element only
// when the walk goes through keys; vecs, mats and null lead nowhere. It keeps its own
// stack, so deep expressions need no deep recursion, and a visitor may schedule more
// expressions (the fields of a structure it meets) that are walked before the rest.
class ZLMTypeWalk {
public:
    using Visitor = std::function<void(const ZLMTypeReference& reference, ZLMTypeWalk& walk)>;

    // A walk that goes through keys or not.
    explicit ZLMTypeWalk(bool throughKeys) noexcept : throughKeys_(throughKeys) {}

    // Schedules the expressions to be walked next, in the given order (a null one is
    // skipped). They are held by address: their holders must outlive run.
    template <typename Type>
    void schedule(const std::vector<std::shared_ptr<Type>>& types) {
        // The stack pops the last pushed first, so the first expression goes on top.
        for (auto type = types.rbegin(); type != types.rend(); ++type) {
            schedule(*type);
        }
    }
    void schedule(const std::shared_ptr<ZLMType>& type);

    // Walks everything scheduled, calling the visitor at each reference met.
    void run(const Visitor& visitor);

private:
    bool throughKeys_;
    std::vector<const ZLMType*> pending_;
};

}  // namespace Zorun
