/*
 * Turns what the decoder finds wrong into an Error with a fixed component and domain and a code
 * per kind of fault. Nothing is thrown here; the caller throws the Error it gets back.
 */
#include "core/json/Zorun_JsonValueDecoderErrors.h"

namespace Zorun::JsonValueDecoderErrors {

namespace {
const std::string Domain = "JsonValueDecoderErrors";
const std::string Component = "Zorun.JsonValueDecoder";

// Puts the context last, so expectedJson with the context jsonDecode and the kind string reads
// "expected json string [jsonDecode]." The text comes without a final full stop, which is added
// here.
Error bracketed(std::int64_t code, const std::string& context, const std::string& text) {
    return Error(Component, Domain, code, text + " [" + context + "].");
}
}  // namespace

Error expectedJson(const std::string& context, const std::string& kind) {
    return bracketed(0, context, "expected json " + kind);
}

Error expectedMember(const std::string& context, const std::string& key) {
    return bracketed(1, context, "expected member " + key);
}

Error expectedMemberOfType(const std::string& context, const std::string& key, const std::string& kind) {
    return bracketed(2, context, "expected member " + key + " of type " + kind);
}

Error malformedDocument(const std::string& context, const std::string& reason) {
    return bracketed(3, context, "malformed json document: " + reason);
}

Error nestedTooDeep(const std::string& context, std::uint64_t limit) {
    return bracketed(4, context, "json document nested deeper than " + std::to_string(limit) + " levels");
}

Error malformedEnumerationCase(const std::string& context, const std::string& text) {
    // Built without the helper because this message carries the context inside its sentence, not
    // in closing brackets.
    return Error(Component, Domain, 10, "malformed enum case " + text + " while decoding " + context + ".");
}

Error typeNotAMember(const std::string& context, const std::string& type, const std::string& variant) {
    return bracketed(22, context, "the type " + type + " is not a member of " + variant);
}

}  // namespace Zorun::JsonValueDecoderErrors
