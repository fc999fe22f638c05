#pragma once

#include "core/streams/Zorun_StreamWriting.h"

namespace Zorun {

// A writer into a Blob of its own.
class StreamEncoding : public StreamWriting {
public:
    // Hands over every byte written so far and ends the encoder; later writes and a
    // second call throw StreamErrors code 1.
    virtual Blob endEncoding() = 0;
    // Whether endEncoding has succeeded.
    virtual bool isEnded() const = 0;
};

}  // namespace Zorun
