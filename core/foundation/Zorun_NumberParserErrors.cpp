/*
 * Builds the errors of number parsing as values; nothing here throws, so the caller does. Each
 * public function fixes a code and a phrase, and one helper joins them with the rejected text and
 * the context.
 */
#include "core/foundation/Zorun_NumberParserErrors.h"

namespace Zorun::NumberParserErrors {

namespace {

const std::string Domain = "NumberParserErrors";

// Adds no separator between text and phrase, so each phrase must begin with its own space.
Error numberParserError(const std::string& component, std::int64_t code, const std::string& context,
                        const std::string& text, const std::string& phrase) {
    return Error(component, Domain, code, text + phrase + " [" + context + "].");
}

}  // namespace

Error notAnUnsignedInteger(const std::string& component, const std::string& context, const std::string& text) {
    return numberParserError(component, 0, context, text, " is not in a unsigned integer");
}

Error notAnInteger(const std::string& component, const std::string& context, const std::string& text) {
    return numberParserError(component, 1, context, text, " is not in a integer");
}

Error notAReal(const std::string& component, const std::string& context, const std::string& text) {
    return numberParserError(component, 2, context, text, " is not in a real");
}

// Text "300", type "uint8_t" and context "size" give "300 is not in the range of uint8_t [size]."
Error notInRange(const std::string& component, const std::string& context, const std::string& text,
                 const std::string& type) {
    return numberParserError(component, 10, context, text, " is not in the range of " + type);
}

}  // namespace Zorun::NumberParserErrors
