/*
 * Builds the error for a closed server connection, identified by its domain and code 0; the
 * component varies.
 */
#include "core/commits/Zorun_CommitDatabasingErrors.h"

namespace Zorun::CommitDatabasingErrors {

namespace {
const std::string Domain = "CommitDatabasingErrors";
}

Error connectionClosed(const std::string& component) {
    return Error(component, Domain, 0, "The connection to the server is closed.");
}

}  // namespace Zorun::CommitDatabasingErrors
