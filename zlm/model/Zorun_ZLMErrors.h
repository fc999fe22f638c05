#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstddef>
#include <string>

// Errors of the definition-language model ("ZLMErrors"): a type, a stored enumeration
// value, a literal or a runtime id that an operation on ZLM definitions cannot handle.
// Each builder returns the error for its caller to throw; the message ends with
// " [<context>]." (the context is the failing operation's name).
namespace Zorun::ZLMErrors {

// Code 0: "Unhandled type <text> [<context>]."
Error unhandledType(const std::string& component, const std::string& context, const std::string& text);
// Code 1: "Unknown value for type <text> [<context>]." (an enumeration value out of range)
Error unknownValueForType(const std::string& component, const std::string& context, const std::string& text);
// Code 2: "the type is not a TypeReference [<context>]."
Error notATypeReference(const std::string& component, const std::string& context);
// Code 3: "Unknown primitive type <name> [<context>]."
Error unknownPrimitiveType(const std::string& component, const std::string& context, const std::string& name);
// Code 10: "missing runtimeId for <kind> <name> [<context>]."
Error missingRuntimeId(const std::string& component, const std::string& context, const std::string& kind,
                       const std::string& name);
// Code 20: "Unhandled literal for <text> [<context>]."
Error unhandledLiteral(const std::string& component, const std::string& context, const std::string& text);
// Code 30: "<what> nested deeper than <limit> levels [<context>]." (hostile or corrupt input)
Error nestingTooDeep(const std::string& component, const std::string& context, const std::string& what,
                     std::size_t limit);

}  // namespace Zorun::ZLMErrors
