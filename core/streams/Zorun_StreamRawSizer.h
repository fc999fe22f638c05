#pragma once

#include "core/streams/Zorun_StreamFixedSizing.h"

#include <memory>

namespace Zorun {

// The bytes of the "StreamRaw" format.
class StreamRawSizer final : public StreamFixedSizing<0, 0> {
public:
    static std::shared_ptr<StreamRawSizer> make();
};

}  // namespace Zorun
