#include "core/foundation/Zorun_ForkGeneration.h"

#include <pthread.h>

#include <array>
#include <mutex>

namespace Zorun::ForkGeneration {

namespace detail {
std::atomic<std::uint64_t> current{0};
}

namespace {

struct ForkHoldStep {
    HoldRank rank;
    void (*hold)() noexcept;
    void (*release)() noexcept;
};

// Constant-initialised, so that registrations from other files' static initialisation
// find them ready. The mutex is held from the prepare handler to the end of the fork.
struct ForkHoldSteps {
    std::mutex turn;
    std::array<ForkHoldStep, 4> steps{};
    std::size_t count = 0;
};
constinit ForkHoldSteps forkHoldSteps;

void holdBeforeFork() noexcept {
    forkHoldSteps.turn.lock();
    for (std::size_t i = 0; i < forkHoldSteps.count; ++i) forkHoldSteps.steps[i].hold();
}

void releaseAfterFork() noexcept {
    for (std::size_t i = forkHoldSteps.count; i-- > 0;) forkHoldSteps.steps[i].release();
    forkHoldSteps.turn.unlock();
}

// Runs in the child alone, right after the fork.
void countChild() noexcept {
    detail::current.fetch_add(1, std::memory_order_relaxed);
    releaseAfterFork();
}

const bool installed = [] {
    pthread_atfork(&holdBeforeFork, &releaseAfterFork, &countChild);
    return true;
}();

}  // namespace

void holdAcrossForks(HoldRank rank, void (*hold)() noexcept, void (*release)() noexcept) noexcept {
    const std::lock_guard lock(forkHoldSteps.turn);
    std::size_t at = forkHoldSteps.count;
    if (at == forkHoldSteps.steps.size()) return;
    for (; at > 0 && forkHoldSteps.steps[at - 1].rank > rank; --at) {
        forkHoldSteps.steps[at] = forkHoldSteps.steps[at - 1];
    }
    forkHoldSteps.steps[at] = ForkHoldStep{rank, hold, release};
    ++forkHoldSteps.count;
}

}  // namespace Zorun::ForkGeneration
