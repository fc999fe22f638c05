#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace Zorun {

// What a remote driver's requests cost, as the walks of the commit-database facades over
// it measured them (see CommitDatabase::remoteWalkRecord): kept with the connection, so
// that a walk on a new facade prices its two ways by what the walks before it found.
// Read and written under the driver's call lock.
struct CommitWalkCosts {
    // The records asked for alone, their bytes and the quickest one's time.
    std::size_t records = 0;
    std::uint64_t recordBytes = 0;
    std::chrono::nanoseconds quickestRecord{};
    // The last request of the stored ids: its time and their count.
    std::chrono::nanoseconds ids{};
    std::size_t idsCount = 0;
    // What a record cost beyond a round trip in the last run measured, in nanoseconds
    // (0: none yet).
    double runRecord = 0;
};

}  // namespace Zorun
