/*
 * Handles the exclusion once threads contend or one is being ended. A thread that finds another
 * holder queues itself, gives up the interpreter lock and sleeps. The leaving holder writes the
 * next owner straight into owner_, so no newcomer can slip in between. An ending thread lets go
 * through abandonHeld, under the waiters' mutex alone.
 */
#include "python/runtime/P_Zorun_ModuleExclusion.h"

#include "python/runtime/P_Zorun_InterpreterLock.h"

#include <cxxabi.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace P_Zorun {

namespace {

std::mutex& waitersMutex() {
    static std::mutex mutex;
    return mutex;
}

std::condition_variable& handedOver() {
    static std::condition_variable condition;
    return condition;
}

// The waiting threads in the order they came; under the waiters' mutex.
std::deque<pthread_t>& waitingThreads() {
    static std::deque<pthread_t> threads;
    return threads;
}

thread_local unsigned calloutDepth = 0;

}  // namespace

ModuleExclusion::Callout::Callout() noexcept { ++calloutDepth; }

ModuleExclusion::Callout::~Callout() { --calloutDepth; }

bool ModuleExclusion::enterContended(pthread_t self) {
    if (calloutDepth > 0) {
        return false;
    }
    {
        const std::lock_guard lock(waitersMutex());
        // A thread being ended lets the exclusion go under this mutex alone.
        if (owner_.load(std::memory_order_relaxed) == NoOwner) {
            owner_.store(self, std::memory_order_relaxed);
            depth_ = 1;
            return true;
        }
        waiters_.fetch_add(1, std::memory_order_relaxed);
        waitingThreads().push_back(self);
    }
    // Registering comes first: once the interpreter lock is free the holder may leave, and with
    // waiters_ still 0 release() would free the exclusion and wake nobody.
    PyThreadState* const state = PyEval_SaveThread();
    {
        std::unique_lock lock(waitersMutex());
        // The test also covers a handover made before this thread slept, and sends threads woken
        // for another owner back to sleep.
        handedOver().wait(lock, [&] { return owner_.load(std::memory_order_relaxed) == self; });
    }
    depth_ = 1;
    try {
        takeInterpreterLockBack(state);
    } catch (const abi::__forced_unwind&) {
        // Passes the exclusion on before the thread dies, else the waiters would sleep for good;
        // the unwinding must then continue.
        Scope::abandonHeld();
        throw;
    }
    return true;
}

void ModuleExclusion::handOverLocked() noexcept {
    std::deque<pthread_t>& threads = waitingThreads();
    if (threads.empty()) {
        owner_.store(NoOwner, std::memory_order_relaxed);
        return;
    }
    owner_.store(threads.front(), std::memory_order_relaxed);
    threads.pop_front();
    waiters_.fetch_sub(1, std::memory_order_relaxed);
    // The sleepers share one condition, so notify_one could wake a thread that is not the new
    // owner.
    handedOver().notify_all();
}

void ModuleExclusion::release() noexcept {
    if (waiters_.load(std::memory_order_relaxed) == 0) {
        owner_.store(NoOwner, std::memory_order_relaxed);
        return;
    }
    const std::lock_guard lock(waitersMutex());
    handOverLocked();
}

void ModuleExclusion::Scope::abandonHeld() noexcept {
    if (!heldByThisThread()) {
        return;
    }
    const std::lock_guard lock(waitersMutex());
    depth_ = 0;
    handOverLocked();
}

void ModuleExclusion::Scope::abandon() noexcept {
    if (entered_) {
        // Cleared so that the destructor does not call leave() and count down the depth_ of the
        // next holder.
        entered_ = false;
        abandonHeld();
    }
}

}  // namespace P_Zorun
