#pragma once

#include <cstdint>

namespace Zorun {

// The kind of a commit.
enum class CommitType : std::uint32_t {
    Mutations = 0,
    Disable,
    Enable,
    Merge,
};

}  // namespace Zorun
