/*
 * Each function builds and returns its Error without throwing it, so raising it is left to the
 * caller.
 */
#include "core/commits/Zorun_CommitStoreErrors.h"

namespace Zorun::CommitStoreErrors {

namespace {
const std::string Domain = "CommitStoreErrors";
}

// A context of "use" gives "No database specified [use]."
Error noDatabase(const std::string& component, const std::string& context) {
    return Error(component, Domain, 0, "No database specified [" + context + "].");
}

Error noState(const std::string& component, const std::string& context) {
    return Error(component, Domain, 1, "No state specified [" + context + "].");
}

}  // namespace Zorun::CommitStoreErrors
