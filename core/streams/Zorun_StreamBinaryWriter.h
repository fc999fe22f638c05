#pragma once

#include "core/streams/Zorun_StreamSinkWriting.h"

#include <memory>

namespace Zorun {

// Writes the "StreamBinary" format into a byte sink: one sink write per value and
// per array element, the length and the bytes of a string or Blob in two.
// The sink's errors pass through.
class StreamBinaryWriter final : public StreamSinkWriting<StreamBinaryWriter> {
public:
    // A writer appending to the sink, which it keeps alive.
    static std::shared_ptr<StreamBinaryWriter> make(std::shared_ptr<StreamRawWriting> sink);

    // swap reverses every number (set exactly on a big-endian host by make).
    StreamBinaryWriter(std::shared_ptr<StreamRawWriting> sink, bool swap);

private:
    friend class StreamSinkWriting<StreamBinaryWriter>;
    static constexpr bool rawFormat = false;
};

}  // namespace Zorun
