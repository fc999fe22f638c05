/*
 * Builds and returns the error rather than throwing it; the component and context come from the
 * caller, while the domain and code 0 are fixed here.
 */
#include "core/storage/Zorun_SQLiteTableAttachmentErrors.h"

namespace Zorun::SQLiteTableAttachmentErrors {

namespace {
const std::string Domain = "SQLiteTableAttachmentErrors";
}

Error schemaNotCompatible(const std::string& component, const std::string& context,
                          const std::filesystem::path& path) {
    return Error(component, Domain, 0,
                 "The SQL schema of " + path.string() + " is not compatible with attachments [" + context + "].");
}

}  // namespace Zorun::SQLiteTableAttachmentErrors
