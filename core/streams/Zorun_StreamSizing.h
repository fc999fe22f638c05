#pragma once

#include <cstdint>

namespace Zorun {

// The exact bytes a format spends on one value of a kind, or on an array.
class StreamSizing {
public:
    virtual ~StreamSizing() = default;

    virtual std::uint64_t sizeOfBool() const = 0;
    virtual std::uint64_t sizeOfUInt8() const = 0;
    virtual std::uint64_t sizeOfUInt16() const = 0;
    virtual std::uint64_t sizeOfUInt32() const = 0;
    virtual std::uint64_t sizeOfUInt64() const = 0;
    virtual std::uint64_t sizeOfInt8() const = 0;
    virtual std::uint64_t sizeOfInt16() const = 0;
    virtual std::uint64_t sizeOfInt32() const = 0;
    virtual std::uint64_t sizeOfInt64() const = 0;
    virtual std::uint64_t sizeOfFloat() const = 0;
    virtual std::uint64_t sizeOfDouble() const = 0;
    virtual std::uint64_t sizeOfBlobId() const = 0;
    virtual std::uint64_t sizeOfCommitId() const = 0;
    virtual std::uint64_t sizeOfUUId() const = 0;

    virtual std::uint64_t sizeOfUInt8s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfUInt16s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfUInt32s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfUInt64s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfInt8s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfInt16s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfInt32s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfInt64s(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfFloats(std::uint64_t count) const = 0;
    virtual std::uint64_t sizeOfDoubles(std::uint64_t count) const = 0;
};

}  // namespace Zorun
