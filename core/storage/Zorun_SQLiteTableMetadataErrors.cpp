/*
 * Builds the error for an absent metadata row and returns it, leaving the throw to the caller.
 */
#include "core/storage/Zorun_SQLiteTableMetadataErrors.h"

namespace Zorun::SQLiteTableMetadataErrors {

namespace {
const std::string Domain = "SQLiteTableMetadataErrors";
}

Error metadataMissing(const std::string& component, const std::string& identifier) {
    return Error(component, Domain, 0, "Metadata " + identifier + " is missing.");
}

}  // namespace Zorun::SQLiteTableMetadataErrors
