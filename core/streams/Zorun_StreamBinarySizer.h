#pragma once

#include "core/streams/Zorun_StreamFixedSizing.h"

#include <memory>

namespace Zorun {

// The bytes of the "StreamBinary" format.
class StreamBinarySizer final : public StreamFixedSizing<0, 0> {
public:
    static std::shared_ptr<StreamBinarySizer> make();
};

}  // namespace Zorun
