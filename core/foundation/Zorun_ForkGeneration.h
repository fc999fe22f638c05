#pragma once

#include <atomic>
#include <cstdint>

// How many forks stand between the calling process and the first one that loaded the
// library: each fork's child counts one more (a handler installed with pthread_atfork
// as the library loads). An object that holds something a forked child must not use (a
// connection's socket, an SQLite connection, a server's threads) notes the generation
// it was made in and, in a later one, refuses its calls as closed and lets go of only
// its memory and descriptors.
namespace Zorun::ForkGeneration {

namespace detail {
extern std::atomic<std::uint64_t> current;
}

// The calling process's generation; 0 in the process that loaded the library.
inline std::uint64_t current() noexcept { return detail::current.load(std::memory_order_relaxed); }

// Whether an object made in the generation was made in an earlier process (before a
// fork whose child this is).
inline bool inherited(std::uint64_t generation) noexcept { return generation != current(); }

}  // namespace Zorun::ForkGeneration
