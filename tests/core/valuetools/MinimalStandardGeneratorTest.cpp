// The minimal-standard generator: its outputs and seeding, the uniform integer draw
// with its rejection step and its refusals, and the real draws at their two ends. The
// expected numbers were worked out by hand from the generator's definition (the
// 10000th output of seed 1 is the figure the C++ standard gives for this generator).

#include "core/valuetools/Zorun_MinimalStandardGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Zorun {
namespace {

// The seed whose first output is the greatest one, 2147483646, and the seed whose
// first output is the least one, 1 (the state before, by the inverse of 16807).
constexpr std::uint32_t SeedBeforeGreatest = 739806647;
constexpr std::uint32_t SeedBeforeLeast = 1407677000;

TEST(MinimalStandardGenerator, OutputsFollowTheMultiplierModuloTheMersennePrime) {
    MinimalStandardGenerator generator(1);
    const std::vector<std::uint32_t> expected{16807, 282475249, 1622650073, 984943658, 1144108930};
    for (const std::uint32_t output : expected) {
        EXPECT_EQ(generator.next(), output);
    }
    MinimalStandardGenerator longRun(1);
    std::uint32_t output = 0;
    for (int i = 0; i < 10000; ++i) {
        output = longRun.next();
    }
    EXPECT_EQ(output, 1043618065u);
}

TEST(MinimalStandardGenerator, SeedIsTakenModuloTheModulusWithOneForZero) {
    const struct {
        std::uint32_t seed;
        std::uint32_t firstOutput;
    } cases[] = {
        {0, 16807}, {1, 16807}, {2, 33614}, {2147483647u, 16807}, {2147483648u, 16807}, {4294967295u, 16807},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(MinimalStandardGenerator(item.seed).next(), item.firstOutput) << item.seed;
    }
}

TEST(MinimalStandardGenerator, UniformIntegersFollowTheBucketRule) {
    MinimalStandardGenerator integers(42);
    const std::vector<std::int64_t> expectedIntegers{-10, 1, 5, -5, -3, -6, 10, 0};
    for (const std::int64_t number : expectedIntegers) {
        EXPECT_EQ(integers.uniformInteger(-10, 10), number);
    }
    MinimalStandardGenerator letters(42);
    const std::vector<std::uint64_t> expectedIndexes{0, 13, 19, 6, 9, 5, 25, 13};
    for (const std::uint64_t index : expectedIndexes) {
        EXPECT_EQ(letters.uniformIndex(26), index);
    }
}

TEST(MinimalStandardGenerator, UniformIndexRejectsOutputsPastTheLastWholeBucket) {
    // For 3 values the buckets hold 715827881 outputs each and the outputs 2147483644
    // to 2147483646 are past the last one: the greatest output is drawn again, and the
    // next one, 2147467840, falls in the last bucket.
    MinimalStandardGenerator generator(SeedBeforeGreatest);
    EXPECT_EQ(generator.uniformIndex(3), 2u);
    EXPECT_EQ(generator.next(), 1865008398u);
}

TEST(MinimalStandardGenerator, DrawsWithNothingToPickAreRefusedBeforeAnyOutput) {
    MinimalStandardGenerator generator(1);
    EXPECT_THROW(generator.uniformIndex(0), std::out_of_range);
    EXPECT_THROW(generator.uniformIndex(MinimalStandardGenerator::Range), std::out_of_range);
    EXPECT_THROW(generator.uniformInteger(5, 4), std::out_of_range);
    EXPECT_THROW(generator.uniformInteger(INT64_MIN, INT64_MAX), std::out_of_range);
    // The state has not moved.
    EXPECT_EQ(generator.next(), 16807u);
    // The widest draw the generator allows: one output per value.
    MinimalStandardGenerator widest(1);
    EXPECT_EQ(widest.uniformIndex(MinimalStandardGenerator::Range - 1), 16806u);
}

TEST(MinimalStandardGenerator, RealDrawsStayBelowTheirUpperBound) {
    // The least output gives a fraction 0, so the lower bound itself.
    EXPECT_EQ(MinimalStandardGenerator(SeedBeforeLeast).uniformFloat(-10.0f, 10.0f), -10.0f);
    // Two outputs for a double: 0 and 16806 * 2147483646, over 2147483646 squared.
    EXPECT_EQ(MinimalStandardGenerator(SeedBeforeLeast).uniformDouble(-10.0, 10.0), -9.999843481927964);
    // In single precision the greatest output makes a fraction that rounds to 1; it is
    // replaced by the greatest float below 1.
    EXPECT_EQ(MinimalStandardGenerator(SeedBeforeGreatest).uniformFloat(-10.0f, 10.0f), 9.999998f);
}

}  // namespace
}  // namespace Zorun
