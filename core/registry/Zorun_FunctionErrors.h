#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Errors of the function pools and of calls checked against a function prototype
// ("FunctionErrors"). The messages carry no context.
namespace Zorun::FunctionErrors {

// Code 0: "function <name> is already registered."
Error alreadyRegistered(const std::string& component, const std::string& name);
// Code 1: "unregistered function <name>."
Error unregisteredFunction(const std::string& component, const std::string& name);
// Code 10: "call of <name>, expects <parameters> argument(s), got <arguments>."
Error argumentCountMismatch(const std::string& component, const std::string& name, std::uint64_t argumentCount,
                            std::uint64_t parameterCount);
// Code 11, message "unexpectedCallToPanicFunction"; reserved, raised by nothing.
Error unexpectedCallToPanicFunction(const std::string& component);

}  // namespace Zorun::FunctionErrors
