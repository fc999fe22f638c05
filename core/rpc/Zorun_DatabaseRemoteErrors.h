#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// The errors of a database driver reached over a connection before a database of the
// server is selected (domain "DatabaseRemoteErrors").
namespace Zorun::DatabaseRemoteErrors {

// Code 0: "No current database [<function>].".
Error noCurrentDatabase(const std::string& component, const std::string& function);

}  // namespace Zorun::DatabaseRemoteErrors
