#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Zorun {
namespace {

TEST(CallLock, NestsOnOneThreadAndFreesAtTheLastLeave) {
    CallLock lock("Zorun.Test", "thing");
    {
        const CallLock::Scope outer(lock);
        const CallLock::Scope inner(lock);
        EXPECT_TRUE(lock.heldByThisThread());
    }
    EXPECT_FALSE(lock.heldByThisThread());
    std::thread([&] {
        const CallLock::Scope scope(lock);
        EXPECT_TRUE(lock.heldByThisThread());
    }).join();
}

TEST(CallLock, AnotherThreadWaitsUntilTheHolderLetsGo) {
    CallLock lock("Zorun.Test", "thing");
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<long> total{0};
    auto work = [&] {
        for (int round = 0; round < 2000; ++round) {
            const CallLock::Scope scope(lock);
            const int now = ++inside;
            int seen = most.load();
            while (now > seen && !most.compare_exchange_weak(seen, now)) {
            }
            total.store(total.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
            if (round % 100 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            --inside;
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_EQ(most.load(), 1);
    EXPECT_EQ(total.load(), 6000);
}

TEST(CallLock, ACallInsideTheHoldersWaitIsRefusedAsReentrant) {
    CallLock lock("Zorun.Test", "connection");
    const CallLock::Scope scope(lock);
    {
        const CallLock::Wait waiting(lock);
        EXPECT_TRUE(lock.waitedOnByThisThread());
        try {
            lock.enter();
            FAIL() << "entered inside a wait";
        } catch (const Error& error) {
            EXPECT_EQ(error.component(), "Zorun.Test");
            EXPECT_EQ(error.code(), 0);
            EXPECT_NE(error.message().find("reentrant call"), std::string::npos) << error.message();
            EXPECT_NE(error.message().find("connection"), std::string::npos) << error.message();
        }
    }
    EXPECT_FALSE(lock.waitedOnByThisThread());
    const CallLock::Scope again(lock);
}

TEST(CallLock, ALockHeldByAnotherThreadAtAForkIsFreeInTheChild) {
    CallLock lock("Zorun.Test", "thing");
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        const CallLock::Scope scope(lock);
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The holder does not exist here: the lock must be free, and nest as usual.
        alarm(10);
        {
            const CallLock::Scope scope(lock);
            const CallLock::Scope nested(lock);
            if (!lock.heldByThisThread()) ::_exit(2);
        }
        ::_exit(lock.heldByThisThread() ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    release = true;
    holder.join();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace Zorun
