/*
 * Builds the errors of operations on the ZLM model, each returned for the caller to throw. Codes
 * are grouped by subject: types and values from 0, runtime ids at 10, literals at 20 and nesting
 * at 30. The messages share one ending, the context in brackets and a period.
 */
#include "zlm/model/Zorun_ZLMErrors.h"

namespace Zorun::ZLMErrors {

namespace {
const std::string Domain = "ZLMErrors";

// Expects text without a final period; the context and the period are added here.
Error zlmError(const std::string& component, const std::string& context, std::int64_t code,
               const std::string& text) {
    return Error(component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error unhandledType(const std::string& component, const std::string& context, const std::string& text) {
    return zlmError(component, context, 0, "Unhandled type " + text);
}

Error unknownValueForType(const std::string& component, const std::string& context, const std::string& text) {
    return zlmError(component, context, 1, "Unknown value for type " + text);
}

// Has no variable part, so it builds the Error directly, repeating the ending that zlmError would
// add.
Error notATypeReference(const std::string& component, const std::string& context) {
    return Error(component, Domain, 2, "the type is not a TypeReference [" + context + "].");
}

Error unknownPrimitiveType(const std::string& component, const std::string& context, const std::string& name) {
    return zlmError(component, context, 3, "Unknown primitive type " + name);
}

Error missingRuntimeId(const std::string& component, const std::string& context, const std::string& kind,
                       const std::string& name) {
    return zlmError(component, context, 10, "missing runtimeId for " + kind + " " + name);
}

Error unhandledLiteral(const std::string& component, const std::string& context, const std::string& text) {
    return zlmError(component, context, 20, "Unhandled literal for " + text);
}

// The limit is the deepest level still accepted: what "type" and limit 64 give "type nested deeper
// than 64 levels".
Error nestingTooDeep(const std::string& component, const std::string& context, const std::string& what,
                     std::size_t limit) {
    return zlmError(component, context, 30, what + " nested deeper than " + std::to_string(limit) + " levels");
}

}  // namespace Zorun::ZLMErrors
