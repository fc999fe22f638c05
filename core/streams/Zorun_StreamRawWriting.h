#pragma once

#include <cstdint>

namespace Zorun {

// A byte sink under a stream writer.
class StreamRawWriting {
public:
    virtual ~StreamRawWriting() = default;

    // Appends all size bytes, or throws.
    virtual void write(const std::uint8_t* bytes, std::uint64_t size) = 0;
    // The position of the next byte.
    virtual std::uint64_t offset() const = 0;
};

}  // namespace Zorun
