#pragma once

#include "core/streams/Zorun_StreamBlobDecoding.h"

#include <memory>
#include <string>

namespace Zorun {

// Reads the "StreamBinary" format from a Blob in place. A read past the end throws
// StreamErrors code 2 naming the failing operation; setOffset refuses offsets at
// or past the end.
class StreamBinaryDecoder final : public StreamBlobDecoding<StreamBinaryDecoder> {
public:
    // A decoder of the very Blob given, from offset 0; the caller keeps the Blob
    // alive and unchanged while the decoder is used.
    static std::shared_ptr<StreamBinaryDecoder> make(const Blob& blob);
    static std::shared_ptr<StreamBinaryDecoder> make(Blob&&) = delete;

    // swap reverses every number (set exactly on a big-endian host by make).
    StreamBinaryDecoder(const Blob& blob, bool swap);

private:
    friend class StreamBlobDecoding<StreamBinaryDecoder>;
    static constexpr bool rawFormat = false;
    static const std::string& component() noexcept;
};

}  // namespace Zorun
