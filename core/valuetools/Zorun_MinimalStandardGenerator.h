#pragma once

#include <cstdint>

namespace Zorun {

// The minimal-standard linear congruential generator: a state x in 1 to 2147483646,
// stepped as x = 16807 x mod 2147483647, each new x being an output; with the uniform
// integer and real draws made from its outputs. The draws are fixed here, not taken
// from the standard library, so that a seed gives the same values everywhere.
class MinimalStandardGenerator {
public:
    // The least and greatest outputs.
    static constexpr std::uint32_t Least = 1;
    static constexpr std::uint32_t Greatest = 2147483646;
    // The number of outputs, the most values a uniform draw can pick among.
    static constexpr std::uint64_t Range = Greatest - Least + 1;

    // A generator seeded with the seed mod 2147483647, 1 in place of 0.
    explicit MinimalStandardGenerator(std::uint32_t seed) noexcept;

    // Steps the state and returns it.
    std::uint32_t next() noexcept;
    // A uniform integer in 0 to count - 1: with s = floor((Range - 1) / count), the first
    // output u = x - 1 below count * s gives floor(u / s). Throws std::out_of_range,
    // before any division, when count is 0 (nothing to pick) or above Range - 1.
    std::uint64_t uniformIndex(std::uint64_t count);
    // A uniform integer in low to high inclusive (low + uniformIndex(high - low + 1));
    // std::out_of_range when high is below low or the span is too wide.
    std::int64_t uniformInteger(std::int64_t low, std::int64_t high);
    // A uniform float or double in low (inclusive) to high (exclusive) for a span that
    // the type holds: c (high - low) + low, every quantity in the type's precision, with
    // the fraction c = (x - 1) / 2147483646 from one output for float (whose divisor
    // rounds to 2147483648) and c = ((x1 - 1) + (x2 - 1) 2147483646) / 2147483646^2
    // from two for double; a c that rounds up to 1 is the type's greatest value below 1.
    float uniformFloat(float low, float high) noexcept;
    double uniformDouble(double low, double high) noexcept;

private:
    // The fraction c in the precision of Real from Outputs outputs.
    template <typename Real, int Outputs>
    Real fraction() noexcept;

    std::uint32_t state_;
};

}  // namespace Zorun
