#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_Error.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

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

TEST(CallLock, IfFreeTakesOrNestsAndNeverWaitsForAnotherHolder) {
    CallLock lock("Zorun.Test", "thing");
    {
        const CallLock::Scope free(lock, CallLock::Scope::IfFree{});
        EXPECT_TRUE(free.held());
        const CallLock::Scope nested(lock, CallLock::Scope::IfFree{});
        EXPECT_TRUE(nested.held());
        // Inside the holder's wait, as a signal handler would be: not taken, no error.
        const CallLock::Wait waiting(lock);
        const CallLock::Scope inside(lock, CallLock::Scope::IfFree{});
        EXPECT_FALSE(inside.held());
    }
    EXPECT_FALSE(lock.heldByThisThread());
    std::atomic<bool> holding{false};
    std::atomic<bool> done{false};
    std::thread holder([&] {
        const CallLock::Scope scope(lock);
        holding = true;
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    {
        const CallLock::Scope busy(lock, CallLock::Scope::IfFree{});
        EXPECT_FALSE(busy.held());
        EXPECT_FALSE(lock.heldByThisThread());
    }
    done = true;
    holder.join();
    const CallLock::Scope after(lock, CallLock::Scope::IfFree{});
    EXPECT_TRUE(after.held());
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

// Hooks of the blocking waits that let a test thread run a handler each time its wait
// looks for an end, as an embedding runs its signal handlers (true ends the wait); other
// threads' waits are plain.
thread_local std::function<bool()> lookHandler;
void* leaveForTestWait() noexcept { return lookHandler ? &lookHandler : nullptr; }
void resumeAfterTestWait(void*) {}
bool runLookHandler(void* token) { return (*static_cast<std::function<bool()>*>(token))(); }

// Runs until the condition holds; false after 10 s (a hang guard, never a verdict on time).
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// Whether the thread sleeps in a futex wait (a waiter for a lock, once it is in line).
bool sleepsInFutex(long thread) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/syscall", thread);
    FILE* const file = std::fopen(path, "r");
    if (file == nullptr) return false;
    long number = -1;
    const bool read = std::fscanf(file, "%ld", &number) == 1;
    std::fclose(file);
    return read && number == SYS_futex;
}

// A thread that holds the lock until told to leave it.
class LockHolder {
public:
    explicit LockHolder(CallLock& lock, std::function<void()> afterLeaving = nullptr)
        : runner_([this, &lock, afterLeaving] {
              lock.enter();
              holding_ = true;
              eventually([&] { return release_.load(); });
              lock.leave();
              left_ = true;
              if (afterLeaving) afterLeaving();
          }) {
        eventually([&] { return holding_.load(); });
    }
    ~LockHolder() {
        release_ = true;
        runner_.join();
    }
    void leave() {
        release_ = true;
        eventually([&] { return left_.load(); });
    }

private:
    std::atomic<bool> holding_{false};
    std::atomic<bool> release_{false};
    std::atomic<bool> left_{false};
    std::thread runner_;
};

// A thread that waits for the lock (its handler run at each look for an end), and what
// it saw as it took it: its turn among the takers, and how many rounds of a holder's loop
// had passed.
class LockWaiter {
public:
    LockWaiter(CallLock& lock, std::atomic<int>& turns, const std::atomic<long>& rounds,
               std::function<bool()> handler = nullptr)
        : runner_([this, &lock, &turns, &rounds, handler] {
              lookHandler = [this, handler] {
                  ++looks;
                  return handler ? handler() : false;
              };
              thread_ = static_cast<long>(::syscall(SYS_gettid));
              try {
                  const CallLock::Scope scope(lock);
                  roundsAtTake = rounds.load();
                  turn = turns++;
              } catch (const WaitInterrupted&) {
                  failure = "interrupted";
              } catch (const Error& error) {
                  failure = error.message();
              }
              lookHandler = nullptr;
          }) {}
    ~LockWaiter() { join(); }
    void join() {
        if (runner_.joinable()) runner_.join();
    }
    // Whether it stands in line: asleep in its wait for the lock.
    bool inLine() const { return eventually([&] { return thread_ != 0 && sleepsInFutex(thread_); }); }

    std::atomic<int> looks{0};
    std::atomic<long> roundsAtTake{-1};
    std::atomic<int> turn{-1};
    std::string failure;

private:
    std::atomic<long> thread_{0};
    std::thread runner_;
};

// A holder that, once the waiters stand in line, leaves the lock and takes it again in a
// tight loop (until they all had it, or Rounds times, far more than the hand-off's time
// allows): the first waiter is handed the lock once it has waited the hand-off's time,
// and the others take it after it in the order they came, the holder's later enters
// waiting behind them; waiters that look for an end meanwhile keep their places.
TEST(CallLock, WaitersAreHandedTheLockInTurnThoughItsHolderTakesItAgainAtOnce) {
    BlockingWait::install(&leaveForTestWait, &resumeAfterTestWait, &runLookHandler);
    constexpr long Rounds = 100000000;
    struct Case {
        int waiters;
        bool looksFirst;
    };
    for (const Case& c : {Case{1, false}, Case{3, false}, Case{3, true}}) {
        CallLock lock("Zorun.Test", "thing");
        std::atomic<long> rounds{0};
        std::atomic<int> turns{0};
        std::vector<std::unique_ptr<LockWaiter>> waiters;
        {
            LockHolder holder(lock, [&] {
                while (rounds < Rounds && turns < c.waiters) {
                    const CallLock::Scope scope(lock);
                    ++rounds;
                }
            });
            for (int i = 0; i < c.waiters; ++i) {
                waiters.push_back(std::make_unique<LockWaiter>(lock, turns, rounds));
                ASSERT_TRUE(waiters.back()->inLine());
            }
            // Each waiter's wait times out to look for an end (every interruption interval).
            if (c.looksFirst) {
                for (const auto& waiter : waiters) ASSERT_TRUE(eventually([&] { return waiter->looks >= 2; }));
                for (const auto& waiter : waiters) ASSERT_TRUE(waiter->inLine());
            }
            holder.leave();
            for (const auto& waiter : waiters) waiter->join();
        }
        for (int i = 0; i < c.waiters; ++i) {
            EXPECT_EQ(waiters[i]->failure, "");
            EXPECT_EQ(waiters[i]->turn, i) << c.waiters << " waiters";
            EXPECT_LT(waiters[i]->roundsAtTake, Rounds) << "waiter " << i << " of " << c.waiters;
        }
    }
}

// A wait ended as it looks for an end leaves the line: the lock goes to the next in line,
// also when it had been handed to the wait that ended (the holder left meanwhile).
TEST(CallLock, AWaitEndedInLineHandsOnTheLockThatCameToIt) {
    BlockingWait::install(&leaveForTestWait, &resumeAfterTestWait, &runLookHandler);
    for (const bool handedFirst : {false, true}) {
        CallLock lock("Zorun.Test", "thing");
        const std::atomic<long> rounds{0};
        std::atomic<int> turns{0};
        LockHolder holder(lock);
        LockWaiter ending(lock, turns, rounds, [&] {
            if (ending.looks < 2) return false;
            // The holder leaves while this wait looks: the lock is this waiter's then.
            if (handedFirst) holder.leave();
            return true;
        });
        ASSERT_TRUE(ending.inLine());
        LockWaiter next(lock, turns, rounds);
        ASSERT_TRUE(next.inLine());
        ending.join();
        EXPECT_EQ(ending.failure, "interrupted");
        EXPECT_EQ(ending.turn, -1);
        holder.leave();
        next.join();
        EXPECT_EQ(next.failure, "");
        EXPECT_EQ(next.turn, 0) << "handed first: " << handedFirst;
        // Nobody holds it or stands in line.
        const CallLock::Scope free(lock, CallLock::Scope::IfFree{});
        EXPECT_TRUE(free.held());
    }
}

// A call on the lock made inside a waiter's look for an end (a signal handler's) takes
// the waiter's place, whether the lock was handed to it already or comes later; the wait,
// back from its look, takes the lock after it.
TEST(CallLock, ACallInsideAWaitersLookTakesItsPlaceAndTheWaitTakesTheLockAfter) {
    BlockingWait::install(&leaveForTestWait, &resumeAfterTestWait, &runLookHandler);
    for (const bool handedFirst : {false, true}) {
        CallLock lock("Zorun.Test", "thing");
        const std::atomic<long> rounds{0};
        std::atomic<int> turns{0};
        std::atomic<bool> looking{false};
        std::atomic<int> innerTurn{-1};
        LockHolder holder(lock);
        LockWaiter waiter(lock, turns, rounds, [&] {
            if (waiter.looks != 1) return false;
            if (handedFirst) holder.leave();
            looking = true;
            const CallLock::Scope inner(lock);
            EXPECT_TRUE(lock.heldByThisThread());
            innerTurn = turns++;
            return false;
        });
        if (!handedFirst) {
            // The call inside the look waits in the waiter's place; then the holder leaves.
            ASSERT_TRUE(eventually([&] { return looking.load(); }));
            ASSERT_TRUE(waiter.inLine());
            holder.leave();
        }
        waiter.join();
        EXPECT_EQ(waiter.failure, "");
        EXPECT_EQ(innerTurn, 0) << "handed first: " << handedFirst;
        EXPECT_EQ(waiter.turn, 1) << "handed first: " << handedFirst;
        const CallLock::Scope free(lock, CallLock::Scope::IfFree{});
        EXPECT_TRUE(free.held());
    }
}

// A leave while the first waiter looks for an end (and runs a signal handler's calls)
// never hands the lock to it: it goes to the next waiter that sleeps in line, or is free
// for whoever comes; the waiter, back from its look, takes it after.
TEST(CallLock, ALeaveHandsNoLockToAWaiterInItsLook) {
    BlockingWait::install(&leaveForTestWait, &resumeAfterTestWait, &runLookHandler);
    for (const bool another : {false, true}) {
        CallLock lock("Zorun.Test", "thing");
        const std::atomic<long> rounds{0};
        std::atomic<int> turns{0};
        std::atomic<bool> looking{false};
        std::atomic<bool> lookOn{true};
        LockHolder holder(lock);
        LockWaiter first(lock, turns, rounds, [&] {
            if (first.looks != 1) return false;
            looking = true;
            eventually([&] { return !lookOn.load(); });
            return false;
        });
        ASSERT_TRUE(eventually([&] { return looking.load(); }));
        std::unique_ptr<LockWaiter> next;
        if (another) {
            next = std::make_unique<LockWaiter>(lock, turns, rounds);
            ASSERT_TRUE(next->inLine());
            std::this_thread::sleep_for(2 * CallLock::HandOffAfter);
        }
        holder.leave();
        if (another) {
            next->join();
            EXPECT_EQ(next->failure, "");
            EXPECT_EQ(next->turn, 0);
        } else {
            // Free: another thread takes it at once, though the waiter has stood in line long.
            bool taken = false;
            std::thread([&] {
                const CallLock::Scope free(lock, CallLock::Scope::IfFree{});
                taken = free.held();
            }).join();
            EXPECT_TRUE(taken);
        }
        lookOn = false;
        first.join();
        EXPECT_EQ(first.failure, "");
        EXPECT_EQ(first.turn, another ? 1 : 0);
    }
}

// While a waiter looks for an end it waits for nothing: a lock its look takes and holds
// (a signal handler's call, waiting on something else meanwhile) may be waited for by the
// holder of the lock the waiter waits for, with no deadlock refused.
TEST(CallLock, ALockTakenInsideAWaitersLookIsNoCycleWithTheLockItWaitsFor) {
    BlockingWait::install(&leaveForTestWait, &resumeAfterTestWait, &runLookHandler);
    for (const bool waitedInside : {false, true}) {
        CallLock waited("Zorun.Test", "store");
        CallLock inner("Zorun.Test", "connection");
        const std::atomic<long> rounds{0};
        std::atomic<int> turns{0};
        std::atomic<bool> holdingInner{false};
        std::atomic<bool> letInnerGo{false};
        std::string holderOutcome;
        // The inner lock is held by another thread first, so that the look waits for it.
        std::unique_ptr<LockHolder> innerHolder;
        if (waitedInside) innerHolder = std::make_unique<LockHolder>(inner);
        std::atomic<bool> holderIn{false};
        std::atomic<bool> holderMayTakeInner{false};
        std::thread holder([&] {
            const CallLock::Scope scope(waited);
            holderIn = true;
            eventually([&] { return holderMayTakeInner.load(); });
            try {
                const CallLock::Scope second(inner);
                holderOutcome = "taken";
            } catch (const Error& error) {
                holderOutcome = error.message();
            }
        });
        ASSERT_TRUE(eventually([&] { return holderIn.load(); }));
        LockWaiter waiter(waited, turns, rounds, [&] {
            if (waiter.looks != 1) return false;
            const CallLock::Scope held(inner);
            holdingInner = true;
            eventually([&] { return letInnerGo.load(); });
            return false;
        });
        ASSERT_TRUE(waiter.inLine());
        if (waitedInside) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the look waits for it
            innerHolder.reset();
        }
        ASSERT_TRUE(eventually([&] { return holdingInner.load(); }));
        holderMayTakeInner = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the holder waits for the inner lock
        letInnerGo = true;
        holder.join();
        waiter.join();
        EXPECT_EQ(holderOutcome, "taken") << "waited inside: " << waitedInside;
        EXPECT_EQ(waiter.failure, "");
        EXPECT_EQ(waiter.turn, 0);
    }
}

// Each thread takes its first lock, then (once all hold theirs) the next one's, so that
// the last of them to wait closes a cycle. What each thread's second take ended with.
std::vector<std::string> takeInACycle(std::size_t threads) {
    std::vector<std::unique_ptr<CallLock>> locks;
    for (std::size_t i = 0; i < threads; ++i) locks.push_back(std::make_unique<CallLock>("Zorun.Test", "lock " + std::to_string(i)));
    std::vector<std::string> outcomes(threads);
    std::atomic<std::size_t> holding{0};
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            const CallLock::Scope first(*locks[i]);
            ++holding;
            while (holding.load() < threads) std::this_thread::yield();
            try {
                const CallLock::Scope second(*locks[(i + 1) % threads]);
                outcomes[i] = "taken";
            } catch (const Error& error) {
                outcomes[i] = error.message();
            }
        });
    }
    for (auto& worker : workers) worker.join();
    return outcomes;
}

