#pragma once

#include "core/streams/Zorun_StreamBinaryWriter.h"
#include "core/streams/Zorun_StreamTokenWriting.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <memory>

namespace Zorun {

// Writes the "StreamTokenBinary" format into a byte sink, through a binary writer.
// The sink's errors pass through; what the sink took before a failure stays.
class StreamTokenBinaryWriter final
    : public StreamTokenWriting<StreamTokenBinaryWriter, StreamWriting, StreamBinaryWriter> {
public:
    // A writer appending to the sink, which it keeps alive.
    static std::shared_ptr<StreamTokenBinaryWriter> make(std::shared_ptr<StreamRawWriting> sink);

    explicit StreamTokenBinaryWriter(std::shared_ptr<StreamBinaryWriter> inner) noexcept;

private:
    friend class StreamTokenWriting<StreamTokenBinaryWriter, StreamWriting, StreamBinaryWriter>;
    void open(const char*) const noexcept {}
};

}  // namespace Zorun
