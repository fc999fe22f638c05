#include "core/foundation/Zorun_CallLock.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_GeneralErrors.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <thread>
#include <vector>

namespace Zorun {

namespace {

// Sleeps while the word holds the value, at most the interruption interval, so that a
// waiter looks now and then for a signal and for a holder that was parked for good.
void futexWait(std::atomic<std::uint32_t>& word, std::uint32_t value) noexcept {
    timespec slice{0, static_cast<long>(BlockingWait::InterruptionIntervalMilliseconds) * 1000000L};
    ::syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, &slice, nullptr, 0);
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

bool CallLock::enterAtOnce(pthread_t self) {
    const std::uint64_t generation = ForkGeneration::current();
    if (generation_.load(std::memory_order_acquire) == generation) [[likely]] {
        if (owner_.load(std::memory_order_relaxed) == self) {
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
    if (owner_.load(std::memory_order_relaxed) == self) {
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

bool CallLock::enterContended(pthread_t self, bool giveUpWhenAbandoned) {
    bool taken = false;
    // Whether this thread's record names this lock as the one it waits for.
    bool published = false;
    const auto unpublish = [&]() noexcept {
        if (!published) return;
        const GraphHeld graph;
        ownWaitRecord.record->waitingFor = nullptr;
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
    try {
        const BlockingWait waiting;
        std::uint32_t expected = 0;
        taken = word_.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
        if (!taken) {
            // The check and the record of this wait are one step under the graph's lock,
            // so that of two threads closing a cycle at once the later one sees it.
            const GraphHeld graph;
            refuseCycle(self);
            graph->own(self).waitingFor = this;
            published = true;
        }
        while (!taken) {
            taken = word_.exchange(2, std::memory_order_acquire) == 0;
            if (taken) break;
            futexWait(word_, 2);
            if (BlockingWait::interruptible()) BlockingWait::checkInterruption();
            const std::uint64_t generation = ForkGeneration::current();
            if (generation_.load(std::memory_order_relaxed) != generation) repairAfterFork(generation);
            if (abandoned()) {
                if (!giveUpWhenAbandoned) throw abandonedError();
                unpublish();
                return false;
            }
        }
        unpublish();
    } catch (...) {
        unpublish();
        // Taken as the wait gave the thread back to an embedding that ends it.
        if (taken && word_.exchange(0, std::memory_order_release) == 2) wakeOne();
        throw;
    }
    take(self);
    return true;
}

void CallLock::leave() noexcept {
    if (--depth_ != 0) return;
    owner_.store(0, std::memory_order_relaxed);
    if (word_.exchange(0, std::memory_order_release) == 2) wakeOne();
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
