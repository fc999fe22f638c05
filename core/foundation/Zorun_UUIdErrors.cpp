/*
 * Builds the error for a malformed identifier text, quoting the refused text in its message.
 */
#include "core/foundation/Zorun_UUIdErrors.h"

namespace Zorun::UUIdErrors {

namespace {
const std::string Domain = "UUIdErrors";
}

Error malformedLiteral(const std::string& component, const std::string& text) {
    return Error(component, Domain, 1, "The literal " + text + " is a malformed UUId.");
}

}  // namespace Zorun::UUIdErrors
