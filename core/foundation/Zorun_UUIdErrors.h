#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// Errors of UUId texts ("UUIdErrors").
namespace Zorun::UUIdErrors {

// Code 1: "The literal <text> is a malformed UUId."
Error malformedLiteral(const std::string& component, const std::string& text);

}  // namespace Zorun::UUIdErrors
