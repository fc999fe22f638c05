#pragma once

#include "core/streams/Zorun_StreamBlobEncoding.h"

#include <memory>
#include <string>

namespace Zorun {

// Writes the "StreamRaw" format into a Blob of its own, numbers in the host's byte
// order, arrays as one block of memory. After endEncoding every write throws
// StreamErrors code 1.
class StreamRawEncoder final : public StreamBlobEncoding<StreamRawEncoder> {
public:
    // An encoder with an empty Blob, not ended.
    static std::shared_ptr<StreamRawEncoder> make();

    StreamRawEncoder() noexcept;

private:
    friend class StreamBlobEncoding<StreamRawEncoder>;
    static constexpr bool rawFormat = true;
    static const std::string& component() noexcept;
};

}  // namespace Zorun
