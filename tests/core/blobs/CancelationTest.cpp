/*
 * Checks that a cancelation flag stays set once canceled, is independent of other flags, and is
 * seen by a thread that polls it.
 */
#include "core/blobs/Zorun_Cancelation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Zorun {
namespace {

TEST(Cancelation, StaysRequestedOnceCanceled) {
    const auto flag = Cancelation::make();
    const auto other = Cancelation::make();
    EXPECT_FALSE(flag->requested());
    flag->cancel();
    EXPECT_TRUE(flag->requested());
    flag->cancel();
    EXPECT_TRUE(flag->requested());
    EXPECT_FALSE(other->requested());
}

TEST(Cancelation, PollingThreadSeesTheRequest) {
    const auto flag = Cancelation::make();
    bool seen = false;
    std::thread worker([&] {
        // The deadline ends the loop if the request is never seen, so the test fails instead of
        // hanging in join.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!flag->requested() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        seen = flag->requested();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    flag->cancel();
    worker.join();
    // Reading seen is free of a race only after join.
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace Zorun
