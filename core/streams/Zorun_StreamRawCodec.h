#pragma once

#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamCodecOf.h"
#include "core/streams/Zorun_StreamRawDecoder.h"
#include "core/streams/Zorun_StreamRawEncoder.h"
#include "core/streams/Zorun_StreamRawSizer.h"

#include <memory>

namespace Zorun {

// The factory of the "StreamRaw" streams.
class StreamRawCodec final
    : public StreamCodecOf<StreamCodecNames::Raw, StreamRawEncoder, StreamRawDecoder, StreamRawSizer> {
public:
    // The one process-wide codec, made on the first call.
    static std::shared_ptr<StreamRawCodec> instance();
};

}  // namespace Zorun
