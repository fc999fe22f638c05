/*
 * Turns text into numbers and wide numbers into narrower ones. Text goes through one of three core
 * conversions, to uint64_t, int64_t or double, and the result is then range-checked for the target
 * type. The try functions answer failure with nullopt, while the parse and narrow functions throw
 * errors that carry the caller's component and context. Both families share the same conversions
 * and range checks, so they accept the same input.
 */
#include "core/foundation/Zorun_NumberParser.h"

#include "core/foundation/Zorun_Ascii.h"
#include "core/foundation/Zorun_Formatting.h"
#include "core/foundation/Zorun_NumberParserErrors.h"

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <type_traits>
#include <utility>

namespace Zorun::NumberParser {

namespace {

// These names end up in the range errors, to tell which type the number did not fit.
const std::string UInt8Name = "uint8_t";
const std::string UInt16Name = "uint16_t";
const std::string UInt32Name = "uint32_t";
const std::string Int8Name = "int8_t";
const std::string Int16Name = "int16_t";
const std::string Int32Name = "int32_t";
const std::string FloatName = "float";

// The classic locale, so that numbers read the same whatever locale the process
// has set (a decimal-comma LC_NUMERIC would otherwise stop "1.5" at the point).
locale_t classicNumberLocale() noexcept {
    // Created once, on the first call, and kept for the life of the process. A failed newlocale
    // leaves it null, so each conversion tests it and falls back to the function that uses the
    // current locale.
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Runs one C library conversion of the text. It fails when nothing was consumed or
// the number is out of the library's range; errno keeps what the conversion set, or
// its former value when the conversion set nothing.
template <typename Number, typename Convert>
std::optional<Number> convertNumber(const std::string& text, Convert&& convert) {
    const int savedErrno = errno;
    // The C functions set errno on failure but do not clear it on success, so an old ERANGE would
    // otherwise look like a failure of this conversion.
    errno = 0;
    const char* begin = text.c_str();
    char* end = nullptr;
    const Number number = convert(begin, &end);
    const int conversionErrno = errno;
    if (conversionErrno == 0) {
        errno = savedErrno;
    }
    // An unmoved end pointer means no number was found, as with "abc" or an empty text. Where end
    // stopped is not examined further, so "12abc" yields 12.
    if (end == begin || conversionErrno == ERANGE) {
        return std::nullopt;
    }
    return number;
}

// Whether a minus sign follows the leading white space: strtoull would take it and
// negate the number modulo 2^64.
bool startsNegative(const std::string& text) noexcept {
    // Skips the white space that strtoull would skip too, so "  -5" is recognised as well as "-5".
    const char* cursor = text.c_str();
    while (Ascii::isSpace(*cursor)) {
        ++cursor;
    }
    return *cursor == '-';
}

// in_range compares by value even across signedness, so the cast below cannot change the number:
// 255 fits uint8_t and 256 does not, -128 fits int8_t and -129 does not.
template <typename Target, typename Source>
std::optional<Target> narrowed(Source number) noexcept {
    if (!std::in_range<Target>(number)) {
        return std::nullopt;
    }
    return static_cast<Target>(number);
}

// A try parse: the core conversion, then the range check of the type.
template <typename Target, typename Wide>
std::optional<Target> tryParseAs(const std::string& text, std::optional<Wide> (*convert)(const std::string&),
                                 std::optional<Target> (*narrow)(Wide)) {
    const std::optional<Wide> wide = convert(text);
    // An unreadable text and a number that does not fit both come out as nullopt; the caller
    // cannot tell them apart.
    return wide ? narrow(*wide) : std::nullopt;
}

// A checked parse: the core conversion raises its own error; a number that does not
// fit raises the range error with the text as the caller wrote it.
template <typename Target, typename Wide>
Target parseAs(const std::string& component, const std::string& context, const std::string& text,
               Wide (*convert)(const std::string&, const std::string&, const std::string&),
               std::optional<Target> (*narrow)(Wide), const std::string& typeName) {
    // convert throws for unreadable text, so narrow sees only numbers that were read, and an empty
    // result here can only mean out of range.
    const std::optional<Target> number = narrow(convert(component, context, text));
    if (!number) {
        throw NumberParserErrors::notInRange(component, context, text, typeName);
    }
    return *number;
}

// A narrowing that raises the range error with the number written as text.
template <typename Target, typename Wide>
Target narrowAs(const std::string& component, const std::string& context, Wide wide,
                std::optional<Target> (*narrow)(Wide), const std::string& typeName) {
    const std::optional<Target> number = narrow(wide);
    if (!number) {
        // Chosen at compile time, since fixedText takes a double: a double is written with 6
        // digits after the point, an integer in plain decimal.
        if constexpr (std::is_floating_point_v<Wide>) {
            throw NumberParserErrors::notInRange(component, context, fixedText(wide, 6), typeName);
        } else {
            throw NumberParserErrors::notInRange(component, context, std::to_string(wide), typeName);
        }
    }
    return *number;
}

}  // namespace

std::optional<std::uint64_t> tryParseUnsignedInteger(const std::string& text) {
    // Must come before the conversion: "-1" would otherwise be read as 18446744073709551615
    // without any error.
    if (startsNegative(text)) {
        return std::nullopt;
    }
    return convertNumber<std::uint64_t>(text, [](const char* begin, char** end) {
        const locale_t locale = classicNumberLocale();
        // The base is fixed at 10, so "010" is 10, and "0x10" gives 0 because reading stops at the
        // x.
        return locale != nullptr ? ::strtoull_l(begin, end, 10, locale) : std::strtoull(begin, end, 10);
    });
}

// Needs no sign check, as a leading minus is part of the range: "-5" gives -5. A number beyond 64
// bits makes strtoll report ERANGE and gives nullopt.
std::optional<std::int64_t> tryParseInteger(const std::string& text) {
    return convertNumber<std::int64_t>(text, [](const char* begin, char** end) {
        const locale_t locale = classicNumberLocale();
        return locale != nullptr ? ::strtoll_l(begin, end, 10, locale) : std::strtoll(begin, end, 10);
    });
}

// strtod also reads "inf", "nan" and hexadecimal forms such as "0x1p4" (16), so these count as
// numbers here. "1e999" overflows a double and gives nullopt.
std::optional<double> tryParseReal(const std::string& text) {
    return convertNumber<double>(text, [](const char* begin, char** end) {
        const locale_t locale = classicNumberLocale();
        return locale != nullptr ? ::strtod_l(begin, end, locale) : std::strtod(begin, end);
    });
}

std::uint64_t parseUnsignedInteger(const std::string& component, const std::string& context,
                                   const std::string& text) {
    const std::optional<std::uint64_t> number = tryParseUnsignedInteger(text);
    if (!number) {
        // Covers every failure of the try function: no digits, a minus sign, or a number above the
        // 64-bit range.
        throw NumberParserErrors::notAnUnsignedInteger(component, context, text);
    }
    return *number;
}

std::int64_t parseInteger(const std::string& component, const std::string& context, const std::string& text) {
    const std::optional<std::int64_t> number = tryParseInteger(text);
    if (!number) {
        throw NumberParserErrors::notAnInteger(component, context, text);
    }
    return *number;
}

double parseReal(const std::string& component, const std::string& context, const std::string& text) {
    const std::optional<double> number = tryParseReal(text);
    if (!number) {
        throw NumberParserErrors::notAReal(component, context, text);
    }
    return *number;
}

// The unsigned targets take a uint64_t and the signed ones an int64_t, matching the core
// conversion that feeds them.
std::optional<std::uint8_t> tryNarrowUInt8(std::uint64_t number) { return narrowed<std::uint8_t>(number); }
std::optional<std::uint16_t> tryNarrowUInt16(std::uint64_t number) { return narrowed<std::uint16_t>(number); }
std::optional<std::uint32_t> tryNarrowUInt32(std::uint64_t number) { return narrowed<std::uint32_t>(number); }
std::optional<std::int8_t> tryNarrowInt8(std::int64_t number) { return narrowed<std::int8_t>(number); }
std::optional<std::int16_t> tryNarrowInt16(std::int64_t number) { return narrowed<std::int16_t>(number); }
std::optional<std::int32_t> tryNarrowInt32(std::int64_t number) { return narrowed<std::int32_t>(number); }
// These three accept everything; they let the widest types pass through the same helper as the
// narrower ones.
std::optional<std::uint64_t> tryNarrowUInt64(std::uint64_t number) { return number; }
std::optional<std::int64_t> tryNarrowUInt64(std::int64_t number) { return number; }
std::optional<double> tryNarrowDouble(double number) { return number; }

std::optional<float> tryNarrowFloat(double number) {
    // Only finite numbers are range-checked, so infinities and NaN pass through as floats. 1e39 is
    // refused, being above FLT_MAX (about 3.4e38), while a tiny number such as 1e-50 is accepted
    // and becomes 0.
    if (std::isfinite(number) && (number < -static_cast<double>(FLT_MAX) || number > static_cast<double>(FLT_MAX))) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Exact match only: "True", "1" and " true" all give nullopt.
std::optional<bool> tryParseBool(const std::string& text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

// "255" gives 255. "300" is read as a uint64_t and then refused by the narrowing, whereas "-1"
// already fails in the core conversion.
std::optional<std::uint8_t> tryParseUInt8(const std::string& text) {
    return tryParseAs<std::uint8_t, std::uint64_t>(text, tryParseUnsignedInteger, tryNarrowUInt8);
}
std::optional<std::uint16_t> tryParseUInt16(const std::string& text) {
    return tryParseAs<std::uint16_t, std::uint64_t>(text, tryParseUnsignedInteger, tryNarrowUInt16);
}
std::optional<std::uint32_t> tryParseUInt32(const std::string& text) {
    return tryParseAs<std::uint32_t, std::uint64_t>(text, tryParseUnsignedInteger, tryNarrowUInt32);
}
std::optional<std::uint64_t> tryParseUInt64(const std::string& text) {
    return tryParseAs<std::uint64_t, std::uint64_t>(text, tryParseUnsignedInteger, tryNarrowUInt64);
}
std::optional<std::int8_t> tryParseInt8(const std::string& text) {
    return tryParseAs<std::int8_t, std::int64_t>(text, tryParseInteger, tryNarrowInt8);
}
std::optional<std::int16_t> tryParseInt16(const std::string& text) {
    return tryParseAs<std::int16_t, std::int64_t>(text, tryParseInteger, tryNarrowInt16);
}
std::optional<std::int32_t> tryParseInt32(const std::string& text) {
    return tryParseAs<std::int32_t, std::int64_t>(text, tryParseInteger, tryNarrowInt32);
}
std::optional<std::int64_t> tryParseInt64(const std::string& text) {
    // The parameter type selects the int64_t overload of tryNarrowUInt64, so negative numbers come
    // through unchanged.
    return tryParseAs<std::int64_t, std::int64_t>(text, tryParseInteger, tryNarrowUInt64);
}
// Read as a double first, then rounded to float: "0.1" becomes the float nearest to the double
// 0.1.
std::optional<float> tryParseFloat(const std::string& text) {
    return tryParseAs<float, double>(text, tryParseReal, tryNarrowFloat);
}
std::optional<double> tryParseDouble(const std::string& text) {
    return tryParseAs<double, double>(text, tryParseReal, tryNarrowDouble);
}

// Two different errors are possible: "abc" raises notAnUnsignedInteger from the core conversion,
// "300" raises notInRange naming uint8_t.
std::uint8_t parseUInt8(const std::string& component, const std::string& context, const std::string& text) {
    return parseAs<std::uint8_t, std::uint64_t>(component, context, text, parseUnsignedInteger, tryNarrowUInt8,
                                                UInt8Name);
}
std::uint16_t parseUInt16(const std::string& component, const std::string& context, const std::string& text) {
    return parseAs<std::uint16_t, std::uint64_t>(component, context, text, parseUnsignedInteger, tryNarrowUInt16,
                                                 UInt16Name);
}
std::uint32_t parseUInt32(const std::string& component, const std::string& context, const std::string& text) {
    return parseAs<std::uint32_t, std::uint64_t>(component, context, text, parseUnsignedInteger, tryNarrowUInt32,
                                                 UInt32Name);
}
// With no narrowing step there is no range error: "18446744073709551616", one above the maximum,
// raises notAnUnsignedInteger.
std::uint64_t parseUInt64(const std::string& component, const std::string& context, const std::string& text) {
    return parseUnsignedInteger(component, context, text);
}
// "200" is a valid int64_t but exceeds 127, so it raises notInRange with the text as written.
std::int8_t parseInt8(const std::string& component, const std::string& context, const std::string& text) {
    return parseAs<std::int8_t, std::int64_t>(component, context, text, parseInteger, tryNarrowInt8, Int8Name);
}
std::int16_t parseInt16(const std::string& component, const std::string& context, const std::string& text) {
    return parseAs<std::int16_t, std::int64_t>(component, context, text, parseInteger, tryNarrowInt16, Int16Name);
}
std::int32_t parseInt32(const std::string& component, const std::string& context, const std::string& text) {
    return parseAs<std::int32_t, std::int64_t>(component, context, text, parseInteger, tryNarrowInt32, Int32Name);
}
// Likewise, "9223372036854775808" is reported as notAnInteger, not as out of range.
std::int64_t parseInt64(const std::string& component, const std::string& context, const std::string& text) {
    return parseInteger(component, context, text);
}
// "1e39" reads as a double but raises notInRange, while "1e999" already fails in parseReal with
// notAReal.
float parseFloat(const std::string& component, const std::string& context, const std::string& text) {
    return parseAs<float, double>(component, context, text, parseReal, tryNarrowFloat, FloatName);
}
double parseDouble(const std::string& component, const std::string& context, const std::string& text) {
    return parseReal(component, context, text);
}

// Starts from a number, not a text, so the error shows the value itself: 256 is reported as "256".
std::uint8_t narrowUInt8(const std::string& component, const std::string& context, std::uint64_t number) {
    return narrowAs<std::uint8_t, std::uint64_t>(component, context, number, tryNarrowUInt8, UInt8Name);
}
std::uint16_t narrowUInt16(const std::string& component, const std::string& context, std::uint64_t number) {
    return narrowAs<std::uint16_t, std::uint64_t>(component, context, number, tryNarrowUInt16, UInt16Name);
}
std::uint32_t narrowUInt32(const std::string& component, const std::string& context, std::uint64_t number) {
    return narrowAs<std::uint32_t, std::uint64_t>(component, context, number, tryNarrowUInt32, UInt32Name);
}
// Takes a signed number, so the lower bound counts too: -128 passes and -129 throws.
std::int8_t narrowInt8(const std::string& component, const std::string& context, std::int64_t number) {
    return narrowAs<std::int8_t, std::int64_t>(component, context, number, tryNarrowInt8, Int8Name);
}
std::int16_t narrowInt16(const std::string& component, const std::string& context, std::int64_t number) {
    return narrowAs<std::int16_t, std::int64_t>(component, context, number, tryNarrowInt16, Int16Name);
}
std::int32_t narrowInt32(const std::string& component, const std::string& context, std::int64_t number) {
    return narrowAs<std::int32_t, std::int64_t>(component, context, number, tryNarrowInt32, Int32Name);
}
// A refused number appears in the error in fixed notation, with all its integer digits and no
// exponent. Infinities and NaN are not refused.
float narrowFloat(const std::string& component, const std::string& context, double number) {
    return narrowAs<float, double>(component, context, number, tryNarrowFloat, FloatName);
}

}  // namespace Zorun::NumberParser
