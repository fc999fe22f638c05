#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace Zorun {

// What a remote driver's requests cost, as the walks of the commit-database facades over
// it measured them (see CommitDatabase::remoteWalkRecord): kept with the connection, so
// that a walk on a new facade has a first guess at its two ways' prices; a walk prices
// its round trips by its own as soon as it has one. Read and written under the driver's
// call lock.
struct CommitWalkCosts {
    // The records asked for alone and their bytes; the round trip of the last walk that
    // asked for some (the median of its latest).
    std::size_t records = 0;
    std::uint64_t recordBytes = 0;
    std::chrono::nanoseconds roundTrip{};
    // The last request of the stored ids: what it took beyond its walk's quickest record
    // asked for alone (the cost of their bytes), and their count.
    std::chrono::nanoseconds idsBeyondRoundTrip{};
    std::size_t idsCount = 0;
    // What a record cost beyond a round trip in the last run measured, in nanoseconds
    // (0: none yet).
    double runRecord = 0;
};

}  // namespace Zorun
