#pragma once

#include "Zorun_StreamTokenBinaryDecoder.h"
#include "Zorun_StreamTokenBinaryEncoder.h"
#include "Zorun_StreamTokenBinarySizer.h"
#include "Zorun_StreamCodecNames.h"
#include "Zorun_StreamCodecOf.h"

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
