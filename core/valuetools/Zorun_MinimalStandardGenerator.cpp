/*
 * Steps one 32-bit state and shapes its outputs into uniform integers and reals. All draws advance
 * that same state, so their order and number decide every later value. An integer draw may take
 * several outputs, because it rejects an uneven tail, while a float takes one and a double two.
 */
#include "core/valuetools/Zorun_MinimalStandardGenerator.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Zorun {

namespace {

constexpr std::uint64_t MinimalStandardModulus = 2147483647;
constexpr std::uint64_t MinimalStandardMultiplier = 16807;

}  // namespace

MinimalStandardGenerator::MinimalStandardGenerator(std::uint32_t seed) noexcept
    : state_(static_cast<std::uint32_t>(seed % MinimalStandardModulus)) {
    // A zero state would stay zero under multiplication, so seeds 0 and 2147483647 both start at
    // 1.
    if (state_ == 0) {
        state_ = 1;
    }
}

std::uint32_t MinimalStandardGenerator::next() noexcept {
    // The product is formed in 64 bits, where even 16807 * 2147483646 fits.
    state_ = static_cast<std::uint32_t>(MinimalStandardMultiplier * state_ % MinimalStandardModulus);
    return state_;
}

std::uint64_t MinimalStandardGenerator::uniformIndex(std::uint64_t count) {
    // Checked first: no count may reach the division below without a value to pick or
    // with a bucket size of zero.
    if (count == 0 || count > Range - 1) {
        throw std::out_of_range("no uniform draw among " + std::to_string(count) + " values");
    }
    const std::uint64_t bucket = (Range - 1) / count;
    // For count 10 the bucket is 214748364 and the limit 2147483640, so the six highest draws are
    // repeated to keep the buckets equal.
    const std::uint64_t limit = count * bucket;
    std::uint64_t drawn = 0;
    do {
        drawn = next() - Least;
    } while (drawn >= limit);
    return drawn / bucket;
}

std::int64_t MinimalStandardGenerator::uniformInteger(std::int64_t low, std::int64_t high) {
    if (high < low) {
        throw std::out_of_range("no uniform draw from " + std::to_string(low) + " to " + std::to_string(high));
    }
    // The span in unsigned arithmetic, which cannot overflow; a span too wide for the
    // generator is refused by uniformIndex.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    // For -10 to 10 the span is 20 and the index stays below 21. The full 64-bit span makes span +
    // 1 zero, which uniformIndex rejects.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + uniformIndex(span + 1));
}

template <typename Real, int Outputs>
Real MinimalStandardGenerator::fraction() noexcept {
    Real sum = 0;
    Real scale = 1;
    for (int output = 0; output < Outputs; ++output) {
        // The first output is the least significant digit in base Range, the last one the most.
        sum += static_cast<Real>(next() - Least) * scale;
        scale = static_cast<Real>(scale * static_cast<Real>(Range));
    }
    const Real c = sum / scale;
    return c >= Real{1} ? std::nextafter(Real{1}, Real{0}) : c;
}

float MinimalStandardGenerator::uniformFloat(float low, float high) noexcept {
    return fraction<float, 1>() * (high - low) + low;
}

double MinimalStandardGenerator::uniformDouble(double low, double high) noexcept {
    return fraction<double, 2>() * (high - low) + low;
}

}  // namespace Zorun
