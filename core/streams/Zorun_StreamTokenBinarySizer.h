#pragma once

#include "core/streams/Zorun_StreamFixedSizing.h"

#include <memory>

namespace Zorun {

// The bytes of the "StreamTokenBinary" format: a token byte before every value, 11 bytes
// (two tokens and the tokened count) before every array.
class StreamTokenBinarySizer final : public StreamFixedSizing<1, 11> {
public:
    static std::shared_ptr<StreamTokenBinarySizer> make();
};

}  // namespace Zorun
