#pragma once

namespace Zorun {

// Thrown by a blocking wait that the embedding asked to end (its interruption hook
// returned true: a signal handler raised, say). Not a std::exception, so that no
// handler of the core takes it for one of its own errors; the embedding translates it.
struct WaitInterrupted {};

// Marks, for its lifetime, a wait of the calling thread on something outside the
// process (a peer's reply, a connection's lock held by a thread that waits for one)
// during which the thread touches nothing shared with other threads. An embedding whose
// threads hold a lock of their own while they run (an interpreter's global lock)
// installs hooks that give that lock up at the start of such a wait and take it back at
// its end; with no hooks installed a wait is just a wait. Waits may nest: the hooks
// give the lock up only where the thread holds it, and a wait that ends gives the wait
// around it back its interruption checks.
class BlockingWait {
public:
    // Called as a wait begins; returns what resume needs to take the lock back (null
    // when the thread did not hold it).
    using Leave = void* (*)() noexcept;
    // Not noexcept: an embedding may end the thread while it takes its lock back
    // (an interpreter that is finalising does), which unwinds it.
    using Resume = void (*)(void* token);
    // Asked during a wait of a thread that gave its lock up, with that wait's token:
    // true when the wait must end (the embedding keeps the reason for its caller).
    using Interrupted = bool (*)(void* token);

    // Sets the hooks of the process, once, before any wait.
    static void install(Leave leave, Resume resume, Interrupted interrupted = nullptr) noexcept;

    // Whether the calling thread waits here having given its lock up, so that its waits
    // on a peer are to ask checkInterruption now and then (at least every
    // InterruptionInterval).
    static bool interruptible() noexcept;
    // Asks the interruption hook for the calling thread's wait; throws WaitInterrupted
    // when it says to end the wait. Does nothing outside an interruptible wait.
    static void checkInterruption();
    // The longest time an interruptible wait on a peer goes without asking.
    static constexpr int InterruptionIntervalMilliseconds = 100;

    BlockingWait() noexcept;
    ~BlockingWait() noexcept(false);
    BlockingWait(const BlockingWait&) = delete;
    BlockingWait& operator=(const BlockingWait&) = delete;

private:
    void* const token_;
    // The token of the wait this one is nested in (a signal handler's own wait inside
    // an outer one), put back as this one ends.
    void* const outer_;
};

}  // namespace Zorun
