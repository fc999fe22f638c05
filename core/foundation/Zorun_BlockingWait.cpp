#include "core/foundation/Zorun_BlockingWait.h"

#include <atomic>

namespace Zorun {

namespace {
std::atomic<BlockingWait::Leave> blockingWaitLeave{nullptr};
std::atomic<BlockingWait::Resume> blockingWaitResume{nullptr};

void* leaveForWait() noexcept {
    const auto leave = blockingWaitLeave.load(std::memory_order_acquire);
    return leave != nullptr ? leave() : nullptr;
}
}  // namespace

void BlockingWait::install(Leave leave, Resume resume) noexcept {
    blockingWaitResume.store(resume, std::memory_order_release);
    blockingWaitLeave.store(leave, std::memory_order_release);
}

BlockingWait::BlockingWait() noexcept : token_(leaveForWait()) {}

BlockingWait::~BlockingWait() noexcept(false) {
    if (token_ != nullptr) blockingWaitResume.load(std::memory_order_acquire)(token_);
}

}  // namespace Zorun
