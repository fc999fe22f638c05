#pragma once

#include "core/foundation/Zorun_Error.h"

#include <filesystem>
#include <string>

// The error of a file that is not a commit database (domain "SQLiteCommitErrors").
namespace Zorun::SQLiteCommitErrors {

// Code 0: "The SQL schema of <path> is not compatible with commit [<context>].".
Error schemaNotCompatible(const std::string& component, const std::string& context,
                          const std::filesystem::path& path);

}  // namespace Zorun::SQLiteCommitErrors
