#pragma once

#include "Zorun_StreamBinaryDecoder.h"
#include "Zorun_StreamBinaryEncoder.h"
#include "Zorun_StreamBinarySizer.h"
#include "Zorun_StreamCodecNames.h"
#include "Zorun_StreamCodecOf.h"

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
