#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// Errors of the attachment function pools ("AttachmentFunctionErrors"). The messages
// carry no context.
namespace Zorun::AttachmentFunctionErrors {

// Code 0: "function <name> is already registered."
Error alreadyRegistered(const std::string& component, const std::string& name);
// Code 1: "unregistered function <name>."
Error unregisteredFunction(const std::string& component, const std::string& name);

}  // namespace Zorun::AttachmentFunctionErrors
