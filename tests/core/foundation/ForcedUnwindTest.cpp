/*
 * Checks that handlingForcedUnwind tells the unwinding started by pthread_exit apart from C++
 * exceptions. One test ends threads while a catch (...) is on their stack, the other throws
 * several kinds of ordinary exception. The answer concerns what is being handled at that moment,
 * so each call stands inside a handler.
 */
#include "core/foundation/Zorun_ForcedUnwind.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace Zorun {
namespace {

// Records what handlingForcedUnwind answers inside a catch (...) around pthread_exit,
// then throws the unwind on, as such a handler must.
void* exitInsideCatchAll(void* answer) {
    try {
        pthread_exit(nullptr);
    } catch (...) {
        *static_cast<int*>(answer) = handlingForcedUnwind() ? 1 : 0;
        // glibc ends the whole process if a handler swallows this unwind.
        throw;
    }
}

TEST(ForcedUnwind, IsToldInsideACatchAllAndGoesOnUnwinding) {
    for (int round = 0; round < 4; ++round) {
        // Neither 0 nor 1, so a handler that never ran cannot pass.
        int answer = -1;
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, nullptr, exitInsideCatchAll, &answer), 0);
        // Starts non-null, so the nullptr checked below must come from the join.
        void* result = &answer;
        ASSERT_EQ(pthread_join(thread, &result), 0);
        EXPECT_EQ(answer, 1);
        EXPECT_EQ(result, nullptr);  // the thread ended with pthread_exit's value
    }
}

TEST(ForcedUnwind, IsNotAnyCppException) {
    const std::vector<std::function<void()>> throws = {
        [] { throw 7; },
        [] { throw std::runtime_error("failed"); },
        [] { std::rethrow_exception(std::make_exception_ptr(std::logic_error("kept"))); },
        [] {
            try {
                throw std::runtime_error("inner");
            } catch (...) {
                std::throw_with_nested(std::runtime_error("outer"));
            }
        },
    };
    for (const auto& throwing : throws) {
        try {
            throwing();
            FAIL() << "nothing was thrown";
        } catch (...) {
            EXPECT_FALSE(handlingForcedUnwind());
        }
    }
}

}  // namespace
}  // namespace Zorun
