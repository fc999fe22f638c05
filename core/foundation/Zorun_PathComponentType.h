#pragma once

#include <cstdint>

namespace Zorun {

// The kind of one step of a value path.
enum class PathComponentType : std::uint32_t {
    Unwrap = 0,
    Index,
    Key,
    Position,
    Field,
    Entry,
    Element,
};

}  // namespace Zorun
