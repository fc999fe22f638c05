#include "core/foundation/Zorun_CallLock.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>

namespace Zorun {

namespace {

// Sleeps while the word holds the value, at most the interruption interval when asked.
void futexWait(std::atomic<std::uint32_t>& word, std::uint32_t value, bool bounded) noexcept {
    timespec slice{0, static_cast<long>(BlockingWait::InterruptionIntervalMilliseconds) * 1000000L};
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value,
              bounded ? &slice : nullptr, nullptr, 0);
}

void futexWake(std::atomic<std::uint32_t>& word, int count) noexcept {
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

}  // namespace

void CallLock::enter() {
    const pthread_t self = pthread_self();
    const std::uint64_t generation = ForkGeneration::current();
    if (generation_.load(std::memory_order_acquire) == generation) [[likely]] {
        if (owner_.load(std::memory_order_relaxed) == self) {
            nest();
            return;
        }
        std::uint32_t expected = 0;
        if (word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            [[likely]] {
            take(self);
            return;
        }
    } else {
        repairAfterFork(generation);
    }
    enterContended(self);
}

void CallLock::nest() {
    if (waiting_) {
        throw GeneralErrors::error(component_, "reentrant call: this thread is waiting on the " + what_ +
                                                   " already (a signal handler or a callback called it again)");
    }
    ++depth_;
}

void CallLock::enterContended(pthread_t self) {
    bool taken = false;
    try {
        const BlockingWait waiting;
        std::uint32_t expected = 0;
        taken = word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
        while (!taken) {
            taken = word_.exchange(2, std::memory_order_acquire) == 0;
            if (taken) break;
            const bool interruptible = BlockingWait::interruptible();
            futexWait(word_, 2, interruptible);
            if (interruptible) BlockingWait::checkInterruption();
            const std::uint64_t generation = ForkGeneration::current();
            if (generation_.load(std::memory_order_relaxed) != generation) repairAfterFork(generation);
        }
    } catch (...) {
        // Taken as the wait gave the thread back to an embedding that ends it.
        if (taken && word_.exchange(0, std::memory_order_release) == 2) wakeOne();
        throw;
    }
    take(self);
}

void CallLock::leave() noexcept {
    if (--depth_ != 0) return;
    owner_.store(0, std::memory_order_relaxed);
    if (word_.exchange(0, std::memory_order_release) == 2) wakeOne();
}

void CallLock::wakeOne() noexcept { futexWake(word_, 1); }

void CallLock::repairAfterFork(std::uint64_t generation) noexcept {
    std::uint64_t last = generation_.load(std::memory_order_acquire);
    if (last != generation && last != Repairing &&
        generation_.compare_exchange_strong(last, Repairing, std::memory_order_acquire)) {
        // The whole state goes before the generation is published: a thread that finds
        // the generation current (acquiring it) finds no owner of an earlier process,
        // whose pthread_t a thread of the child may have again, and no word that a
        // take of its own could be lost to.
        owner_.store(0, std::memory_order_relaxed);
        depth_ = 0;
        waiting_ = false;
        word_.store(0, std::memory_order_release);
        generation_.store(generation, std::memory_order_release);
        futexWake(word_, INT_MAX);
        return;
    }
    // Another thread of the child repairs it (a few stores) or did.
    while (generation_.load(std::memory_order_acquire) == Repairing) sched_yield();
}

}  // namespace Zorun
