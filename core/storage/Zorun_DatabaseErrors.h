#pragma once

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_Error.h"

#include <filesystem>
#include <string>

// Failures of database files and documents that are not failures of SQLite itself
// ("DatabaseErrors").
namespace Zorun::DatabaseErrors {

// Code 0: "file <path> exists [<context>]."
Error fileExists(const std::string& component, const std::string& context, const std::filesystem::path& path);
// Code 1: "no such file <path> [<context>]."
Error noSuchFile(const std::string& component, const std::string& context, const std::filesystem::path& path);
// Code 11: "Missing blob <blob id>."
Error missingBlob(const std::string& component, const BlobId& blobId);
// Code 20: "expected database version <expected>, got <stored> [<context>]."
Error versionMismatch(const std::string& component, const std::string& context, const std::string& stored,
                      const std::string& expected);

}  // namespace Zorun::DatabaseErrors
