/*
 * Builds the error without throwing it, leaving the throw to the caller; function "keys" gives "No
 * current database [keys].".
 */
#include "core/rpc/Zorun_DatabaseRemoteErrors.h"

namespace Zorun::DatabaseRemoteErrors {

Error noCurrentDatabase(const std::string& component, const std::string& function) {
    return Error(component, "DatabaseRemoteErrors", 0, "No current database [" + function + "].");
}

}  // namespace Zorun::DatabaseRemoteErrors
