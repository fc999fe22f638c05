#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// The refusals of the undo stack (domain "CommitUndoStackErrors"); the messages carry
// no context and no final period.
namespace Zorun::CommitUndoStackErrors {

// Code 0: "Nothing to undo".
Error nothingToUndo(const std::string& component);
// Code 1: "Nothing to redo".
Error nothingToRedo(const std::string& component);

}  // namespace Zorun::CommitUndoStackErrors
