#pragma once

#include <cstdint>

namespace Zorun {

// The SQLite transaction mode.
enum class TransactionMode : std::uint32_t {
    Deferred = 0,
    Immediate,
    Exclusive,
};

}  // namespace Zorun
