#pragma once

#include <cstdint>

namespace Zorun {

// The direction of a synchronisation of two commit databases.
enum class CommitSynchronizerMode : std::uint32_t {
    Fetch = 0,
    Push,
    Sync,
};

}  // namespace Zorun
