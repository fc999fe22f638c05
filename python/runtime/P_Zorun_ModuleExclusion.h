#pragma once

#include <pthread.h>

#include <atomic>

// The exclusion that serialises the module's operations between Python threads: each
// runs as if no other thread called the module meanwhile, also while it waits on a peer
// with the interpreter lock given up (another thread's call then waits its turn, with
// the interpreter lock given up too, so nothing deadlocks; threads outside the module
// run on).
//
// Who holds it changes only with the interpreter lock held, so the common case costs
// a load and a store. A thread that finds it held by another registers as a waiter,
// gives the interpreter lock up and sleeps until the holder hands it over as it leaves
// (in the order the waiters came), then takes the interpreter lock back.
//
// Calls into Python made by core code on a thread that does not hold it (a server's
// client thread calling a Python logger) run outside it, as part of the core's own work:
// so a process that serves itself with a Python logger does not deadlock.
namespace P_Zorun {

class ModuleExclusion {
public:
    // Holds the exclusion for one operation of the module; nests on one thread. Make it
    // with the interpreter lock held. May end the thread as the interpreter does when it
    // finalises (an unwinding that must pass).
    class Scope {
    public:
        Scope() : entered_(enter()) {}
        ~Scope() {
            if (entered_) leave();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Lets the exclusion go, whatever the nesting, when the thread is being ended
        // without the interpreter lock; the scope then does nothing more.
        void abandon() noexcept;
        // The same for the calling thread, without a scope.
        static void abandonHeld() noexcept;

    private:
        bool entered_;
    };

    // Marks, for its lifetime, a call from core code into Python on the calling thread.
    class Callout {
    public:
        Callout() noexcept;
        ~Callout();
        Callout(const Callout&) = delete;
        Callout& operator=(const Callout&) = delete;
    };

    // Whether the calling thread holds the exclusion.
    static bool heldByThisThread() noexcept {
        return owner_.load(std::memory_order_relaxed) == pthread_self();
    }

private:
    // True when the exclusion was taken (or nested), false when the thread runs outside
    // it (inside a callout while another thread holds it).
    static bool enter() {
        const pthread_t self = pthread_self();
        const pthread_t owner = owner_.load(std::memory_order_relaxed);
        if (owner == self) {
            ++depth_;
            return true;
        }
        if (owner == NoOwner) {
            owner_.store(self, std::memory_order_relaxed);
            depth_ = 1;
            return true;
        }
        return enterContended(self);
    }
    static void leave() noexcept {
        if (--depth_ == 0) {
            release();
        }
    }
    static bool enterContended(pthread_t self);
    static void release() noexcept;
    // Hands the exclusion to the first waiting thread, or frees it; under the waiters'
    // mutex.
    static void handOverLocked() noexcept;

    static constexpr pthread_t NoOwner = 0;
    // The holding thread, NoOwner when free; written with the interpreter lock held (or
    // under the waiters' mutex by a thread that is being ended).
    static inline std::atomic<pthread_t> owner_{NoOwner};
    // How deep the holder's operations nest; touched by the holder alone.
    static inline unsigned depth_ = 0;
    // How many threads wait for the exclusion; changed under the waiters' mutex.
    static inline std::atomic<unsigned> waiters_{0};
};

}  // namespace P_Zorun
