#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// The errors of a commit database driver reached over a connection (domain
// "CommitDatabasingErrors"), without context suffix.
namespace Zorun::CommitDatabasingErrors {

// Code 0: "The connection to the server is closed.".
Error connectionClosed(const std::string& component);

}  // namespace Zorun::CommitDatabasingErrors
