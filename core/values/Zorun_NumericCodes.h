#pragma once

#include "core/types/Zorun_TypeCode.h"

#include <cstdint>
#include <type_traits>

namespace Zorun {

// The native machine type of each numeric type code (uint8 to double, codes 2-11),
// and back: the one table that numeric values, numeric arrays and their readers and
// writers share.
template <TypeCode Code>
struct NumberOfCode;

template <>
struct NumberOfCode<TypeCode::UInt8> { using Type = std::uint8_t; };
template <>
struct NumberOfCode<TypeCode::UInt16> { using Type = std::uint16_t; };
template <>
struct NumberOfCode<TypeCode::UInt32> { using Type = std::uint32_t; };
template <>
struct NumberOfCode<TypeCode::UInt64> { using Type = std::uint64_t; };
template <>
struct NumberOfCode<TypeCode::Int8> { using Type = std::int8_t; };
template <>
struct NumberOfCode<TypeCode::Int16> { using Type = std::int16_t; };
template <>
struct NumberOfCode<TypeCode::Int32> { using Type = std::int32_t; };
template <>
struct NumberOfCode<TypeCode::Int64> { using Type = std::int64_t; };
template <>
struct NumberOfCode<TypeCode::Float> { using Type = float; };
template <>
struct NumberOfCode<TypeCode::Double> { using Type = double; };

// The families of the numeric codes: unsigned integers (2-5), signed integers (6-9)
// and reals (float and double).
constexpr bool isUnsignedCode(TypeCode code) noexcept { return code >= TypeCode::UInt8 && code <= TypeCode::UInt64; }
constexpr bool isSignedCode(TypeCode code) noexcept { return code >= TypeCode::Int8 && code <= TypeCode::Int64; }
constexpr bool isRealCode(TypeCode code) noexcept { return code == TypeCode::Float || code == TypeCode::Double; }

// The native type of a numeric code.
template <TypeCode Code>
using NumberOf = typename NumberOfCode<Code>::Type;

// The numeric code of a native type.
template <typename Number>
constexpr TypeCode codeOfNumber() noexcept {
    if constexpr (std::is_same_v<Number, std::uint8_t>) return TypeCode::UInt8;
    else if constexpr (std::is_same_v<Number, std::uint16_t>) return TypeCode::UInt16;
    else if constexpr (std::is_same_v<Number, std::uint32_t>) return TypeCode::UInt32;
    else if constexpr (std::is_same_v<Number, std::uint64_t>) return TypeCode::UInt64;
    else if constexpr (std::is_same_v<Number, std::int8_t>) return TypeCode::Int8;
    else if constexpr (std::is_same_v<Number, std::int16_t>) return TypeCode::Int16;
    else if constexpr (std::is_same_v<Number, std::int32_t>) return TypeCode::Int32;
    else if constexpr (std::is_same_v<Number, std::int64_t>) return TypeCode::Int64;
    else if constexpr (std::is_same_v<Number, float>) return TypeCode::Float;
    else {
        static_assert(std::is_same_v<Number, double>, "not a numeric native type");
        return TypeCode::Double;
    }
}

// Calls give.template operator()<Code>() for a numeric code and returns true; returns
// false, calling nothing, for the other codes.
template <typename Give>
[[gnu::always_inline]] inline bool withNumericCode(TypeCode code, Give&& give) {
    switch (code) {
        case TypeCode::UInt8: give.template operator()<TypeCode::UInt8>(); return true;
        case TypeCode::UInt16: give.template operator()<TypeCode::UInt16>(); return true;
        case TypeCode::UInt32: give.template operator()<TypeCode::UInt32>(); return true;
        case TypeCode::UInt64: give.template operator()<TypeCode::UInt64>(); return true;
        case TypeCode::Int8: give.template operator()<TypeCode::Int8>(); return true;
        case TypeCode::Int16: give.template operator()<TypeCode::Int16>(); return true;
        case TypeCode::Int32: give.template operator()<TypeCode::Int32>(); return true;
        case TypeCode::Int64: give.template operator()<TypeCode::Int64>(); return true;
        case TypeCode::Float: give.template operator()<TypeCode::Float>(); return true;
        case TypeCode::Double: give.template operator()<TypeCode::Double>(); return true;
        default: return false;
    }
}

}  // namespace Zorun
