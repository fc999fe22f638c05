// The number texts held against the JSON library's (doubles) and the standard
// library's (integers): the same bytes on tables of edges and on seeded random numbers,
// many of them on the edges of the directly written doubles.

#include "core/json/Zorun_JsonNumberText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace Zorun {
namespace {

// The second argument marks where the text stops, so the writer need not end it with a NUL.
// MaxBytes is all the room the writer gets; a longer text would overrun the buffer.
std::string ourDouble(double number) {
    char text[JsonNumberText::MaxBytes];
    return {text, JsonNumberText::writeDouble(text, number)};
}

// The library's own writer expects a finite number, and the tests here pass only finite ones.
std::string libraryDouble(double number) {
    char text[64];
    return {text, nlohmann::detail::to_chars(text, text + sizeof text, number)};
}

void expectDouble(double number) {
    // hexfloat shows the exact number, where a rounded decimal could hide which of two
    // neighbouring doubles failed.
    ASSERT_EQ(ourDouble(number), libraryDouble(number)) << std::hexfloat << number;
}

TEST(JsonNumberText, DoublesAsTheLibraryWritesThem) {
    const double exactIntegers = 9007199254740992.0;  // 2^53
    std::vector<double> numbers = {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 0.1, 0.3, 1.0 / 3.0, 2.0 / 3.0, 123.456,
                                   12345.5, 0.25, 0.125, 0.0625, 0.00390625, 0.001953125, 0.75, 99.99609375,
                                   999999999999999.0, 999999999999999.5, 999999999999999.875, 1e15, 1e15 + 0.5,
                                   1e15 + 1, 1e16, 1e17, 1e21, 1e22, 1e-4, 1e-5, 1e-7, 5e-324,
                                   2.2250738585072014e-308, 2.2250738585072009e-308, 1.7976931348623157e308,
                                   exactIntegers - 1, exactIntegers, exactIntegers + 2, 9007199254740993.0,
                                   4503599627370495.5, 1125899906842623.75, 98765.4321e-10};
    // Around each limit of the direct form: a count of fraction digits, and the
    // magnitudes 2^53 / 10^digits, the fixed limit and the powers of two near them.
    for (int digits = 0; digits <= 9; ++digits) {
        // 2^-digits needs exactly that many decimal places: for 3 it is 0.125. The limit is then
        // floor(2^53 / 1000) = 9007199254740, about where the number times 10^digits stops fitting
        // exactly in a double.
        const double fraction = std::ldexp(1.0, -digits);
        const double limit = std::floor(exactIntegers / std::pow(10.0, digits));
        for (const double base : {limit, std::floor(limit) - 1, std::floor(limit) + 1, std::ldexp(1.0, 49 - 3 * digits),
                                  std::ldexp(1.0, 50 - 3 * digits), 1e15 - 1, 1.0, 10.0}) {
            for (const double number : {base, base + fraction, base - fraction, base + 3 * fraction}) {
                numbers.push_back(number);
                numbers.push_back(-number);
                // A neighbour one step away usually needs many more digits, so a direct form that
                // accepts a nearly short number is caught. For base 1.0 and digits 0, base -
                // fraction is 0 and its upper neighbour is the smallest subnormal.
                numbers.push_back(std::nextafter(number, 0.0));
                numbers.push_back(std::nextafter(number, HUGE_VAL));
            }
        }
    }
    for (const double number : numbers) {
        expectDouble(number);
    }
}

TEST(JsonNumberText, RandomDoublesAsTheLibraryWritesThem) {
    std::mt19937_64 random(20261218);
    for (int round = 0; round < 200000; ++round) {
        // Integers of up to 60 bits over up to 11 fraction bits: the direct form's
        // numbers, and past its edges.
        const int bits = static_cast<int>(random() % 61);
        // Zero bits is a case of its own because shifting a 64-bit number by 64 is undefined. With
        // 60 bits the shift is 4.
        const std::uint64_t units = bits == 0 ? 0 : random() >> (64 - bits);
        const double number = std::ldexp(static_cast<double>(units), -static_cast<int>(random() % 12));
        expectDouble(random() % 2 == 0 ? number : -number);
    }
    for (int round = 0; round < 100000; ++round) {
        // Raw bit patterns reach exponents that the loop above does not. NaN and the infinities
        // are among them and are passed over, having no JSON number to compare.
        const std::uint64_t bits = random();
        double number = 0;
        static_assert(sizeof number == sizeof bits);
        std::memcpy(&number, &bits, sizeof number);
        if (std::isfinite(number)) {
            expectDouble(number);
        }
    }
}

TEST(JsonNumberText, IntegersInDecimal) {
    std::vector<std::int64_t> signedNumbers = {0, 1, -1, 9, -9, 10, -10, std::numeric_limits<std::int64_t>::min(),
                                               std::numeric_limits<std::int64_t>::max(),
                                               std::numeric_limits<std::int64_t>::min() + 1};
    std::vector<std::uint64_t> unsignedNumbers = {0, 1, std::numeric_limits<std::uint64_t>::max(),
                                                  9223372036854775808ULL, 10000000000000000000ULL};
    std::uint64_t power = 1;
    // Stops at 10^19, the largest power of ten that fits in 64 unsigned bits; another pass would
    // wrap.
    for (int digits = 1; digits < 20; ++digits) {
        power *= 10;
        for (const std::uint64_t number : {power - 1, power, power + 1}) {
            unsignedNumbers.push_back(number);
            // At 10^19 the cast wraps to -8446744073709551616, whose negation still fits, so the
            // last pass adds large numbers of both signs.
            signedNumbers.push_back(static_cast<std::int64_t>(number));
            signedNumbers.push_back(-static_cast<std::int64_t>(number));
        }
    }
    std::mt19937_64 random(17);
    for (int round = 0; round < 20000; ++round) {
        // A shift of 0 to 63 spreads the numbers over all lengths, down to the single bit that 63
        // leaves.
        const std::uint64_t number = random() >> (random() % 64);
        unsignedNumbers.push_back(number);
        signedNumbers.push_back(static_cast<std::int64_t>(number));
    }
    // One buffer serves all the calls; what a longer number left behind is cut off by the second
    // argument of the string.
    char text[JsonNumberText::MaxBytes];
    for (const std::uint64_t number : unsignedNumbers) {
        ASSERT_EQ(std::string(text, JsonNumberText::writeUnsigned(text, number)), std::to_string(number));
    }
    for (const std::int64_t number : signedNumbers) {
        ASSERT_EQ(std::string(text, JsonNumberText::writeSigned(text, number)), std::to_string(number));
    }
}

}  // namespace
}  // namespace Zorun
