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
    // Called once, before the first byte above 0x7F goes in, with the count of bytes
    // written so far (all below 0x80); returns the first byte of the block, which may
    // have moved, keeping those bytes and its size.
    virtual char* admitNonAscii(std::size_t used) = 0;
};

}  // namespace Zorun
