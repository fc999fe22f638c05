#pragma once

#include <cstdint>
#include <vector>

namespace Zorun {

// The byte vector of the system: blob values, what encoders build and decoders read.
using Blob = std::vector<std::uint8_t>;

}  // namespace Zorun
