/*
 * Builds the error for a file whose schema does not fit, putting its path in the message; the
 * caller throws it.
 */
#include "core/commits/Zorun_SQLiteCommitErrors.h"

namespace Zorun::SQLiteCommitErrors {

namespace {
const std::string Domain = "SQLiteCommitErrors";
}

Error schemaNotCompatible(const std::string& component, const std::string& context,
                          const std::filesystem::path& path) {
    return Error(component, Domain, 0,
                 "The SQL schema of " + path.string() + " is not compatible with commit [" + context + "].");
}

}  // namespace Zorun::SQLiteCommitErrors
