#include "core/foundation/Zorun_ForkHold.h"

#include "core/foundation/Zorun_ForkGeneration.h"

namespace Zorun {

// Every ForkHold of the process, and the fork steps that take and let go of them.
struct ForkHolds {
    std::mutex mutex;
    ForkHold* first = nullptr;

    static ForkHolds& all() noexcept {
        // Never destroyed: the ForkHold of a static object may go after it otherwise.
        static ForkHolds* const holds = new ForkHolds;
        return *holds;
    }

    static void holdEvery() noexcept {
        ForkHolds& holds = all();
        holds.mutex.lock();
        for (ForkHold* hold = holds.first; hold != nullptr; hold = hold->next_) hold->mutex_.lock();
    }

    static void releaseEvery() noexcept {
        ForkHolds& holds = all();
        for (ForkHold* hold = holds.first; hold != nullptr; hold = hold->next_) hold->mutex_.unlock();
        holds.mutex.unlock();
    }
};

namespace {
const bool forkHoldsInstalled = [] {
    ForkGeneration::holdAcrossForks(ForkGeneration::HoldRank::OwnMutexes, &ForkHolds::holdEvery,
                                    &ForkHolds::releaseEvery);
    return true;
}();
}  // namespace

ForkHold::ForkHold(std::mutex& mutex) noexcept : mutex_(mutex) {
    ForkHolds& holds = ForkHolds::all();
    const std::lock_guard lock(holds.mutex);
    next_ = holds.first;
    if (next_ != nullptr) next_->previous_ = this;
    holds.first = this;
}

ForkHold::~ForkHold() {
    ForkHolds& holds = ForkHolds::all();
    const std::lock_guard lock(holds.mutex);
    if (previous_ != nullptr) {
        previous_->next_ = next_;
    } else {
        holds.first = next_;
    }
    if (next_ != nullptr) next_->previous_ = previous_;
}

}  // namespace Zorun
