#pragma once

#include "core/streams/Zorun_StreamCodecInstancing.h"

#include <memory>
#include <string>

namespace Zorun {

// The registry of the stream codecs by name: "StreamRaw", "StreamBinary" and
// "StreamTokenBinary", compared byte for byte.
class Codec {
public:
    Codec() = delete;

    // The process-wide codec of that name, or an empty pointer.
    static std::shared_ptr<StreamCodecInstancing> query(const std::string& name);
    // As query; throws CodecErrors code 0 for a name that is not registered.
    static std::shared_ptr<StreamCodecInstancing> check(const std::string& name);
};

}  // namespace Zorun
