#include "core/streams/Zorun_StreamRawDecoder.h"

namespace Zorun {

namespace {
const std::string StreamRawDecoderComponent = "Zorun.StreamRawDecoder";
}

std::shared_ptr<StreamRawDecoder> StreamRawDecoder::make(const Blob& blob) {
    return std::make_shared<StreamRawDecoder>(blob);
}

StreamRawDecoder::StreamRawDecoder(const Blob& blob) : StreamBlobDecoding(blob, false) {}

const std::string& StreamRawDecoder::component() noexcept { return StreamRawDecoderComponent; }

}  // namespace Zorun
