#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// Errors of Base64 text ("Base64Errors"); every one has the code 0 and no context.
namespace Zorun::Base64Errors {

// "Invalid base64 length!"
Error invalidLength(const std::string& component);
// "Invalid character in base64!"
Error invalidCharacter(const std::string& component);
// "Invalid padding in base64!"
Error invalidPadding(const std::string& component);

}  // namespace Zorun::Base64Errors
