#include "core/foundation/Zorun_CallLock.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <thread>
#include <vector>

namespace Zorun {

namespace {

// Sleeps while the word holds the value, at most that long.
void futexWaitFor(const std::atomic<std::uint32_t>& word, std::uint32_t value, std::chrono::nanoseconds most) noexcept {
    if (most <= std::chrono::nanoseconds::zero()) return;
    const timespec slice{static_cast<time_t>(most.count() / 1000000000), static_cast<long>(most.count() % 1000000000)};
    ::syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, &slice, nullptr, 0);
}

// The interruption interval: a waiter looks at least that often for a signal and for a
// holder that was parked for good.
constexpr std::chrono::nanoseconds WaitSlice = std::chrono::milliseconds(BlockingWait::InterruptionIntervalMilliseconds);

// Sleeps while the word holds the value, at most the interruption interval.
void futexWait(const std::atomic<std::uint32_t>& word, std::uint32_t value) noexcept {
    futexWaitFor(word, value, WaitSlice);
}

void futexWake(std::atomic<std::uint32_t>& word, int count) noexcept {
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

// A thread's place in the graph of waits: the lock it waits for and whether it is parked
// for good. Touched under the graph's lock only.
struct WaitRecord {
    pthread_t thread;
    const CallLock* waitingFor = nullptr;
    bool parked = false;
};

// The process's graph of waits: the records of the threads that ever waited for a held
// lock (or parked), under a spin lock held only for a look at a few records, never
// across a wait or a call out. Never destroyed, so that threads ending at the process's
// exit may still use it.
class WaitGraph {
public:
    static WaitGraph& instance() noexcept {
        static WaitGraph* const graph = new WaitGraph();
        return *graph;
    }

    void lock() noexcept {
        while (busy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() noexcept { busy_.clear(std::memory_order_release); }

    // The calling thread's record, made on its first use; expects the lock held.
    WaitRecord& own(pthread_t self);
    // The thread's record, or null; expects the lock held.
    const WaitRecord* find(pthread_t thread) const noexcept {
        for (const WaitRecord* record : *records_) {
            if (pthread_equal(record->thread, thread)) return record;
        }
        return nullptr;
    }
    std::size_t size() const noexcept { return records_->size(); }
    // Whether any thread ever parked: until then no wait looks for a parked holder.
    bool anyParked() const noexcept { return parked_.load(std::memory_order_acquire); }
    void noteParked() noexcept { parked_.store(true, std::memory_order_release); }
    // Drops the record of a thread that ends.
    void forget(WaitRecord* record) noexcept;
    // In a forked child: only the forking thread exists, so only its record stays; the
    // parent's list and lock are left as the fork found them (another thread may have
    // been changing them).
    void restartInChild() noexcept;

private:
    WaitGraph() = default;

    std::atomic_flag busy_ = ATOMIC_FLAG_INIT;
    std::vector<WaitRecord*>* records_ = new std::vector<WaitRecord*>();
    std::atomic<bool> parked_{false};
};

// The calling thread's record, dropped from the graph as the thread ends.
struct OwnWaitRecord {
    WaitRecord* record = nullptr;
    ~OwnWaitRecord() {
        if (record != nullptr) WaitGraph::instance().forget(record);
    }
};
thread_local OwnWaitRecord ownWaitRecord;

WaitRecord& WaitGraph::own(pthread_t self) {
    if (ownWaitRecord.record == nullptr) {
        auto record = std::make_unique<WaitRecord>();
        record->thread = self;
        records_->push_back(record.get());
        ownWaitRecord.record = record.release();
    }
    return *ownWaitRecord.record;
}

void WaitGraph::forget(WaitRecord* record) noexcept {
    lock();
    for (auto it = records_->begin(); it != records_->end(); ++it) {
        if (*it == record) {
            records_->erase(it);
            break;
        }
    }
    unlock();
    delete record;
}

void WaitGraph::restartInChild() noexcept {
    busy_.clear(std::memory_order_relaxed);
    records_ = new (std::nothrow) std::vector<WaitRecord*>();
    if (records_ == nullptr) ::_exit(127);
    parked_.store(false, std::memory_order_relaxed);
    if (WaitRecord* const record = ownWaitRecord.record) {
        record->thread = pthread_self();
        record->waitingFor = nullptr;
        record->parked = false;
        records_->push_back(record);
    }
}

const bool waitGraphForkHandlerInstalled = [] {
    pthread_atfork(nullptr, nullptr, [] { WaitGraph::instance().restartInChild(); });
    return true;
}();

// Holds the graph's lock for its lifetime.
class GraphHeld {
public:
    GraphHeld() noexcept : graph_(WaitGraph::instance()) { graph_.lock(); }
    ~GraphHeld() { graph_.unlock(); }
    GraphHeld(const GraphHeld&) = delete;
    GraphHeld& operator=(const GraphHeld&) = delete;
    WaitGraph* operator->() const noexcept { return &graph_; }

private:
    WaitGraph& graph_;
};

}  // namespace

struct CallLock::Waiter {
    enum : std::uint32_t { Out, InLine, Woken, Handed };

    CallLock* const lock;
    const pthread_t thread;
    // When the wait began: one that has waited HandOffAfter is handed the lock.
    const std::chrono::steady_clock::time_point since;
    // Out of the line, in it, woken to look for a freed lock, or handed the lock (by
    // its holder's leave); the futex word the waiter sleeps on, written under the
    // line's lock.
    std::atomic<std::uint32_t> state{Out};
    // Whether the thread sleeps on the state, waiting for this lock and for nothing
    // else: only then may a leave hand it the lock (not while it looks for an end and
    // runs a signal handler's calls). Under the line's lock.
    bool sleeping = false;
    // The fork generation of the line it stands in: a line of an earlier process is gone.
    std::uint64_t generation = 0;
    Waiter* next = nullptr;
    // The calling thread's wait that this one is made inside (a signal handler's call
    // during a look for an end), or null.
    Waiter* const outer;
    // Set by the line's lock as the waiter goes to sleep: when a leave may hand it the
    // lock, where it is the first that sleeps in line (else the latest time point).
    std::chrono::steady_clock::time_point handOffDue = std::chrono::steady_clock::time_point::max();
    // The holder's leaves counted as the waiter first stood in line.
    std::uint64_t leavesAtStand = 0;
    // The due time that the waiter stayed awake for last: once for each.
    std::chrono::steady_clock::time_point readiedFor{};
};

namespace {
// The calling thread's innermost wait in a line, which a wait made inside it may share.
thread_local CallLock::Waiter* innermostWaiter = nullptr;

// The calling thread's wait in the lock's line, or null.
CallLock::Waiter* ownWaiterFor(const CallLock* lock) noexcept {
    for (CallLock::Waiter* waiter = innermostWaiter; waiter != nullptr; waiter = waiter->outer) {
        if (waiter->lock == lock) return waiter;
    }
    return nullptr;
}
}  // namespace

void CallLock::lockLine() noexcept {
    while (lineBusy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
}

bool CallLock::enterAtOnce(pthread_t self) {
    const std::uint64_t generation = ForkGeneration::current();
    if (generation_.load(std::memory_order_acquire) == generation) [[likely]] {
        if (owner_.load(std::memory_order_acquire) == self) {
            nest();
            return true;
        }
        std::uint32_t expected = 0;
        if (word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            [[likely]] {
            take(self);
            return true;
        }
    } else {
        repairAfterFork(generation);
    }
    return false;
}

void CallLock::enter() {
    const pthread_t self = pthread_self();
    if (!enterAtOnce(self)) enterContended(self, false);
}

bool CallLock::enterUnlessAbandoned() {
    const pthread_t self = pthread_self();
    return enterAtOnce(self) || enterContended(self, true);
}

bool CallLock::enterIfFree() noexcept {
    const pthread_t self = pthread_self();
    const std::uint64_t generation = ForkGeneration::current();
    if (generation_.load(std::memory_order_acquire) != generation) [[unlikely]] {
        repairAfterFork(generation);
    }
    if (owner_.load(std::memory_order_acquire) == self) {
        if (waiting_) {
            return false;
        }
        ++depth_;
        return true;
    }
    std::uint32_t expected = 0;
    if (!word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed)) {
        return false;
    }
    take(self);
    return true;
}

void CallLock::nest() {
    if (waiting_) {
        throw GeneralErrors::error(component_, "reentrant call: this thread is waiting on the " + what_ +
                                                   " already (a signal handler or a callback called it again)");
    }
    ++depth_;
}

void CallLock::noteThreadParked() noexcept {
    const GraphHeld graph;
    try {
        WaitRecord& record = graph->own(pthread_self());
        record.parked = true;
        record.waitingFor = nullptr;
    } catch (...) {
        return;  // no memory for a record: waits for its locks go on as they are
    }
    graph->noteParked();
}

void CallLock::refuseCycle(pthread_t self) const {
    const WaitGraph* const graph = &WaitGraph::instance();
    const std::uint64_t generation = ForkGeneration::current();
    const CallLock* wanted = this;
    // Every thread of a cycle waits, so it has a record: a walk longer than the records
    // goes round a cycle that this thread is not part of.
    for (std::size_t step = 0; step <= graph->size(); ++step) {
        if (wanted->generation_.load(std::memory_order_relaxed) != generation) return;
        const pthread_t holder = wanted->owner_.load(std::memory_order_relaxed);
        if (holder == 0) return;
        if (pthread_equal(holder, self)) {
            throw GeneralErrors::error(component_, "deadlock: the " + what_ +
                                                       " this thread waits for is held by a thread that waits, "
                                                       "directly or through others, for the " +
                                                       wanted->what_ + " this thread holds");
        }
        const WaitRecord* const record = graph->find(holder);
        if (record == nullptr || record->waitingFor == nullptr) return;
        wanted = record->waitingFor;
    }
}

Error CallLock::abandonedError() const {
    return GeneralErrors::error(component_, "abandoned: the " + what_ +
                                                " is held by a thread that was stopped for good (the interpreter's "
                                                "exit parked it)");
}

bool CallLock::takeOrStandInLine(Waiter& place, pthread_t self) noexcept {
    lockLine();
    // A place in the line of an earlier process (a fork made inside the wait) is gone
    // with it.
    const bool current = place.generation == ForkGeneration::current();
    const std::uint32_t state = current ? place.state.load(std::memory_order_relaxed) : std::uint32_t{Waiter::Out};
    place.sleeping = false;
    if (state == Waiter::Handed) {
        place.state.store(Waiter::Out, std::memory_order_relaxed);
        unlockLine();
        return true;
    }
    const bool inLine = state != Waiter::Out;
    std::uint32_t word = word_.load(std::memory_order_relaxed);
    for (;;) {
        if (word == 0) {
            // Free: taken, out of the line; a leave looks at the line while others stand in it.
            const bool othersInLine = inLine ? first_ != &place || place.next != nullptr : first_ != nullptr;
            if (word_.compare_exchange_weak(word, othersInLine ? 2 : 1, std::memory_order_acquire,
                                            std::memory_order_relaxed)) {
                if (inLine) removeFromLine(place);
                place.state.store(Waiter::Out, std::memory_order_relaxed);
                owner_.store(self, std::memory_order_relaxed);
                unlockLine();
                return true;
            }
        } else if (word == 2 || word_.compare_exchange_weak(word, 2, std::memory_order_relaxed)) {
            break;
        }
    }
    if (!inLine) {
        place.next = nullptr;
        place.generation = ForkGeneration::current();
        place.leavesAtStand = leaves_.load(std::memory_order_relaxed);
        (last_ != nullptr ? last_->next : first_) = &place;
        last_ = &place;
    }
    place.state.store(Waiter::InLine, std::memory_order_relaxed);
    place.sleeping = true;
    place.handOffDue = firstSleeper() == &place ? handOffDue(place, std::chrono::steady_clock::now())
                                                : std::chrono::steady_clock::time_point::max();
    unlockLine();
    return false;
}

std::chrono::steady_clock::time_point CallLock::handOffDue(const Waiter& first,
                                                          std::chrono::steady_clock::time_point now) const noexcept {
    unsigned sleepers = 0;
    for (const Waiter* waiter = &first; waiter != nullptr && sleepers < HandOffLine; waiter = waiter->next) {
        if (waiter->sleeping) ++sleepers;
    }
    const std::chrono::steady_clock::time_point due =
        std::max(first.since + HandOffAfter, lastHandOff_ + sleepers * HandOffAfter);
    const auto seen = static_cast<std::int64_t>(leaves_.load(std::memory_order_relaxed) - first.leavesAtStand);
    if (now - first.since >= HandOffLongest) return due;
    if (seen < HandOffLeaves) {
        // Not before the holder let go HandOffLeaves times: no sooner than that takes at
        // the rate seen so far (a guess, for the waiter to be awake by then; with no
        // leave yet, a leave wakes it to look again anyway).
        const auto waited = now - first.since;
        const std::chrono::steady_clock::duration guess =
            seen == 0 ? std::chrono::steady_clock::duration(HandOffLongest) : waited * std::int64_t{HandOffLeaves} / seen;
        return std::max(due, first.since + std::min<std::chrono::steady_clock::duration>(guess, HandOffLongest));
    }
    if (now - first.since < seen * QuickCall) return std::max(due, first.since + HandOffQuickAfter);
    return due;
}

bool CallLock::handOffEarned(const Waiter& first, std::chrono::steady_clock::time_point now) const noexcept {
    return now - first.since >= HandOffLongest ||
           leaves_.load(std::memory_order_relaxed) - first.leavesAtStand >= HandOffLeaves;
}

void CallLock::sleepInLine(Waiter& place) noexcept {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point due = place.handOffDue;
    if (due == Clock::time_point::max() || due == place.readiedFor) {
        futexWait(place.state, Waiter::InLine);
        return;
    }
    // A hand-off comes at the holder's first leave after it is due: awake by then, the
    // waiter takes the lock with no wake-up on its path.
    const Clock::time_point began = Clock::now();
    const Clock::time_point ready = due - ReadyBefore;
    if (ready - began >= WaitSlice) {
        futexWait(place.state, Waiter::InLine);
        return;
    }
    futexWaitFor(place.state, Waiter::InLine, ready - began);
    if (place.state.load(std::memory_order_acquire) != Waiter::InLine) return;
    place.readiedFor = due;
    const Clock::time_point awakeUntil = Clock::now() + ReadyFor;
    while (place.state.load(std::memory_order_acquire) == Waiter::InLine && Clock::now() < awakeUntil) {
        sched_yield();
    }
    futexWaitFor(place.state, Waiter::InLine, WaitSlice - (Clock::now() - began));
}

void CallLock::removeFromLine(Waiter& waiter) noexcept {
    Waiter** link = &first_;
    Waiter* before = nullptr;
    while (*link != &waiter) {
        before = *link;
        link = &before->next;
    }
    *link = waiter.next;
    if (last_ == &waiter) last_ = before;
    waiter.next = nullptr;
}

bool CallLock::stopSleeping(Waiter& place) noexcept {
    lockLine();
    const bool handed = place.generation == ForkGeneration::current() &&
                        place.state.load(std::memory_order_relaxed) == Waiter::Handed;
    place.sleeping = false;
    unlockLine();
    return !handed;
}

void CallLock::leaveLine(Waiter& waiter) noexcept {
    // The line of an earlier process is gone with it (a fork made inside the wait).
    if (waiter.generation != ForkGeneration::current()) return;
    lockLine();
    const std::uint32_t state = waiter.state.load(std::memory_order_acquire);
    waiter.sleeping = false;
    if (state == Waiter::InLine || state == Waiter::Woken) {
        removeFromLine(waiter);
        // Nobody in line any more: the holder's leave frees the lock at once.
        std::uint32_t held = 2;
        if (first_ == nullptr) word_.compare_exchange_strong(held, 1, std::memory_order_relaxed);
    }
    waiter.state.store(Waiter::Out, std::memory_order_relaxed);
    // The look that a leave woke this waiter for passes to the next one: now, where the
    // lock is free, else at the holder's leave.
    if (state == Waiter::Woken && first_ != nullptr) {
        std::uint32_t word = word_.load(std::memory_order_relaxed);
        while (word != 2) {
            if (word == 0) {
                if (Waiter* const next = firstSleeper()) wake(*next, false);
                break;
            }
            if (word_.compare_exchange_weak(word, 2, std::memory_order_relaxed)) break;
        }
    }
    unlockLine();
    if (state == Waiter::Handed) handOn();
}

CallLock::Waiter* CallLock::firstSleeper() const noexcept {
    Waiter* waiter = first_;
    while (waiter != nullptr && !waiter->sleeping) waiter = waiter->next;
    return waiter;
}

void CallLock::wake(Waiter& waiter, bool handOver) noexcept {
    if (handOver) {
        removeFromLine(waiter);
        word_.store(first_ != nullptr ? 2 : 1, std::memory_order_relaxed);
        // Released: the waiter's thread that finds itself the owner finds the depth of 0
        // that this leave left.
        owner_.store(waiter.thread, std::memory_order_release);
        waiter.state.store(Waiter::Handed, std::memory_order_release);
    } else if (waiter.state.load(std::memory_order_relaxed) == Waiter::Woken) {
        return;  // woken already, and not yet looking
    } else {
        waiter.state.store(Waiter::Woken, std::memory_order_release);
    }
    // Under the line's lock, which the waiter takes before its record goes.
    futexWake(waiter.state, 1);
}

void CallLock::handOn() noexcept {
    lockLine();
    Waiter* const first = firstSleeper();
    // The first waiter that sleeps for this lock alone is handed it once it has waited
    // HandOffAfter (a thread that leaves and enters again in a loop keeps it out no
    // longer), one hand-off each HandOffAfter at most for each waiter that sleeps in
    // line (up to HandOffLine of them), so that a long line, whose waiters all waited
    // that long, still keeps its calls going mostly with no wake-up between them; else
    // the lock is free for whoever comes first, and that waiter looks.
    const std::chrono::steady_clock::time_point now =
        first != nullptr ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    if (first != nullptr && now >= handOffDue(*first, now) && handOffEarned(*first, now)) {
        lastHandOff_ = now;
        wake(*first, true);
    } else {
        owner_.store(0, std::memory_order_relaxed);
        word_.store(0, std::memory_order_release);
        if (first != nullptr) wake(*first, false);
    }
    unlockLine();
}

bool CallLock::enterContended(pthread_t self, bool giveUpWhenAbandoned) {
    bool taken = false;
    // Whether this thread's record names this lock as the one it waits for (no other: a
    // wait made inside another's look finds that one's record hidden).
    bool published = false;
    const auto unpublish = [&]() noexcept {
        if (!published) return;
        const GraphHeld graph;
        ownWaitRecord.record->waitingFor = nullptr;
        published = false;
    };
    // The check and the record of this wait are one step under the graph's lock, so
    // that of two threads closing a cycle at once the later one sees it.
    const auto publish = [&] {
        const GraphHeld graph;
        refuseCycle(self);
        graph->own(self).waitingFor = this;
        published = true;
    };
    // While the wait looks for an end (and a signal handler's calls run) the thread
    // waits for nothing.
    const auto hide = [&]() noexcept {
        if (!published) return;
        const GraphHeld graph;
        ownWaitRecord.record->waitingFor = nullptr;
    };
    // Whether the holder is a thread parked for good.
    const auto abandoned = [&]() noexcept {
        if (!WaitGraph::instance().anyParked()) return false;
        const GraphHeld graph;
        const pthread_t holder = owner_.load(std::memory_order_relaxed);
        const WaitRecord* const record = holder != 0 ? graph->find(holder) : nullptr;
        return record != nullptr && record->parked;
    };
    // This thread's place in line: an outer wait's for this lock (a signal handler's
    // call inside it) or its own.
    Waiter* const outer = ownWaiterFor(this);
    Waiter own{this, self, std::chrono::steady_clock::now(), {Waiter::Out}, false, 0, nullptr, innermostWaiter};
    Waiter& place = outer != nullptr ? *outer : own;
    if (outer == nullptr) innermostWaiter = &own;
    const auto leaveOwnLine = [&]() noexcept {
        if (outer != nullptr || innermostWaiter != &own) return;
        innermostWaiter = own.outer;
        leaveLine(own);
    };
    try {
        const BlockingWait waiting;
        std::uint32_t expected = 0;
        taken = word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
        if (!taken) publish();
        while (!taken) {
            const std::uint64_t generation = ForkGeneration::current();
            if (generation_.load(std::memory_order_acquire) != generation) repairAfterFork(generation);
            taken = takeOrStandInLine(place, self);
            if (taken) break;
            sleepInLine(place);
            if (!stopSleeping(place)) continue;  // handed the lock: taken at the loop's top
            if (BlockingWait::interruptible()) {
                hide();
                BlockingWait::checkInterruption();
                publish();
            }
            if (abandoned()) {
                if (!giveUpWhenAbandoned) throw abandonedError();
                unpublish();
                leaveOwnLine();
                return false;
            }
        }
        // A holder that handed the lock on or woke this record did so under the line's
        // lock, which the take above took after it: the record may go.
        if (outer == nullptr) innermostWaiter = own.outer;
        // Taken before the embedding's lock is, so that a thread parked as it takes that
        // lock is seen as the holder.
        take(self);
        unpublish();
    } catch (...) {
        unpublish();
        if (taken) {
            // Taken as the wait gave the thread back to an embedding that ends it.
            depth_ = 1;
            leave();
        } else {
            // A place shared with an outer wait stays: that wait takes it up again.
            leaveOwnLine();
        }
        throw;
    }
    return true;
}

void CallLock::leave() noexcept {
    if (--depth_ != 0) return;
    leaves_.store(leaves_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    owner_.store(0, std::memory_order_relaxed);
    std::uint32_t held = 1;
    if (!word_.compare_exchange_strong(held, 0, std::memory_order_release, std::memory_order_relaxed)) handOn();
}

unsigned CallLock::leaveAll() noexcept {
    const unsigned depth = depth_;
    depth_ = 1;
    leave();
    return depth;
}

void CallLock::enterAgain(unsigned depth) {
    enter();
    depth_ = depth;
}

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
        // The waiters were the parent's threads; the line's lock may have been held by one.
        first_ = nullptr;
        last_ = nullptr;
        lineBusy_.clear(std::memory_order_relaxed);
        word_.store(0, std::memory_order_release);
        generation_.store(generation, std::memory_order_release);
        return;
    }
    // Another thread of the child repairs it (a few stores) or did.
    while (generation_.load(std::memory_order_acquire) == Repairing) sched_yield();
}

}  // namespace Zorun
