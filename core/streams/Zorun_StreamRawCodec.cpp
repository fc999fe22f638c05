#include "core/streams/Zorun_StreamRawCodec.h"

namespace Zorun {

std::shared_ptr<StreamRawCodec> StreamRawCodec::instance() {
    static const std::shared_ptr<StreamRawCodec> codec = std::make_shared<StreamRawCodec>();
    return codec;
}

}  // namespace Zorun
