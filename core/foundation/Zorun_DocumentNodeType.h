#pragma once

#include <cstdint>

namespace Zorun {

// The kind of a node of the document tree.
enum class DocumentNodeType : std::uint32_t {
    Primitive = 0,
    Vec,
    Mat,
    Tuple,
    Optional,
    Vector,
    Set,
    Map,
    MapEntry,
    XArray,
    Any,
    Variant,
    Enumeration,
    Structure,
    Key,
};

}  // namespace Zorun
