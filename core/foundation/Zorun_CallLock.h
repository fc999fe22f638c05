#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_ForkGeneration.h"

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace Zorun {

// The lock of one thing that calls from several threads share: a connection to a peer,
// an SQLite connection, a store. It nests on one thread. A thread that finds it free
// takes it at once, with no system call; one that finds it held by another thread waits
// in a blocking wait (Zorun::BlockingWait: an embedding gives its own lock up meanwhile)
// and, where that wait is interruptible, asks at least every
// BlockingWait::InterruptionIntervalMilliseconds whether to end (WaitInterrupted). The
// waiters stand in line, first come first. A holder that lets go while threads wait
// frees the lock for whoever takes it first and wakes the first waiter to look, so that
// a line of quick calls keeps going with no wake-up on its path; once the first waiter
// has waited HandOffAfter and the holder let go HandOffLeaves times meanwhile (longer
// where those holds were quick ones, or HandOffLongest whatever the leaves; see below),
// the leave hands the lock to it instead (at most one hand-off each HandOffAfter for
// each waiter that sleeps in line, up to HandOffLine of them), so that a thread that
// leaves and enters again at once keeps no waiter out for long. The
// waiter due to be handed the lock wakes ReadyBefore ahead and stays awake for it a
// while, so that the hand-off finds it running. A waiter keeps its place across its
// looks for an end; it is handed the lock only while it sleeps for it, never while a
// look runs a signal handler's calls, and only then does its thread's record say it
// waits for the lock (a wait ended meanwhile leaves the line, passing on a lock handed
// to it as it left). A call made inside such a look on the same lock takes the waiter's
// place, which the wait, once back, takes again at the end of the line. A wait that
// would close a cycle of waits (the holder waits, directly or through the holders of
// other locks, for a lock this thread holds) is refused at once as a deadlock, as it
// begins and as it sleeps again after a look, and a wait for a holder that will never
// let go (a thread parked for good, see noteThreadParked) ends within an interval. A
// lock that a thread held as the process forked is free in the child.
class CallLock {
public:
    // what: the thing guarded, named in the reentrant-call error ("connection"); the
    // error carries the component.
    CallLock(std::string component, std::string what) noexcept
        : component_(std::move(component)), what_(std::move(what)), generation_(ForkGeneration::current()) {}
    CallLock(const CallLock&) = delete;
    CallLock& operator=(const CallLock&) = delete;

    // Takes the lock for the calling thread, or nests when it holds it. Throws
    // GeneralErrors code 0 "reentrant call: ..." when the thread holds it inside a Wait
    // (a signal handler or a callback calling in again while the thread waits on the
    // peer or the file), "deadlock: ..." when waiting would close a cycle of waits (the
    // thread waits for nothing then), "abandoned: ..." when the holder is a thread
    // parked for good, and WaitInterrupted when the embedding ends the wait for it.
    void enter();
    // As enter, for a close: false, the lock not taken, where enter would throw
    // "abandoned: ..." (the holder never lets go, so the close may only mark its object
    // closed, freeing nothing the holder uses).
    bool enterUnlessAbandoned();
    // Takes the lock when it is free, or nests when the calling thread holds it outside
    // a Wait; false otherwise, the lock not taken: it never waits and never throws.
    bool enterIfFree() noexcept;
    // Lets go of one nesting level; the last one frees the lock and wakes the first
    // waiter, or hands the lock to it once it has waited HandOffAfter.
    void leave() noexcept;
    // Lets go of every nesting level of the calling thread, which holds the lock outside
    // any Wait, for code that runs meanwhile with the lock free; returns how many, for
    // enterAgain.
    unsigned leaveAll() noexcept;
    // Takes the lock again with that many levels; throws as enter does.
    void enterAgain(unsigned depth);
    // Whether the calling thread holds the lock.
    bool heldByThisThread() const noexcept {
        return generation_.load(std::memory_order_acquire) == ForkGeneration::current() &&
               owner_.load(std::memory_order_acquire) == pthread_self() && depth_ != 0;
    }
    // Whether the calling thread holds the lock inside a Wait.
    bool waitedOnByThisThread() const noexcept { return heldByThisThread() && waiting_; }

    // How long a waiter waits before a leave hands it the lock rather than freeing it.
    static constexpr std::chrono::milliseconds HandOffAfter{2};
    // The most sleeping waiters that space the hand-offs out: a line of n waits n times
    // HandOffAfter between two hand-offs, up to this many.
    static constexpr unsigned HandOffLine = 4;
    // A waiter is handed the lock once the holder has let go of it HandOffLeaves times
    // during its wait, or once it has waited HandOffLongest; and where the holder's calls
    // are quicker than QuickCall each (on average over the wait), not before it has
    // waited HandOffQuickAfter: each hand-off keeps the lock idle while its new holder
    // gets its thread going, which a line of quick calls would pay often.
    static constexpr unsigned HandOffLeaves = 8;
    static constexpr std::chrono::milliseconds HandOffLongest{20};
    static constexpr std::chrono::microseconds QuickCall{50};
    static constexpr std::chrono::milliseconds HandOffQuickAfter{8};
    // How long before a hand-off may come its waiter wakes, and how long after that it
    // stays awake (yielding its CPU) before it sleeps again.
    static constexpr std::chrono::microseconds ReadyBefore{200};
    static constexpr std::chrono::microseconds ReadyFor{700};

    // Marks the calling thread as parked for good (a thread that an embedding stops
    // while it finalises, holding whatever it held): waits for a lock it holds end.
    static void noteThreadParked() noexcept;

    // Holds the lock for its lifetime (none for a null lock). A scope begun before a
    // fork lets go of nothing in the child.
    class Scope {
    public:
        explicit Scope(CallLock& lock) : Scope(&lock) {}
        explicit Scope(CallLock* lock) : lock_(lock), generation_(ForkGeneration::current()) {
            if (lock_ != nullptr) lock_->enter();
        }
        // Takes the lock as enterUnlessAbandoned does: held() is false when it was not.
        struct UnlessAbandoned {};
        Scope(CallLock& lock, UnlessAbandoned)
            : lock_(lock.enterUnlessAbandoned() ? &lock : nullptr), generation_(ForkGeneration::current()) {}
        // Takes the lock as enterIfFree does: held() is false when it was not.
        struct IfFree {};
        Scope(CallLock& lock, IfFree) noexcept
            : lock_(lock.enterIfFree() ? &lock : nullptr), generation_(ForkGeneration::current()) {}
        ~Scope() {
            if (lock_ != nullptr && generation_ == ForkGeneration::current()) lock_->leave();
        }
        bool held() const noexcept { return lock_ != nullptr; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CallLock* const lock_;
        const std::uint64_t generation_;
    };

    // Marks, for its lifetime, that the holding thread waits on what the lock guards (a
    // peer's reply, another connection's lock on a file): its own calls that take the
    // lock meanwhile are refused as reentrant. Make it holding the lock.
    class Wait {
    public:
        explicit Wait(CallLock& lock) noexcept : lock_(lock), outer_(lock.waiting_) { lock.waiting_ = true; }
        ~Wait() { lock_.waiting_ = outer_; }
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

    private:
        CallLock& lock_;
        const bool outer_;
    };

    // A thread's place in the line of a lock's waiters (on its stack, in the .cpp).
    struct Waiter;

private:
    void nest();
    void take(pthread_t self) noexcept {
        owner_.store(self, std::memory_order_relaxed);
        depth_ = 1;
        waiting_ = false;
    }
    // The wait for another thread to let go; false when the holder was parked for good
    // and the caller gives up then (else that throws).
    bool enterContended(pthread_t self, bool giveUpWhenAbandoned);
    // The fast paths of enter: true when the lock was taken or nested.
    bool enterAtOnce(pthread_t self);
    // Under the line's lock: takes the lock that was handed to the waiter or is free
    // (true), or puts the waiter in line (at its end, unless it stands there already)
    // to sleep, the word saying that a leave is to look at the line.
    bool takeOrStandInLine(Waiter& place, pthread_t self) noexcept;
    // Sleeps in line until a leave wakes the waiter or hands it the lock, at most the
    // interruption interval; the waiter due to be handed it wakes ReadyBefore ahead and
    // stays awake for it.
    void sleepInLine(Waiter& place) noexcept;
    // Under the line's lock: when a leave may hand the lock to the waiter, the first that
    // sleeps in line (HandOffAfter after its wait began, and after the last hand-off;
    // HandOffQuickAfter after it began where the holds were quick ones; no sooner than
    // HandOffLeaves leaves would come at the rate seen so far).
    std::chrono::steady_clock::time_point handOffDue(const Waiter& first,
                                                     std::chrono::steady_clock::time_point now) const noexcept;
    // Under the line's lock: whether the holder let go HandOffLeaves times during the
    // first waiter's wait, or it waited HandOffLongest.
    bool handOffEarned(const Waiter& first, std::chrono::steady_clock::time_point now) const noexcept;
    // After a sleep in line: false when the lock was handed to the waiter meanwhile;
    // else it no longer sleeps, so that no leave hands it the lock during a look.
    bool stopSleeping(Waiter& place) noexcept;
    // Takes the waiter out of the line as its wait ends; a lock handed to it meanwhile
    // is handed on (or freed).
    void leaveLine(Waiter& waiter) noexcept;
    // The last leave of a lock that threads may wait for: hands it to the first sleeping
    // waiter that has waited HandOffAfter, or frees it and wakes that waiter to look.
    void handOn() noexcept;
    // Under the line's lock: the first waiter that sleeps in line, or null.
    Waiter* firstSleeper() const noexcept;
    // Under the line's lock: hands the lock to the sleeping waiter, or (false) wakes it
    // to look for the freed lock.
    void wake(Waiter& waiter, bool handOver) noexcept;
    // Under the line's lock: takes a waiter that stands in it out of the line.
    void removeFromLine(Waiter& waiter) noexcept;
    void lockLine() noexcept;
    void unlockLine() noexcept { lineBusy_.clear(std::memory_order_release); }
    // Throws "deadlock: ..." when the holder waits, directly or through others, for a
    // lock the calling thread holds (the wait graph's lock held).
    void refuseCycle(pthread_t self) const;
    // The error of a lock whose holder is parked for good.
    Error abandonedError() const;
    // Frees a lock last taken before a fork (by a thread the child does not have).
    void repairAfterFork(std::uint64_t generation) noexcept;
    // The generation while a thread of the child repairs the lock: no process's.
    static constexpr std::uint64_t Repairing = UINT64_MAX;

    const std::string component_;
    const std::string what_;
    // 0 free, 1 held, 2 held with threads (perhaps) in line: its last leave hands it on.
    std::atomic<std::uint32_t> word_{0};
    // The line of waiters, first to last, under lineBusy_ (a spin lock held for a few
    // stores and a wake, never across a wait or a call out).
    std::atomic_flag lineBusy_ = ATOMIC_FLAG_INIT;
    Waiter* first_ = nullptr;
    Waiter* last_ = nullptr;
    // The last leaves so far, counted by the holder alone (read under lineBusy_).
    std::atomic<std::uint64_t> leaves_{0};
    // When a leave last handed the lock to a waiter, under lineBusy_.
    std::chrono::steady_clock::time_point lastHandOff_{};
    // The holding thread, or the waiter it was handed to; 0 while free.
    std::atomic<pthread_t> owner_{0};
    // The fork generation that the lock's state belongs to, published (released) after
    // the state of a repair.
    std::atomic<std::uint64_t> generation_;
    // Touched by the holding thread alone.
    unsigned depth_ = 0;
    bool waiting_ = false;
};

}  // namespace Zorun
