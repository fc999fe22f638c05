#pragma once

#include <cstddef>

namespace Zorun {

// The room a JSON text is written into, grown on demand by the writer.
class JsonTextBlock {
public:
    virtual ~JsonTextBlock() = default;

    // The first byte of the block, made at least size bytes long and keeping the bytes
    // it held (moved with it). Throws when it cannot.
    virtual char* grow(std::size_t size) = 0;
};

}  // namespace Zorun
