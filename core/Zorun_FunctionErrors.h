#pragma once

#include "Zorun_Error.h"

#include <string>

// Errors of the function pools ("FunctionErrors").
namespace Zorun::FunctionErrors {

// Code 11, message "unexpectedCallToPanicFunction"; reserved, raised by nothing.
Error unexpectedCallToPanicFunction(const std::string& component);

}  // namespace Zorun::FunctionErrors
