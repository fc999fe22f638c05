#pragma once

#include "core/streams/Zorun_StreamBlobEncoding.h"

#include <memory>
#include <string>

namespace Zorun {

// Writes the "StreamBinary" format into a Blob of its own, numbers in little-endian
// order on every host. After endEncoding every write throws StreamErrors code 1.
class StreamBinaryEncoder final : public StreamBlobEncoding<StreamBinaryEncoder> {
public:
    // An encoder with an empty Blob, not ended.
    static std::shared_ptr<StreamBinaryEncoder> make();

    // swap reverses every number (set exactly on a big-endian host by make).
    explicit StreamBinaryEncoder(bool swap) noexcept;

private:
    friend class StreamBlobEncoding<StreamBinaryEncoder>;
    static constexpr bool rawFormat = false;
    static const std::string& component() noexcept;
};

}  // namespace Zorun
