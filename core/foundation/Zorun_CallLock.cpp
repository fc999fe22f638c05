#include "core/foundation/Zorun_CallLock.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>
#include <thread>
#include <vector>

namespace Zorun {

namespace {

// Sleeps while the word holds the value, at most the interruption interval, so that a
// waiter looks now and then for a signal and for a holder that was parked for good.
void futexWait(const std::atomic<std::uint32_t>& word, std::uint32_t value) noexcept {
    timespec slice{0, static_cast<long>(BlockingWait::InterruptionIntervalMilliseconds) * 1000000L};
    ::syscall(SYS_futex, reinterpret_cast<const std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, &slice, nullptr, 0);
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
    enum : std::uint32_t { Out, InLine, Handed };

    CallLock* const lock;
    const pthread_t thread;
    // Out of the line, in it, or handed the lock (by its holder's leave); the futex word
    // the waiter sleeps on, written under the line's lock.
    std::atomic<std::uint32_t> state{Out};
    // The fork generation of the line it stands in: a line of an earlier process is gone.
    std::uint64_t generation = 0;
    Waiter* next = nullptr;
    // The calling thread's wait that this one is made inside (a signal handler's call
    // during a look for an end), or null.
    Waiter* const outer;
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
        // Handed to a wait of this thread that a signal handler's call interrupts: the
        // wait takes it.
        if (waiting_ || depth_ == 0) {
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
    if (depth_ == 0) {
        takeFromOuterWait(pthread_self());
        return;
    }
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

void CallLock::takeFromOuterWait(pthread_t self) noexcept {
    // That wait takes its place in line again when it is back.
    if (Waiter* const waiter = ownWaiterFor(this)) waiter->state.store(Waiter::Out, std::memory_order_relaxed);
    take(self);
}

bool CallLock::standInLine(Waiter& waiter) noexcept {
    lockLine();
    std::uint32_t word = word_.load(std::memory_order_relaxed);
    for (;;) {
        if (word == 0) {
            if (word_.compare_exchange_weak(word, 1, std::memory_order_acquire, std::memory_order_relaxed)) {
                unlockLine();
                return true;
            }
        } else if (word == 2 || word_.compare_exchange_weak(word, 2, std::memory_order_relaxed)) {
            break;
        }
    }
    waiter.next = nullptr;
    waiter.generation = ForkGeneration::current();
    (last_ != nullptr ? last_->next : first_) = &waiter;
    last_ = &waiter;
    waiter.state.store(Waiter::InLine, std::memory_order_relaxed);
    unlockLine();
    return false;
}

void CallLock::leaveLine(Waiter& waiter) noexcept {
    // The line of an earlier process is gone with it (a fork made inside the wait).
    if (waiter.generation != ForkGeneration::current()) return;
    lockLine();
    const std::uint32_t state = waiter.state.load(std::memory_order_acquire);
    if (state == Waiter::InLine) {
        Waiter** link = &first_;
        Waiter* before = nullptr;
        while (*link != &waiter) {
            before = *link;
            link = &before->next;
        }
        *link = waiter.next;
        if (last_ == &waiter) last_ = before;
        // Nobody in line any more: the holder's leave frees the lock at once.
        std::uint32_t held = 2;
        if (first_ == nullptr) word_.compare_exchange_strong(held, 1, std::memory_order_relaxed);
    }
    waiter.state.store(Waiter::Out, std::memory_order_relaxed);
    unlockLine();
    if (state == Waiter::Handed) handOn();
}

void CallLock::handOn() noexcept {
    lockLine();
    Waiter* const waiter = first_;
    if (waiter == nullptr) {
        owner_.store(0, std::memory_order_relaxed);
        word_.store(0, std::memory_order_release);
        unlockLine();
        return;
    }
    first_ = waiter->next;
    if (first_ == nullptr) {
        last_ = nullptr;
        word_.store(1, std::memory_order_relaxed);
    }
    // Released: the waiter's thread that finds itself the owner finds the depth of 0
    // that this leave left.
    owner_.store(waiter->thread, std::memory_order_release);
    waiter->state.store(Waiter::Handed, std::memory_order_release);
    // Under the line's lock, which the waiter takes once before its record goes.
    futexWake(waiter->state, 1);
    unlockLine();
}

bool CallLock::enterContended(pthread_t self, bool giveUpWhenAbandoned) {
    bool taken = false;
    // Whether this thread's record names this lock as the one it waits for, and what it
    // named before (an outer wait's lock).
    bool published = false;
    const CallLock* publishedBefore = nullptr;
    const auto unpublish = [&]() noexcept {
        if (!published) return;
        const GraphHeld graph;
        ownWaitRecord.record->waitingFor = publishedBefore;
        published = false;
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
    Waiter own{this, self, {Waiter::Out}, 0, nullptr, innermostWaiter};
    Waiter& place = outer != nullptr ? *outer : own;
    if (outer == nullptr) innermostWaiter = &own;
    // Whether the lock came to this wait from a holder's leave.
    bool handed = false;
    const auto leaveOwnLine = [&]() noexcept {
        if (outer != nullptr || innermostWaiter != &own) return;
        innermostWaiter = own.outer;
        leaveLine(own);
    };
    try {
        const BlockingWait waiting;
        std::uint32_t expected = 0;
        taken = word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
        if (!taken) {
            // The check and the record of this wait are one step under the graph's lock,
            // so that of two threads closing a cycle at once the later one sees it.
            const GraphHeld graph;
            refuseCycle(self);
            WaitRecord& record = graph->own(self);
            publishedBefore = record.waitingFor;
            record.waitingFor = this;
            published = true;
        }
        while (!taken) {
            // A place in the line of an earlier process (a fork made inside the wait) is
            // gone with it.
            const std::uint32_t state = place.generation == ForkGeneration::current()
                                            ? place.state.load(std::memory_order_acquire)
                                            : std::uint32_t{Waiter::Out};
            if (state == Waiter::Handed) {
                taken = handed = true;
                break;
            }
            if (state == Waiter::Out) {
                taken = standInLine(place);
                continue;
            }
            futexWait(place.state, Waiter::InLine);
            if (BlockingWait::interruptible()) BlockingWait::checkInterruption();
            const std::uint64_t generation = ForkGeneration::current();
            if (generation_.load(std::memory_order_relaxed) != generation) repairAfterFork(generation);
            if (place.state.load(std::memory_order_acquire) != Waiter::Handed && abandoned()) {
                if (!giveUpWhenAbandoned) throw abandonedError();
                unpublish();
                leaveOwnLine();
                return false;
            }
        }
        if (outer != nullptr) {
            // The outer wait takes its place in line again when it is back.
            outer->state.store(Waiter::Out, std::memory_order_relaxed);
        } else {
            innermostWaiter = own.outer;
            if (handed) {
                // The holder that handed the lock on is done with this record (it wakes
                // it under the line's lock).
                lockLine();
                unlockLine();
            }
        }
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
