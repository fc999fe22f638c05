#include "core/streams/Zorun_StreamRawEncoder.h"

namespace Zorun {

namespace {
const std::string StreamRawEncoderComponent = "Zorun.StreamRawEncoder";
}

std::shared_ptr<StreamRawEncoder> StreamRawEncoder::make() { return std::make_shared<StreamRawEncoder>(); }

StreamRawEncoder::StreamRawEncoder() noexcept : StreamBlobEncoding(false) {}

const std::string& StreamRawEncoder::component() noexcept { return StreamRawEncoderComponent; }

}  // namespace Zorun
