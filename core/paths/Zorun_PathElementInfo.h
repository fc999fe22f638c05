#pragma once

#include <cstdint>
#include <memory>

namespace Zorun {

class Path;

// A path split at its last Element step: the path of the set, the path inside the
// element, and the index of the element in the set's ascending order.
struct PathElementInfo {
    std::shared_ptr<Path> setPath;
    std::shared_ptr<Path> elementPath;
    std::uint64_t index = 0;
};

}  // namespace Zorun
