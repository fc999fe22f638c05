/*
 * Builds the errors of the conversions around ZLM definitions, each as a value that the caller
 * throws. The public functions word only the middle of the message and choose the code;
 * converterError adds the shared domain and the bracketed context, so the ending is the same
 * throughout.
 */
#include "zlm/model/Zorun_ZLMConverterErrors.h"

#include "core/foundation/Zorun_Formatting.h"

namespace Zorun::ZLMConverterErrors {

namespace {
const std::string Domain = "ZLMConverterErrors";

// The text comes in without a final period, since the context and the period are appended here:
// "unsupported type map" with context "read" becomes "unsupported type map [read].".
Error converterError(const std::string& component, const std::string& context, std::int64_t code,
                     const std::string& text) {
    return Error(component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error unsupportedType(const std::string& component, const std::string& context, const std::string& type) {
    return converterError(component, context, 0, "unsupported type " + type);
}

Error unsupportedAttachmentKeyType(const std::string& component, const std::string& context,
                                   const std::string& type) {
    return converterError(component, context, 1, "unsupported attachment key type " + type);
}

// The actual domain comes first in the parameters but second in the message. Both have the same
// type, so swapped arguments compile and merely reverse the report.
Error unexpectedLiteralDomain(const std::string& component, const std::string& context, ZLMLiteralDomain actual,
                              ZLMLiteralDomain expected) {
    return converterError(component, context, 10,
                          "expected literal domain " + literalDomainName(expected) + ",  got " +
                              literalDomainName(actual));
}

Error notALiteralValue(const std::string& component, const std::string& context, const std::string& literal) {
    return converterError(component, context, 11, "the literal " + literal + " is not a literal value");
}

Error notALiteralList(const std::string& component, const std::string& context, const std::string& literal) {
    return converterError(component, context, 12, "the literal " + literal + " is not a literal list");
}

// For actual 2, expected 3 and literal "{1, 2}" the text is "expected a literal list of length 3,
// got 2 {1, 2}"; the two lengths have one type, so their order matters here too.
Error wrongListLength(const std::string& component, const std::string& context, const std::string& literal,
                      std::uint64_t actual, std::uint64_t expected) {
    return converterError(component, context, 13,
                          "expected a literal list of length " + std::to_string(expected) + ", got " +
                              std::to_string(actual) + " " + literal);
}

Error typeNameNotResolved(const std::string& component, const std::string& context, const TypeName& typeName) {
    return converterError(component, context, 12, "the typeName " + typeName.representation() + " is not resolved");
}

}  // namespace Zorun::ZLMConverterErrors
