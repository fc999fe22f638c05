#pragma once

#include "core/foundation/Zorun_Error.h"

#include <filesystem>
#include <string>

// A database file without the tables of documents ("SQLiteTableAttachmentErrors").
namespace Zorun::SQLiteTableAttachmentErrors {

// Code 0: "The SQL schema of <path> is not compatible with attachments [<context>]."
Error schemaNotCompatible(const std::string& component, const std::string& context,
                          const std::filesystem::path& path);

}  // namespace Zorun::SQLiteTableAttachmentErrors
