#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Malformed documents met by the JSON decoder of types and values
// ("JsonValueDecoderErrors"), always with the component "Zorun.JsonValueDecoder".
// Each builder returns the error for its caller to throw; texts are inserted as given.
namespace Zorun::JsonValueDecoderErrors {

// Code 0: "expected json <kind> [<context>]."
Error expectedJson(const std::string& context, const std::string& kind);
// Code 1: "expected member <key> [<context>]."
Error expectedMember(const std::string& context, const std::string& key);
// Code 2: "expected member <key> of type <kind> [<context>]."
Error expectedMemberOfType(const std::string& context, const std::string& key, const std::string& kind);
// Code 3: "malformed json document: <reason> [<context>]." (text or BSON the JSON
// library refuses, with the library's own reason).
Error malformedDocument(const std::string& context, const std::string& reason);
// Code 4: "json document nested deeper than <limit> levels [<context>]."
Error nestedTooDeep(const std::string& context, std::uint64_t limit);
// Code 10: "malformed enum case <text> while decoding <context>."
Error malformedEnumerationCase(const std::string& context, const std::string& text);
// Code 22: "the type <type> is not a member of <variant> [<context>]."
Error typeNotAMember(const std::string& context, const std::string& type, const std::string& variant);

}  // namespace Zorun::JsonValueDecoderErrors
