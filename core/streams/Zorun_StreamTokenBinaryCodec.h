#pragma once

#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamCodecOf.h"
#include "core/streams/Zorun_StreamTokenBinaryDecoder.h"
#include "core/streams/Zorun_StreamTokenBinaryEncoder.h"
#include "core/streams/Zorun_StreamTokenBinarySizer.h"

#include <memory>

namespace Zorun {

// The factory of the "StreamTokenBinary" streams.
class StreamTokenBinaryCodec final
    : public StreamCodecOf<StreamCodecNames::TokenBinary, StreamTokenBinaryEncoder, StreamTokenBinaryDecoder, StreamTokenBinarySizer> {
public:
    // The one process-wide codec, made on the first call.
    static std::shared_ptr<StreamTokenBinaryCodec> instance();
};

}  // namespace Zorun
