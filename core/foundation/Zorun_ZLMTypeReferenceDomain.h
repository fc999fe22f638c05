#pragma once

#include <cstdint>

namespace Zorun {

// What a type reference of the definition language names.
enum class ZLMTypeReferenceDomain : std::uint32_t {
    Any = 0,
    Primitive,
    Concept,
    Club,
    AnyConcept,
    Enumeration,
    Structure,
};

}  // namespace Zorun
