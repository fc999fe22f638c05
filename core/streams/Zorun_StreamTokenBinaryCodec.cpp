#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

namespace Zorun {

std::shared_ptr<StreamTokenBinaryCodec> StreamTokenBinaryCodec::instance() {
    static const std::shared_ptr<StreamTokenBinaryCodec> codec = std::make_shared<StreamTokenBinaryCodec>();
    return codec;
}

}  // namespace Zorun
