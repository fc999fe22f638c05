/*
 * Gives the StreamBlobDecoding base what it needs for this format: the byte-swap flag and the
 * component name.
 */
#include "core/streams/Zorun_StreamBinaryDecoder.h"

namespace Zorun {

namespace {
const std::string StreamBinaryDecoderComponent = "Zorun.StreamBinaryDecoder";
}

std::shared_ptr<StreamBinaryDecoder> StreamBinaryDecoder::make(const Blob& blob) {
    // The stream holds little-endian numbers, so only a big-endian host has to swap.
    return std::make_shared<StreamBinaryDecoder>(blob, StreamLayout::hostIsBigEndian);
}

StreamBinaryDecoder::StreamBinaryDecoder(const Blob& blob, bool swap) : StreamBlobDecoding(blob, swap) {}

const std::string& StreamBinaryDecoder::component() noexcept { return StreamBinaryDecoderComponent; }

}  // namespace Zorun
