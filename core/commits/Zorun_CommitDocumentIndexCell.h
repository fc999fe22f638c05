#pragma once

#include "core/commits/Zorun_CommitDocumentIndex.h"

#include <atomic>
#include <memory>

namespace Zorun {

// The document index of one list of eval actions, shared by the walk that listed them
// and the states made from it: made once, by the first call that needs it, or given
// made to the walk derived from a walk whose index was made. Threads may share it: the
// index is published whole, once, and never changes after; two threads that make it at
// once each make one and the first published is kept.
class CommitDocumentIndexCell {
public:
    // An index not made yet.
    CommitDocumentIndexCell() noexcept = default;
    // The index given made.
    explicit CommitDocumentIndexCell(CommitDocumentIndex index);
    CommitDocumentIndexCell(const CommitDocumentIndexCell&) = delete;
    CommitDocumentIndexCell& operator=(const CommitDocumentIndexCell&) = delete;
    ~CommitDocumentIndexCell();

    // The index, made from the actions (the list it belongs to) when not made yet.
    const CommitDocumentIndex& index(const CommitEvalActionArray& actions) const;
    // The index when it was made, else null.
    const CommitDocumentIndex* made() const noexcept { return made_.load(std::memory_order_acquire); }

private:
    mutable std::atomic<const CommitDocumentIndex*> made_{nullptr};
};

}  // namespace Zorun
