#pragma once

#include "core/foundation/Zorun_Error.h"

#include <string>

// Errors of number parsing ("NumberParserErrors").
namespace Zorun::NumberParserErrors {

// Code 0: "<text> is not in a unsigned integer [<context>]."
Error notAnUnsignedInteger(const std::string& component, const std::string& context, const std::string& text);

// Code 1: "<text> is not in a integer [<context>]."
Error notAnInteger(const std::string& component, const std::string& context, const std::string& text);

// Code 2: "<text> is not in a real [<context>]."
Error notAReal(const std::string& component, const std::string& context, const std::string& text);

// Code 10: "<text> is not in the range of <type> [<context>]."
Error notInRange(const std::string& component, const std::string& context, const std::string& text,
                 const std::string& type);

}  // namespace Zorun::NumberParserErrors
