#pragma once

#include "core/streams/Zorun_StreamSinkWriting.h"

#include <memory>

namespace Zorun {

// Writes the "StreamRaw" format into a byte sink: one sink write per value, and
// one per array.
// The sink's errors pass through.
class StreamRawWriter final : public StreamSinkWriting<StreamRawWriter> {
public:
    // A writer appending to the sink, which it keeps alive.
    static std::shared_ptr<StreamRawWriter> make(std::shared_ptr<StreamRawWriting> sink);

    explicit StreamRawWriter(std::shared_ptr<StreamRawWriting> sink);

private:
    friend class StreamSinkWriting<StreamRawWriter>;
    static constexpr bool rawFormat = true;
};

}  // namespace Zorun
