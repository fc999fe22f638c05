#pragma once

#include "core/foundation/Zorun_Socket.h"

#include <chrono>
#include <cstdint>

namespace Zorun {

// The wait of one end of a connection for the first bytes of the peer's next message.
// A thread asleep in the socket costs, when the bytes come, a wake-up that most often
// crosses to another processor; so before it sleeps, the wait tries to receive without
// blocking, giving the processor up between tries, for a short budget. The budget
// follows the recent waits: it doubles (up to MaximumBudget) after each wait that ended
// within MaximumBudget and halves after each longer one, down to none, so an end whose
// peer answers late or stays idle soon goes straight to sleep again. A thread allowed
// on one processor only, where the peer cannot run while it tries, never spins. Used by
// one thread.
class RPCReceiveSpin {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration MaximumBudget = std::chrono::microseconds(50);

    // The budget starts at its maximum, or at none when the calling thread may run on
    // one processor only.
    RPCReceiveSpin() noexcept;

    // Receives up to size bytes as Socket::recv does (after Socket::waitReadable when
    // the budget ran out): the count, 0 once the peer has closed; the socket's errors
    // pass through.
    std::int64_t receive(Socket& socket, void* destination, std::uint64_t size);

    // How long the next wait tries before it sleeps.
    Clock::duration budget() const noexcept { return budget_; }

private:
    void learn(Clock::duration waited) noexcept;

    const bool spins_;
    Clock::duration budget_;
};

}  // namespace Zorun
