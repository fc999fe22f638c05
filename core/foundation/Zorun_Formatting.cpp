#include "core/foundation/Zorun_Formatting.h"

#include "core/types/Zorun_Keywords.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Zorun {

namespace {

const std::string Unknown = "???";

// Writes at most six significant digits, in fixed or exponent form as printf's %g does: 0.1 stays
// "0.1" and 1234567.5 becomes "1.23457e+06". The longest such text is far shorter than the buffer.
std::string generalText(double value) {
    std::array<char, 64> buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string realRepresentation(double value) {
    // Whole values keep one decimal, so 3 reads "3.0" and is still seen to be a real number.
    // Infinity equals its own truncation and takes this branch too, while a NaN equals nothing and
    // goes to generalText.
    if (value == std::trunc(value)) {
        return fixedText(value, 1);
    }
    return generalText(value);
}

template <typename Enumeration, std::size_t N>
std::string nameIn(const std::array<std::string_view, N>& names, Enumeration code) {
    // A negative code wraps to a huge unsigned index, so the one comparison with N refuses both
    // ends of the range.
    const auto index = static_cast<std::uint64_t>(code);
    return index < N ? std::string(names[index]) : Unknown;
}

}  // namespace

std::string fixedText(double value, int digits) {
    // A sign, the 309 integer digits of the largest double, the point and the digits.
    std::string text(312 + static_cast<std::size_t>(digits > 0 ? digits : 0), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, digits);
    // Cuts off the unused zero bytes, which would otherwise stay part of the string.
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

// The widening to double is exact but shows the float's rounding in later digits; six significant
// digits hide it, so 0.1f gives "0.1".
std::string floatRepresentation(float value) { return realRepresentation(static_cast<double>(value)); }

std::string doubleRepresentation(double value) { return realRepresentation(value); }

std::string floatToText(float value) { return fixedText(static_cast<double>(value), 6); }

std::string doubleToText(double value) { return fixedText(value, 15); }

// Units are powers of 1024 and the division drops the remainder: 2047 gives "1 KB" and 1048575
// gives "1023 KB". MB is the largest unit, so 1073741824 gives "1024 MB".
std::string byteSizeText(std::uint64_t size) {
    if (size < 1024) {
        return std::to_string(size) + " Byte ";
    }
    if (size < 1048576) {
        return std::to_string(size / 1024) + " KB";
    }
    return std::to_string(size / 1048576) + " MB";
}

std::string durationText(double seconds) {
    if (!(seconds >= 0.0)) {
        // Negative or not a number: no unit fits, so the seconds are shown as given.
        return fixedText(seconds, 2) + " sec";
    }
    // The power of ten picks the unit: 0.012 lies between -2 and -1 and gives "12 ms". The bounds
    // below are strict, so 0.001, at exactly -3, gives "1000 us". Zero has the logarithm minus
    // infinity, fails every test and ends as "0.00 ps".
    const double magnitude = std::log10(seconds);
    if (magnitude >= 0.0) {
        return fixedText(seconds, 2) + " sec";
    }
    if (magnitude > -3.0) {
        return fixedText(seconds * 1e3, 0) + " ms";
    }
    if (magnitude > -6.0) {
        return fixedText(seconds * 1e6, 0) + " us";
    }
    if (magnitude > -9.0) {
        return fixedText(seconds * 1e9, 0) + " ns";
    }
    return fixedText(seconds * 1e12, 2) + " ps";
}

std::string dataTypeName(TypeCode code) {
    const std::string* keyword = Keywords::ofTypeCode(static_cast<std::uint8_t>(code));
    return keyword != nullptr ? *keyword : Unknown;
}

std::string tokenName(StreamToken token) {
    const auto index = static_cast<std::uint8_t>(token);
    // Tokens from Array on have no keyword here. This test also guards the dereference below,
    // which relies on a keyword for each earlier token.
    if (index >= static_cast<std::uint8_t>(StreamToken::Array)) {
        return Unknown;
    }
    // Type codes run one ahead of the tokens: token 0 takes the keyword of type code 1.
    return *Keywords::ofTypeCode(static_cast<std::uint8_t>(index + 1));
}

std::string pathComponentTypeName(PathComponentType type) {
    // In this and the following tables a name's position is the enumerator's value, so a new or
    // moved enumerator needs the same change here; the compiler does not check the match.
    static constexpr std::array<std::string_view, 7> names = {"Unwrap", "Index", "Key",    "Position",
                                                              "Field",  "Entry", "Element"};
    return nameIn(names, type);
}

std::string commitTypeName(CommitType type) {
    static constexpr std::array<std::string_view, 4> names = {"Mutations", "Disable", "Enable", "Merge"};
    return nameIn(names, type);
}

std::string typeReferenceDomainName(ZLMTypeReferenceDomain domain) {
    static constexpr std::array<std::string_view, 7> names = {"Any",        "Primitive",   "Concept",  "Club",
                                                              "AnyConcept", "Enumeration", "Structure"};
    return nameIn(names, domain);
}

std::string literalDomainName(ZLMLiteralDomain domain) {
    static constexpr std::array<std::string_view, 8> names = {"None",   "Boolean", "Integer", "Float",
                                                              "Double", "String",  "UUId",    "EnumerationCase"};
    return nameIn(names, domain);
}

std::string transactionModeName(TransactionMode mode) {
    static constexpr std::array<std::string_view, 3> names = {"Deferred", "Immediate", "Exclusive"};
    return nameIn(names, mode);
}

std::string opcodeTypeName(ValueOpcodeType type) {
    static constexpr std::array<std::string_view, 10> names = {
        "Document_Set", "Document_Update", "Set_Union",     "Set_Subtract",  "Map_Union",
        "Map_Subtract", "Map_Update",      "XArray_Insert", "XArray_Update", "XArray_Remove"};
    return nameIn(names, type);
}

std::string synchronizerModeName(std::int32_t mode) {
    static constexpr std::array<std::string_view, 3> names = {"Fetch", "Push", "Sync"};
    return nameIn(names, mode);
}

std::string documentNodeTypeName(DocumentNodeType type) {
    // Follows DocumentNodeType from Primitive at 0 to Key at 14, which makes 15 names.
    static constexpr std::array<std::string_view, 15> names = {
        "Primitive", "Vec", "Mat",     "Tuple",   "Optional",    "Vector",    "Set", "Map",
        "MapEntry",  "XArray", "Any", "Variant", "Enumeration", "Structure", "Key"};
    return nameIn(names, type);
}

}  // namespace Zorun
