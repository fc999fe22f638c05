#pragma once

namespace Zorun {

// The current time as seconds since the Unix epoch, truncated to whole milliseconds:
// the clock's nanoseconds divided by 1000000 in integers, then by 1000.0.
double commitTimestamp();

}  // namespace Zorun
