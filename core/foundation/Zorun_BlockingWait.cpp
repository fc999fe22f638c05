#include "core/foundation/Zorun_BlockingWait.h"

#include <atomic>

namespace Zorun {

namespace {
std::atomic<BlockingWait::Leave> blockingWaitLeave{nullptr};
std::atomic<BlockingWait::Resume> blockingWaitResume{nullptr};
std::atomic<BlockingWait::Interrupted> blockingWaitInterrupted{nullptr};

// The token of the calling thread's outermost wait that gave its lock up (null when
// none did): nested waits find their thread's lock given up already.
thread_local void* releasedToken = nullptr;

void* leaveForWait() noexcept {
    const auto leave = blockingWaitLeave.load(std::memory_order_acquire);
    return leave != nullptr ? leave() : nullptr;
}
}  // namespace

void BlockingWait::install(Leave leave, Resume resume, Interrupted interrupted) noexcept {
    blockingWaitInterrupted.store(interrupted, std::memory_order_release);
    blockingWaitResume.store(resume, std::memory_order_release);
    blockingWaitLeave.store(leave, std::memory_order_release);
}

bool BlockingWait::interruptible() noexcept {
    return releasedToken != nullptr && blockingWaitInterrupted.load(std::memory_order_acquire) != nullptr;
}

void BlockingWait::checkInterruption() {
    const auto interrupted = blockingWaitInterrupted.load(std::memory_order_acquire);
    if (releasedToken != nullptr && interrupted != nullptr && interrupted(releasedToken)) {
        throw WaitInterrupted{};
    }
}

BlockingWait::BlockingWait() noexcept : token_(leaveForWait()), outer_(releasedToken) {
    if (token_ != nullptr) releasedToken = token_;
}

BlockingWait::~BlockingWait() noexcept(false) {
    if (token_ == nullptr) return;
    releasedToken = outer_;
    blockingWaitResume.load(std::memory_order_acquire)(token_);
}

}  // namespace Zorun
