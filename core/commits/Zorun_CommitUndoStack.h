#pragma once

#include "core/foundation/Zorun_CommitId.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Zorun {

// The undo and redo history of a commit store: for each undoable step the commit it
// made and, once the step was undone, the Disable commit that undid it, with a current
// position. Entry 0 is the base (the commit the stack was reset to), never undone; the
// entries after the position are the redoable steps. It makes no commits.
class CommitUndoStack {
public:
    // One entry: the step's commit and the Disable commit that undid it, if any.
    struct Entry {
        CommitId commitId;
        std::optional<CommitId> disabledCommitId;
    };

    // One base entry of the invalid id, at position 0.
    CommitUndoStack();

    // Leaves the single base entry of the commit, at position 0.
    void reset(const CommitId& commitId);
    // Drops the entries after the position, appends the step's commit and moves to it;
    // returns the new position.
    std::uint64_t push(const CommitId& commitId);

    // Whether the position is past the base entry.
    bool canUndo() const noexcept;
    // Moves one entry back. Throws CommitUndoStackErrors code 0 at the base entry.
    void undo();
    // Whether an entry follows the position.
    bool canRedo() const noexcept;
    // Moves one entry forward. Throws CommitUndoStackErrors code 1 at the last entry.
    void redo();
    // The entry redo moves to, left in place. Throws as redo does at the last entry.
    const Entry& nextEntry() const;

    // The commit of the entry at the position.
    const CommitId& currentCommitId() const noexcept;
    // The Disable commit recorded for the entry at the position, if any.
    const std::optional<CommitId>& currentDisabledCommitId() const noexcept;
    // Records the Disable commit that undid the entry at the position.
    void setCurrentDisabledCommitId(const CommitId& commitId);

    // The commits of the steps (entries 1 on, in order) and the index among them of the
    // current step: position - 1, none at the base entry.
    std::pair<std::vector<CommitId>, std::optional<std::uint64_t>> ids() const;

private:
    std::vector<Entry> entries_;
    std::uint64_t position_ = 0;
};

}  // namespace Zorun
