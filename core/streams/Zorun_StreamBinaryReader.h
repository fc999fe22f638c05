#pragma once

#include "core/streams/Zorun_StreamSourceReading.h"

#include <memory>

namespace Zorun {

// Reads the "StreamBinary" format from a byte source: one source read per value
// and per array element. Strings and Blobs are read in pieces of
// at most payloadPiece bytes. The source's errors pass through.
class StreamBinaryReader final : public StreamSourceReading<StreamBinaryReader> {
public:
    // A reader consuming the source, which it keeps alive.
    static std::shared_ptr<StreamBinaryReader> make(std::shared_ptr<StreamRawReading> source);

    // swap reverses every number (set exactly on a big-endian host by make).
    StreamBinaryReader(std::shared_ptr<StreamRawReading> source, bool swap);

private:
    friend class StreamSourceReading<StreamBinaryReader>;
    static constexpr bool rawFormat = false;
};

}  // namespace Zorun
