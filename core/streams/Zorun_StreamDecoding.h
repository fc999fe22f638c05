#pragma once

#include "core/streams/Zorun_StreamReading.h"

namespace Zorun {

// A reader over a Blob that it reads in place: whoever creates the decoder keeps the
// Blob alive and unchanged while it is used.
class StreamDecoding : public StreamReading {
public:
    // The Blob being read (the very one given, not a copy).
    virtual const Blob& blob() const = 0;
    // Whether the offset is below the Blob's size.
    virtual bool hasMore() const = 0;
    // The bytes consumed from the start.
    virtual std::uint64_t offset() const = 0;
    // Moves the position; each codec says which offsets it refuses.
    virtual void setOffset(std::uint64_t offset) = 0;
    // Back to offset 0.
    virtual void rewind() = 0;
};

}  // namespace Zorun
