#include "core/rpc/Zorun_RPCReceiveSpin.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace Zorun {

namespace {
// The smallest budget spent: a halved budget below it becomes none, a doubled one
// starts from it.
constexpr RPCReceiveSpin::Clock::duration LeastBudget = RPCReceiveSpin::MaximumBudget / 8;

// Whether the calling thread may run on more than one processor (true when the set
// cannot be read).
bool mayRunOnSeveralProcessors() noexcept {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return ::sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) > 1;
}
}  // namespace

RPCReceiveSpin::RPCReceiveSpin() noexcept
    : spins_(mayRunOnSeveralProcessors()), budget_(spins_ ? MaximumBudget : Clock::duration::zero()) {}

std::int64_t RPCReceiveSpin::receive(Socket& socket, void* destination, std::uint64_t size) {
    if (!spins_) {
        socket.waitReadable();
        return socket.recv(destination, size);
    }
    const Clock::time_point start = Clock::now();
    if (budget_ > Clock::duration::zero()) {
        const Clock::time_point until = start + budget_;
        do {
            const std::int64_t received = socket.recvNow(destination, size);
            if (received >= 0) {
                learn(Clock::now() - start);
                return received;
            }
            std::this_thread::yield();
        } while (Clock::now() < until);
    }
    socket.waitReadable();
    const std::int64_t received = socket.recv(destination, size);
    learn(Clock::now() - start);
    return received;
}

void RPCReceiveSpin::learn(Clock::duration waited) noexcept {
    if (waited <= MaximumBudget) {
        budget_ = std::clamp(budget_ * 2, LeastBudget, MaximumBudget);
    } else {
        budget_ /= 2;
        if (budget_ < LeastBudget) budget_ = Clock::duration::zero();
    }
}

}  // namespace Zorun
