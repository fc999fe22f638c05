#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>
#include <vector>

// The errors of turning a Python object into a core value: component "P_Zorun",
// domain "P_ZorunDecoderErrors". Each builder takes the decode path (the steps from
// the outermost to the innermost) first and ends its message with the path joined
// by "." (" while decoding '<path>'." unless said otherwise). Codes are fixed per
// builder and repeat: 23 is both expectedField and unhandledPythonType. Builders
// use no Python and run on any thread.
namespace P_ZorunDecoderErrors {

// Code 0: "expected type '<expected>', got '<got>' while decoding '<path>'."; got is
// the Python type's name, expected what the decoder accepts ("bool", "long", ...).
Zorun::Error expectedType(const std::vector<std::string>& path, const std::string& got, const std::string& expected);

// Code 10: "Python As <conversion> failed while decoding '<path>'."; conversion names
// the interpreter conversion ("LongLong", "UnsignedLongLong", "double").
Zorun::Error conversionFailed(const std::vector<std::string>& path, const std::string& conversion);

// Code 11: "value is not in the range of '<type>' while decoding '<path>'."
Zorun::Error valueNotInRange(const std::vector<std::string>& path, const std::string& type);

// Code 20: "malformed enumeration case '<text>' while decoding '<path>'."
Zorun::Error malformedEnumerationCase(const std::vector<std::string>& path, const std::string& text);

// Code 21: "empty enumeration case while decoding '<path>'."
Zorun::Error emptyEnumerationCase(const std::vector<std::string>& path);

// Code 22: "expected enumeration named '<expected>', got '<got>' while decoding '<path>'."
Zorun::Error expectedEnumerationName(const std::vector<std::string>& path, const std::string& got,
                                     const std::string& expected);

// Code 23: "expected field '<field>' for structure '<structure>' while decoding '<path>'."
Zorun::Error expectedField(const std::vector<std::string>& path, const std::string& structure,
                           const std::string& field);

// Code 23: "unhandled Python type '<type>' while decoding '<path>'."
Zorun::Error unhandledPythonType(const std::vector<std::string>& path, const std::string& type);

// Code 24: "unregister member '<member>' in <container> while decoding '<path>'."
// (the container, a club, is written without quotes).
Zorun::Error unregisteredMember(const std::vector<std::string>& path, const std::string& container,
                                const std::string& member);

// Code 40: "require a not empty continuous buffer of unsigned byte '<path>'."
Zorun::Error requireBuffer(const std::vector<std::string>& path);

// Code 1: "expected seq of size <expected>, got <got> while decoding '<path>'."
Zorun::Error expectedSequenceSize(const std::vector<std::string>& path, std::uint64_t got, std::uint64_t expected);

}  // namespace P_ZorunDecoderErrors
