#pragma once

#include <memory>

namespace Zorun {

class Path;
class Value;

// A path split at its last Entry step that goes into the key: the path of the map, the
// path inside the key, and the key held by the Entry step (the step's own value).
struct PathEntryKeyInfo {
    std::shared_ptr<Path> mapPath;
    std::shared_ptr<Path> keyPath;
    std::shared_ptr<Value> key;
};

}  // namespace Zorun
