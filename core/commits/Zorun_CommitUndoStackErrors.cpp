/*
 * Builds the two refusals that the undo stack throws when its position is already at the first or
 * last entry.
 */
#include "core/commits/Zorun_CommitUndoStackErrors.h"

namespace Zorun::CommitUndoStackErrors {

namespace {
const std::string Domain = "CommitUndoStackErrors";
}

Error nothingToUndo(const std::string& component) { return Error(component, Domain, 0, "Nothing to undo"); }

Error nothingToRedo(const std::string& component) { return Error(component, Domain, 1, "Nothing to redo"); }

}  // namespace Zorun::CommitUndoStackErrors
