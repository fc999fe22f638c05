/*
 * Builds the errors for Python values that cannot be decoded, each message ending with the quoted
 * path of the place concerned. Most functions here compose only their specific text and leave the
 * common ending, component and domain to whileDecoding; requireBuffer words its whole message
 * itself. The errors are returned, not thrown, so the caller has to throw them.
 */
#include "core/binding/P_ZorunDecoderErrors.h"

#include "core/foundation/Zorun_TextHelpers.h"

namespace P_ZorunDecoderErrors {

namespace {

const std::string Component = "P_Zorun";
const std::string Domain = "P_ZorunDecoderErrors";

// The path elements are joined with dots inside one pair of single quotes: {"a", "b"} becomes
// 'a.b'.
std::string quotedPath(const std::vector<std::string>& path) {
    std::string quoted = "'";
    quoted.append(Zorun::join(path, ".")).append("'");
    return quoted;
}

// The error of the code whose message is the text followed by " while decoding '<path>'.".
Zorun::Error whileDecoding(const std::vector<std::string>& path, std::int64_t code, const std::string& text) {
    // The text must come without a final stop or trailing space, as both are supplied here: "empty
    // enumeration case" with the path {"a", "b"} gives "empty enumeration case while decoding
    // 'a.b'."
    return Zorun::Error(Component, Domain, code, text + " while decoding " + quotedPath(path) + ".");
}

}  // namespace

Zorun::Error expectedType(const std::vector<std::string>& path, const std::string& got, const std::string& expected) {
    // The parameters take got before expected, while the message names expected first. Both are
    // strings, so swapped arguments would compile and give a misleading message.
    return whileDecoding(path, 0, "expected type '" + expected + "', got '" + got + "'");
}

Zorun::Error conversionFailed(const std::vector<std::string>& path, const std::string& conversion) {
    return whileDecoding(path, 10, "Python As " + conversion + " failed");
}

Zorun::Error valueNotInRange(const std::vector<std::string>& path, const std::string& type) {
    return whileDecoding(path, 11, "value is not in the range of '" + type + "'");
}

Zorun::Error malformedEnumerationCase(const std::vector<std::string>& path, const std::string& text) {
    return whileDecoding(path, 20, "malformed enumeration case '" + text + "'");
}

Zorun::Error emptyEnumerationCase(const std::vector<std::string>& path) {
    return whileDecoding(path, 21, "empty enumeration case");
}

Zorun::Error expectedEnumerationName(const std::vector<std::string>& path, const std::string& got,
                                     const std::string& expected) {
    // The order is again got, then expected, the reverse of the message.
    return whileDecoding(path, 22, "expected enumeration named '" + expected + "', got '" + got + "'");
}

Zorun::Error expectedField(const std::vector<std::string>& path, const std::string& structure,
                           const std::string& field) {
    return whileDecoding(path, 23, "expected field '" + field + "' for structure '" + structure + "'");
}

Zorun::Error unhandledPythonType(const std::vector<std::string>& path, const std::string& type) {
    return whileDecoding(path, 23, "unhandled Python type '" + type + "'");
}

Zorun::Error unregisteredMember(const std::vector<std::string>& path, const std::string& container,
                                const std::string& member) {
    // The member is quoted but the container is inserted as it stands, so any quotes wanted around
    // it must be part of the argument.
    return whileDecoding(path, 24, "unregister member '" + member + "' in " + container);
}

Zorun::Error requireBuffer(const std::vector<std::string>& path) {
    // The path follows the text directly, without "while decoding", which is why this error does
    // not go through whileDecoding.
    return Zorun::Error(Component, Domain, 40,
                        "require a not empty continuous buffer of unsigned byte " + quotedPath(path) + ".");
}

Zorun::Error expectedSequenceSize(const std::vector<std::string>& path, std::uint64_t got, std::uint64_t expected) {
    // With got 2 and expected 3 the text reads "expected seq of size 3, got 2"; both parameters
    // are integers of one type, so a swap would go unnoticed by the compiler.
    return whileDecoding(path, 1,
                         "expected seq of size " + std::to_string(expected) + ", got " + std::to_string(got));
}

}  // namespace P_ZorunDecoderErrors
