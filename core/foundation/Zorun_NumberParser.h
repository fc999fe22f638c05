#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Numbers from text, and narrowing of wide numbers, for the numeric primitive types.
// Texts are read up to their end or an embedded NUL byte; leading white space and
// one sign are skipped, characters after the number are ignored, and real numbers
// are read independently of the process locale ("." as decimal point). The try
// operations never raise; the others raise NumberParserErrors with the caller's
// component and context.
namespace Zorun::NumberParser {

// Only the exact words "true" and "false".
std::optional<bool> tryParseBool(const std::string& text);

// The typed try parses: the text is converted (decimal integers, or any real form of
// the C library) and must fit the type; nothing otherwise. A minus sign before the
// digits, even after white space, is refused by the unsigned types.
std::optional<std::uint8_t> tryParseUInt8(const std::string& text);
std::optional<std::uint16_t> tryParseUInt16(const std::string& text);
std::optional<std::uint32_t> tryParseUInt32(const std::string& text);
std::optional<std::uint64_t> tryParseUInt64(const std::string& text);
std::optional<std::int8_t> tryParseInt8(const std::string& text);
std::optional<std::int16_t> tryParseInt16(const std::string& text);
std::optional<std::int32_t> tryParseInt32(const std::string& text);
std::optional<std::int64_t> tryParseInt64(const std::string& text);
// Finite numbers beyond the largest float are refused; infinities and NaN are kept.
std::optional<float> tryParseFloat(const std::string& text);
std::optional<double> tryParseDouble(const std::string& text);

// The typed checked parses. A text that is not a number of the kind raises code 0
// (unsigned), 1 (signed) or 2 (real); a number that does not fit the type raises
// code 10 with the text and the type's name ("uint8_t", ..., "float").
std::uint8_t parseUInt8(const std::string& component, const std::string& context, const std::string& text);
std::uint16_t parseUInt16(const std::string& component, const std::string& context, const std::string& text);
std::uint32_t parseUInt32(const std::string& component, const std::string& context, const std::string& text);
std::uint64_t parseUInt64(const std::string& component, const std::string& context, const std::string& text);
std::int8_t parseInt8(const std::string& component, const std::string& context, const std::string& text);
std::int16_t parseInt16(const std::string& component, const std::string& context, const std::string& text);
std::int32_t parseInt32(const std::string& component, const std::string& context, const std::string& text);
std::int64_t parseInt64(const std::string& component, const std::string& context, const std::string& text);
float parseFloat(const std::string& component, const std::string& context, const std::string& text);
double parseDouble(const std::string& component, const std::string& context, const std::string& text);

// The number in the narrower type; a number that does not fit raises code 10 with
// the number as text (decimal, or "%f" for the float) and the type's name.
std::uint8_t narrowUInt8(const std::string& component, const std::string& context, std::uint64_t number);
std::uint16_t narrowUInt16(const std::string& component, const std::string& context, std::uint64_t number);
std::uint32_t narrowUInt32(const std::string& component, const std::string& context, std::uint64_t number);
std::int8_t narrowInt8(const std::string& component, const std::string& context, std::int64_t number);
std::int16_t narrowInt16(const std::string& component, const std::string& context, std::int64_t number);
std::int32_t narrowInt32(const std::string& component, const std::string& context, std::int64_t number);
float narrowFloat(const std::string& component, const std::string& context, double number);

// The core conversions: decimal unsigned and signed 64-bit integers and doubles;
// nothing for a text without a number or a number beyond the 64-bit or double range.
// The thread's errno is left as the C library's conversion leaves it, or as it was
// when the conversion does not set it.
std::optional<std::uint64_t> tryParseUnsignedInteger(const std::string& text);
std::optional<std::int64_t> tryParseInteger(const std::string& text);
std::optional<double> tryParseReal(const std::string& text);
// The same, raising code 0, 1 or 2 with the text instead of giving nothing.
std::uint64_t parseUnsignedInteger(const std::string& component, const std::string& context,
                                   const std::string& text);
std::int64_t parseInteger(const std::string& component, const std::string& context, const std::string& text);
double parseReal(const std::string& component, const std::string& context, const std::string& text);

// The range checks: the number unchanged in the narrower type, or nothing.
std::optional<std::uint8_t> tryNarrowUInt8(std::uint64_t number);
std::optional<std::uint16_t> tryNarrowUInt16(std::uint64_t number);
std::optional<std::uint32_t> tryNarrowUInt32(std::uint64_t number);
std::optional<std::int8_t> tryNarrowInt8(std::int64_t number);
std::optional<std::int16_t> tryNarrowInt16(std::int64_t number);
std::optional<std::int32_t> tryNarrowInt32(std::int64_t number);
// Finite numbers beyond the largest float give nothing; others round to nearest.
std::optional<float> tryNarrowFloat(double number);
// Always the number given.
std::optional<std::uint64_t> tryNarrowUInt64(std::uint64_t number);
std::optional<std::int64_t> tryNarrowUInt64(std::int64_t number);
std::optional<double> tryNarrowDouble(double number);

}  // namespace Zorun::NumberParser