TEST(CallLock, AWaitThatWouldCloseACycleIsRefusedAndTheOthersGoOn) {
    for (const std::size_t threads : {2, 3}) {
        const auto started = std::chrono::steady_clock::now();
        const std::vector<std::string> outcomes = takeInACycle(threads);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        std::size_t refused = 0;
        for (const std::string& outcome : outcomes) {
            if (outcome == "taken") continue;
            ++refused;
            EXPECT_EQ(outcome.rfind("deadlock: the lock ", 0), 0U) << outcome;
            EXPECT_NE(outcome.find("this thread holds"), std::string::npos) << outcome;
        }
        EXPECT_EQ(refused, 1U) << threads << " threads";
    }
}

TEST(CallLock, AWaitForAHolderParkedForGoodEnds) {
    CallLock lock("Zorun.Test", "connection");
    std::atomic<bool> parked{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        const CallLock::Scope scope(lock);
        CallLock::noteThreadParked();
        parked = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!parked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(lock.enterUnlessAbandoned());
    try {
        lock.enter();
        ADD_FAILURE() << "entered a lock whose holder is parked";
    } catch (const Error& error) {
        EXPECT_EQ(error.message().rfind("abandoned: the connection is held by a thread", 0), 0U) << error.message();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    release = true;
    holder.join();
    // The holder ended: the lock is free for anyone again.
    ASSERT_TRUE(lock.enterUnlessAbandoned());
    lock.leave();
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

// Locks held by a thread as the process forks; in the child, a new thread that has that
// thread's pthread_t (glibc gives it the stack the fork left behind) asks each lock,
// over and over, whether it holds it, while the forking thread takes it, which repairs
// it. Each lock lies at another offset of a cache line, so that for some of them the
// owner and the generation fall on two lines, which another core sees change apart.
TEST(CallLock, NoThreadOfAForkedChildTakesTheParentsOwnerOfALockForItself) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer ends a child that starts a thread after a fork of several threads";
#endif
    constexpr int Locks = 1024;
    struct alignas(64) Slot {
        unsigned char bytes[64 + sizeof(CallLock)];
    };
    std::vector<Slot> slots(Locks);
    std::vector<CallLock*> locks;
    for (int i = 0; i < Locks; ++i) {
        locks.push_back(new (slots[i].bytes + 8 * (i % 8)) CallLock("Zorun.Test", "thing"));
    }
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        for (CallLock* lock : locks) lock->enter();
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (CallLock* lock : locks) lock->leave();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const pthread_t owner = holder.native_handle();
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        alarm(30);
        // Threads until one has the owner's pthread_t; the others wait, so that each
        // new one takes another stack.
        std::atomic<bool> found{false};
        std::atomic<bool> done{false};
        std::atomic<int> asked{-1};
        std::atomic<int> asking{-1};
        std::atomic<bool> seen{false};
        std::vector<std::thread> threads;
        for (int tries = 0; tries < 32 && !found; ++tries) {
            std::atomic<bool> started{false};
            threads.emplace_back([&] {
                const bool same = pthread_equal(pthread_self(), owner) != 0;
                if (same) found = true;
                started = true;
                if (!same) {
                    while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    return;
                }
                for (int index = 0; index < Locks;) {
                    index = asked.load();
                    if (index < 0) continue;
                    if (index >= Locks) break;
                    asking = index;
                    while (asked.load(std::memory_order_relaxed) == index) {
                        if (locks[index]->heldByThisThread()) seen = true;
                    }
                }
            });
            while (!started) std::this_thread::yield();
        }
        if (found) {
            for (int index = 0; index < Locks; ++index) {
                asked = index;
                while (asking.load() != index) std::this_thread::yield();
                locks[index]->enter();
                locks[index]->leave();
            }
        }
        asked = Locks;
        done = true;
        for (std::thread& thread : threads) thread.join();
        ::_exit(!found ? 2 : seen ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    release = true;
    holder.join();
    for (CallLock* lock : locks) lock->~CallLock();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // 2: no thread of the child had the owner's pthread_t; 3: one took the lock as its own.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace Zorun
