#pragma once

#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamBinarySizer.h"
#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamCodecOf.h"

#include <memory>

namespace Zorun {

// The factory of the "StreamBinary" streams.
class StreamBinaryCodec final
    : public StreamCodecOf<StreamCodecNames::Binary, StreamBinaryEncoder, StreamBinaryDecoder, StreamBinarySizer> {
public:
    // The one process-wide codec, made on the first call.
    static std::shared_ptr<StreamBinaryCodec> instance();
};

}  // namespace Zorun
