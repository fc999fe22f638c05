/*
 * Builds the errors raised while a JSON document of definitions is read back. Each public function
 * fixes its own code and sentence and hands both to bracketed, which adds the shared domain and
 * the context, so the messages have one shape.
 */
#include "core/json/Zorun_JsonZLMDefinitionsDecoderErrors.h"

namespace Zorun::JsonZLMDefinitionsDecoderErrors {

namespace {
const std::string Domain = "JsonZLMDefinitionsDecoderErrors";

Error bracketed(const std::string& component, std::int64_t code, const std::string& context,
                const std::string& text) {
    // The context goes last, in brackets before the full stop: context "structures[2]" and key
    // "name" under code 1 read "expected member name [structures[2]]."
    return Error(component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error expectedJson(const std::string& component, const std::string& context, const std::string& kind) {
    return bracketed(component, 0, context, "expected json " + kind);
}

Error expectedMember(const std::string& component, const std::string& context, const std::string& key) {
    return bracketed(component, 1, context, "expected member " + key);
}

Error expectedMemberOfType(const std::string& component, const std::string& context, const std::string& key,
                           const std::string& kind) {
    return bracketed(component, 2, context, "expected member " + key + " of type " + kind);
}

Error malformedDocument(const std::string& component, const std::string& context, const std::string& reason) {
    return bracketed(component, 3, context, "malformed json document: " + reason);
}

Error nestedTooDeep(const std::string& component, const std::string& context, std::uint64_t limit) {
    // The limit is printed as the caller gives it; nothing is measured here.
    return bracketed(component, 4, context,
                     "json document nested deeper than " + std::to_string(limit) + " levels");
}

Error unknownValue(const std::string& component, const std::string& context, const std::string& type,
                   const std::string& value) {
    // The code is 10, not 5, so callers that compare numbers must not assume a run without gaps.
    return bracketed(component, 10, context, "unknown value " + value + " of type " + type);
}

}  // namespace Zorun::JsonZLMDefinitionsDecoderErrors
