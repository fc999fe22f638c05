#pragma once

#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamSizing.h"

#include <memory>
#include <string>

namespace Zorun {

// A factory of the streams of one format. Each codec has one process-wide instance.
class StreamCodecInstancing {
public:
    virtual ~StreamCodecInstancing() = default;

    // "StreamBinary", "StreamRaw" or "StreamTokenBinary".
    virtual std::string name() const = 0;
    // A new encoder with an empty Blob.
    virtual std::shared_ptr<StreamEncoding> createEncoder() const = 0;
    // A new decoder reading the given Blob in place, from offset 0.
    virtual std::shared_ptr<StreamDecoding> createDecoder(const Blob& blob) const = 0;
    virtual std::shared_ptr<StreamSizing> createSizer() const = 0;
};

}  // namespace Zorun
