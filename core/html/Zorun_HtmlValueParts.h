#pragma once

#include <optional>
#include <string>

namespace Zorun {

class Value;

// The HTML of a value that holds no other value, the same in every value rendering:
// void as a keyword, bools as boolean spans, numbers as number spans, ids and keys
// (their instance id) as uuid spans, strings (between single quotes, escaped) as quote
// spans, blobs as "blob(<byte count>)", enumeration values as a string span of "." and
// the escaped case name. Nothing for any other kind.
std::optional<std::string> htmlScalar(const Value& value);

// A clr_zorun_type span of the word and the inner HTML between operator-span
// parentheses: the compact form of a present optional, any or variant.
std::string htmlWrappedValue(const std::string& word, const std::string& inner);

}  // namespace Zorun
