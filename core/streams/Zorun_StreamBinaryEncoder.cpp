/*
 * Sets up the encoding base with the same host-dependent swap flag as StreamBinaryDecoder::make,
 * so numbers written on one host read back on another of different byte order.
 */
#include "core/streams/Zorun_StreamBinaryEncoder.h"

namespace Zorun {

namespace {
const std::string StreamBinaryEncoderComponent = "Zorun.StreamBinaryEncoder";
}

std::shared_ptr<StreamBinaryEncoder> StreamBinaryEncoder::make() { return std::make_shared<StreamBinaryEncoder>(StreamLayout::hostIsBigEndian); }

StreamBinaryEncoder::StreamBinaryEncoder(bool swap) noexcept : StreamBlobEncoding(swap) {}

const std::string& StreamBinaryEncoder::component() noexcept { return StreamBinaryEncoderComponent; }

}  // namespace Zorun
