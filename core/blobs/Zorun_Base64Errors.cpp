/*
 * Builds the three refusals of the Base64 decoder; component, domain and code 0 do not tell them
 * apart there, so only the message text does.
 */
#include "core/blobs/Zorun_Base64Errors.h"

namespace Zorun::Base64Errors {

namespace {
const std::string Domain = "Base64Errors";
}

Error invalidLength(const std::string& component) { return Error(component, Domain, 0, "Invalid base64 length!"); }

Error invalidCharacter(const std::string& component) {
    return Error(component, Domain, 0, "Invalid character in base64!");
}

Error invalidPadding(const std::string& component) {
    return Error(component, Domain, 0, "Invalid padding in base64!");
}

}  // namespace Zorun::Base64Errors
