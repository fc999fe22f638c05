#include "core/json/Zorun_JsonNumberText.h"

#include <nlohmann/json.hpp>

#include <array>
#include <bit>
#include <cmath>

namespace Zorun {

namespace {

constexpr std::array<std::uint64_t, 20> JsonNumberPowersOfTen = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

constexpr char JsonNumberDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The count of decimal digits, one for 0 (an even number is never 10^k - 1).
int jsonNumberDigitCount(std::uint32_t number) noexcept {
    const std::uint32_t odd = number | 1U;
    const int estimate = ((32 - std::countl_zero(odd)) * 1233) >> 12;
    return estimate + 1 - static_cast<int>(odd < JsonNumberPowersOfTen[static_cast<std::size_t>(estimate)]);
}

void jsonNumberPutPair(char* place, std::uint32_t pair) noexcept {
    place[0] = JsonNumberDigitPairs[2 * pair];
    place[1] = JsonNumberDigitPairs[2 * pair + 1];
}

// Writes the count last decimal digits of the number (zero-padded) at the place.
void jsonNumberFillDigits(char* place, int count, std::uint32_t number) noexcept {
    char* cursor = place + count;
    while (count >= 2) {
        cursor -= 2;
        jsonNumberPutPair(cursor, number % 100);
        number /= 100;
        count -= 2;
    }
    if (count == 1) {
        *--cursor = static_cast<char>('0' + number % 10);
    }
}

// Writes the eight decimal digits of a number below 10^8 (zero-padded).
void jsonNumberPutEight(char* place, std::uint32_t number) noexcept {
    const std::uint32_t high = number / 10000;
    const std::uint32_t low = number % 10000;
    jsonNumberPutPair(place, high / 100);
    jsonNumberPutPair(place + 2, high % 100);
    jsonNumberPutPair(place + 4, low / 100);
    jsonNumberPutPair(place + 6, low % 100);
}

char* jsonNumberPutShort(char* place, std::uint32_t number) noexcept {
    const int count = jsonNumberDigitCount(number);
    jsonNumberFillDigits(place, count, number);
    return place + count;
}

// The fraction bits the direct form of doubles takes, and for each count of fraction
// digits the magnitude below which half a unit in the last place stays under one unit
// of the last decimal digit: the exact decimals are then the only shortest form.
constexpr int JsonNumberFractionBits = 8;
constexpr std::uint64_t JsonNumberExactIntegers = 1ULL << 53;
constexpr double JsonNumberFixedLimit = 1e15;  // the library's switch to exponents

}  // namespace

char* JsonNumberText::writeUnsigned(char* place, std::uint64_t number) noexcept {
    // In pieces of eight digits below 2^32, each written with 32-bit arithmetic.
    constexpr std::uint64_t Eight = 100000000;
    if (number <= UINT32_MAX) {
        return jsonNumberPutShort(place, static_cast<std::uint32_t>(number));
    }
    const std::uint64_t high = number / Eight;
    const auto low = static_cast<std::uint32_t>(number % Eight);
    if (high <= UINT32_MAX) {
        place = jsonNumberPutShort(place, static_cast<std::uint32_t>(high));
    } else {
        place = jsonNumberPutShort(place, static_cast<std::uint32_t>(high / Eight));
        jsonNumberPutEight(place, static_cast<std::uint32_t>(high % Eight));
        place += 8;
    }
    jsonNumberPutEight(place, low);
    return place + 8;
}

char* JsonNumberText::writeSigned(char* place, std::int64_t number) noexcept {
    if (number < 0) {
        *place++ = '-';
        return writeUnsigned(place, 0 - static_cast<std::uint64_t>(number));
    }
    return writeUnsigned(place, static_cast<std::uint64_t>(number));
}

char* JsonNumberText::writeShortDouble(char* place, double number) noexcept {
    const double magnitude = std::fabs(number);
    if (!(magnitude < JsonNumberFixedLimit)) {
        return nullptr;
    }
    // Exact: a power of two below the largest double.
    const double scaled = magnitude * static_cast<double>(1U << JsonNumberFractionBits);
    if (scaled != std::floor(scaled)) {
        return nullptr;
    }
    const auto units = static_cast<std::uint64_t>(scaled);
    const std::uint64_t fraction = units & ((1U << JsonNumberFractionBits) - 1);
    const int fractionDigits = fraction == 0 ? 0 : JsonNumberFractionBits - std::countr_zero(fraction);
    if (magnitude >= static_cast<double>(JsonNumberExactIntegers /
                                         JsonNumberPowersOfTen[static_cast<std::size_t>(fractionDigits)])) {
        return nullptr;
    }
    if (std::signbit(number)) {
        *place++ = '-';
    }
    place = writeUnsigned(place, units >> JsonNumberFractionBits);
    *place++ = '.';
    if (fractionDigits == 0) {
        *place++ = '0';
        return place;
    }
    // fraction / 2^8 = fraction * 5^8 / 10^8: its eight decimals, the last ones zeros.
    char decimals[JsonNumberFractionBits];
    jsonNumberPutEight(decimals, static_cast<std::uint32_t>(fraction * 390625U));
    for (int digit = 0; digit < fractionDigits; ++digit) {
        *place++ = decimals[digit];
    }
    return place;
}

char* JsonNumberText::writeDouble(char* place, double number) noexcept {
    if (char* const end = writeShortDouble(place, number)) {
        return end;
    }
    return nlohmann::detail::to_chars(place, place + MaxBytes, number);
}

}  // namespace Zorun
