#pragma once

namespace Zorun {

// Marks, for its lifetime, a wait of the calling thread on something outside the
// process (a peer's reply, a connection's lock held by a thread that waits for one)
// during which the thread touches nothing shared with other threads. An embedding whose
// threads hold a lock of their own while they run (an interpreter's global lock)
// installs hooks that give that lock up at the start of such a wait and take it back at
// its end; with no hooks installed a wait is just a wait. Waits may nest: the hooks
// give the lock up only where the thread holds it.
class BlockingWait {
public:
    // Called as a wait begins; returns what resume needs to take the lock back (null
    // when the thread did not hold it).
    using Leave = void* (*)() noexcept;
    // Not noexcept: an embedding may end the thread while it takes its lock back
    // (an interpreter that is finalising does), which unwinds it.
    using Resume = void (*)(void* token);

    // Sets the hooks of the process, once, before any wait.
    static void install(Leave leave, Resume resume) noexcept;

    BlockingWait() noexcept;
    ~BlockingWait() noexcept(false);
    BlockingWait(const BlockingWait&) = delete;
    BlockingWait& operator=(const BlockingWait&) = delete;

private:
    void* const token_;
};

}  // namespace Zorun
