/*
 * Builds the errors for database files, blobs and versions. The functions return the Error instead
 * of throwing it, so the throw stays with the caller.
 */
#include "core/storage/Zorun_DatabaseErrors.h"

namespace Zorun::DatabaseErrors {

namespace {
const std::string Domain = "DatabaseErrors";
}

Error fileExists(const std::string& component, const std::string& context, const std::filesystem::path& path) {
    return Error(component, Domain, 0, "file " + path.string() + " exists [" + context + "].");
}

Error noSuchFile(const std::string& component, const std::string& context, const std::filesystem::path& path) {
    return Error(component, Domain, 1, "no such file " + path.string() + " [" + context + "].");
}

Error missingBlob(const std::string& component, const BlobId& blobId) {
    return Error(component, Domain, 11, "Missing blob " + blobId.representation() + ".");
}

// The stored version is passed before the expected one, but the text names them the other way
// round: stored "3" and expected "4" give "expected database version 4, got 3".
Error versionMismatch(const std::string& component, const std::string& context, const std::string& stored,
                      const std::string& expected) {
    return Error(component, Domain, 20,
                 "expected database version " + expected + ", got " + stored + " [" + context + "].");
}

}  // namespace Zorun::DatabaseErrors
