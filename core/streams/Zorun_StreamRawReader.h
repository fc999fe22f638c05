#pragma once

#include "core/streams/Zorun_StreamSourceReading.h"

#include <memory>

namespace Zorun {

// Reads the "StreamRaw" format from a byte source: one source read per value, and
// one per array. Strings and Blobs are read in pieces of
// at most payloadPiece bytes. The source's errors pass through.
class StreamRawReader final : public StreamSourceReading<StreamRawReader> {
public:
    // A reader consuming the source, which it keeps alive.
    static std::shared_ptr<StreamRawReader> make(std::shared_ptr<StreamRawReading> source);

    explicit StreamRawReader(std::shared_ptr<StreamRawReading> source);

private:
    friend class StreamSourceReading<StreamRawReader>;
    static constexpr bool rawFormat = true;
};

}  // namespace Zorun
