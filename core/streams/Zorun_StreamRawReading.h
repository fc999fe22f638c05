#pragma once

#include <cstdint>

namespace Zorun {

// A byte source under a stream reader.
class StreamRawReading {
public:
    virtual ~StreamRawReading() = default;

    // Fills all size bytes and advances, or throws StreamErrors code 2 ("read").
    virtual void read(std::uint8_t* bytes, std::uint64_t size) = 0;
    // The position of the next byte.
    virtual std::uint64_t offset() const = 0;
};

}  // namespace Zorun
