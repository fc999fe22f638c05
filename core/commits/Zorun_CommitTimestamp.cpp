/*
 * Reads the system clock, so a later call can return a smaller value after the clock is set back.
 */
#include "core/commits/Zorun_CommitTimestamp.h"

#include <chrono>
#include <cstdint>

namespace Zorun {

double commitTimestamp() {
    const std::int64_t nanoseconds =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return static_cast<double>(nanoseconds / 1000000) / 1000.0;
}

}  // namespace Zorun
