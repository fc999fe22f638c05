/*
 * Keeps the history as one vector with a position into it; undo and redo only move the position,
 * and push alone cuts entries off. The vector always holds at least the base entry and the
 * position stays inside it, so the accessors index without a check. A Disable commit is recorded
 * on the entry at the position, so it has to be set before undo steps off that entry.
 */
#include "core/commits/Zorun_CommitUndoStack.h"

#include "core/commits/Zorun_CommitUndoStackErrors.h"

#include <string>

namespace Zorun {

namespace {
const std::string CommitUndoStackComponent = "Zorun.CommitUndoStack";
}

CommitUndoStack::CommitUndoStack() : entries_{Entry{CommitId::invalid(), std::nullopt}} {}

void CommitUndoStack::reset(const CommitId& commitId) {
    entries_.assign(1, Entry{commitId, std::nullopt});
    position_ = 0;
}

std::uint64_t CommitUndoStack::push(const CommitId& commitId) {
    // Drops the redoable steps: with 4 entries and position 1, 2 entries remain and the new step
    // lands at index 2.
    entries_.resize(position_ + 1);
    entries_.push_back(Entry{commitId, std::nullopt});
    position_ = entries_.size() - 1;
    return position_;
}

bool CommitUndoStack::canUndo() const noexcept { return position_ != 0; }

void CommitUndoStack::undo() {
    if (!canUndo()) {
        throw CommitUndoStackErrors::nothingToUndo(CommitUndoStackComponent);
    }
    --position_;
}

bool CommitUndoStack::canRedo() const noexcept { return position_ + 1 < entries_.size(); }

void CommitUndoStack::redo() {
    if (!canRedo()) {
        throw CommitUndoStackErrors::nothingToRedo(CommitUndoStackComponent);
    }
    // The entry moved to keeps its recorded Disable commit until another is set.
    ++position_;
}

const CommitUndoStack::Entry& CommitUndoStack::nextEntry() const {
    if (!canRedo()) {
        throw CommitUndoStackErrors::nothingToRedo(CommitUndoStackComponent);
    }
    return entries_[position_ + 1];
}

const CommitId& CommitUndoStack::currentCommitId() const noexcept { return entries_[position_].commitId; }

const std::optional<CommitId>& CommitUndoStack::currentDisabledCommitId() const noexcept {
    return entries_[position_].disabledCommitId;
}

void CommitUndoStack::setCurrentDisabledCommitId(const CommitId& commitId) {
    entries_[position_].disabledCommitId = commitId;
}

std::pair<std::vector<CommitId>, std::optional<std::uint64_t>> CommitUndoStack::ids() const {
    std::vector<CommitId> steps;
    steps.reserve(entries_.size() - 1);
    for (auto entry = entries_.begin() + 1; entry != entries_.end(); ++entry) {
        steps.push_back(entry->commitId);
    }
    std::optional<std::uint64_t> current;
    if (position_ != 0) {
        // The base is left out of the steps, so position 1 gives index 0.
        current = position_ - 1;
    }
    return {std::move(steps), current};
}

}  // namespace Zorun
