#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// The refusals of the commit store (domain "CommitStoreErrors"); the context is the
// operation's name.
namespace Zorun::CommitStoreErrors {

// Code 0: "No database specified [<context>].".
Error noDatabase(const std::string& component, const std::string& context);
// Code 1: "No state specified [<context>].".
Error noState(const std::string& component, const std::string& context);

}  // namespace Zorun::CommitStoreErrors
