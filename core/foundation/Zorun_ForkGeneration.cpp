#include "core/foundation/Zorun_ForkGeneration.h"

#include <pthread.h>

namespace Zorun::ForkGeneration {

namespace detail {
std::atomic<std::uint64_t> current{0};
}

namespace {

// Runs in the child alone, right after the fork.
void countChild() noexcept { detail::current.fetch_add(1, std::memory_order_relaxed); }

const bool installed = [] {
    pthread_atfork(nullptr, nullptr, &countChild);
    return true;
}();

}  // namespace

}  // namespace Zorun::ForkGeneration
