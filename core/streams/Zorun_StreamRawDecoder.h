#pragma once

#include "core/streams/Zorun_StreamBlobDecoding.h"

#include <memory>
#include <string>

namespace Zorun {

// Reads the "StreamRaw" format from a Blob in place, numbers in the host's byte
// order. Every read past the end throws StreamErrors code 2 naming "_checkEOS";
// any offset may be set.
class StreamRawDecoder final : public StreamBlobDecoding<StreamRawDecoder> {
public:
    // A decoder of the very Blob given, from offset 0; the caller keeps the Blob
    // alive and unchanged while the decoder is used.
    static std::shared_ptr<StreamRawDecoder> make(const Blob& blob);
    static std::shared_ptr<StreamRawDecoder> make(Blob&&) = delete;

    explicit StreamRawDecoder(const Blob& blob);

private:
    friend class StreamBlobDecoding<StreamRawDecoder>;
    static constexpr bool rawFormat = true;
    static const std::string& component() noexcept;
};

}  // namespace Zorun
