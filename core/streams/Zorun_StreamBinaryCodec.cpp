/*
 * Holds the shared codec object that Codec::query returns for StreamCodecNames::Binary.
 */
#include "core/streams/Zorun_StreamBinaryCodec.h"

namespace Zorun {

std::shared_ptr<StreamBinaryCodec> StreamBinaryCodec::instance() {
    // C++ runs this initialiser once even when first calls race.
    static const std::shared_ptr<StreamBinaryCodec> codec = std::make_shared<StreamBinaryCodec>();
    return codec;
}

}  // namespace Zorun
