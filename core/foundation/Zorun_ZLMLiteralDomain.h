#pragma once

#include <cstdint>

namespace Zorun {

// The kind of a literal of the definition language.
enum class ZLMLiteralDomain : std::uint32_t {
    None = 0,
    Boolean,
    Integer,
    Float,
    Double,
    String,
    UUId,
    EnumerationCase,
};

}  // namespace Zorun
