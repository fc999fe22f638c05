#pragma once

#include <memory>

namespace Zorun {

class Attachment;
class CommitStateTrace;
class ValueKey;

// A store that can explain how a document came to be what it is: the commit state and
// the mutable state.
class CommitStateTracing {
public:
    virtual ~CommitStateTracing() = default;

    // The document of the key as the store gives it, with the trace of every program
    // replayed for it; opcode errors are recorded, not raised. The store's argument
    // errors pass through.
    virtual std::shared_ptr<CommitStateTrace> trace(const std::shared_ptr<Attachment>& attachment,
                                                    const std::shared_ptr<ValueKey>& key) const = 0;
};

}  // namespace Zorun
