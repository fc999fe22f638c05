#pragma once

#include <atomic>
#include <cstdint>

// How many forks stand between the calling process and the first one that loaded the
// library: each fork's child counts one more (a handler installed with pthread_atfork
// as the library loads). An object that holds something a forked child must not use (a
// connection's socket, an SQLite connection, a server's threads) notes the generation
// it was made in and, in a later one, refuses its calls as closed and lets go of only
// its memory and descriptors.
//
// The same handler holds, across every fork, what the library's threads may hold and a
// child must find whole and free (the mutexes of SQLite and of the library's own): each
// hold runs in the forking thread just before the fork, and its release after it, in
// the parent and in the child (where the generation is counted first). Forks of
// several threads at once take turns.
namespace Zorun::ForkGeneration {

namespace detail {
extern std::atomic<std::uint64_t> current;
}

// The calling process's generation; 0 in the process that loaded the library.
inline std::uint64_t current() noexcept { return detail::current.load(std::memory_order_relaxed); }

// Whether an object made in the generation was made in an earlier process (before a
// fork whose child this is).
inline bool inherited(std::uint64_t generation) noexcept { return generation != current(); }

// The order of the holds, the lowest rank first (the releases run in the reverse
// order): SQLite's mutexes and its files' lock calls, then the library's own mutexes
// (ForkHold), which no thread holds while it calls SQLite.
enum class HoldRank { SQLite = 10, OwnMutexes = 20 };

// Adds a hold to every later fork. Call it once for each rank, as the library loads.
void holdAcrossForks(HoldRank rank, void (*hold)() noexcept, void (*release)() noexcept) noexcept;

}  // namespace Zorun::ForkGeneration
