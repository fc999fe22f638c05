#pragma once

#include "Zorun_StreamRawDecoder.h"
#include "Zorun_StreamRawEncoder.h"
#include "Zorun_StreamRawSizer.h"
#include "Zorun_StreamCodecNames.h"
#include "Zorun_StreamCodecOf.h"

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
