#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <string>

namespace Zorun {

// Reads values back in the order and kinds they were written. A read beyond the end
// of the data throws StreamErrors code 2.
class StreamReading {
public:
    virtual ~StreamReading() = default;

    // The name of the format read.
    virtual std::string codecName() const = 0;

    virtual bool readBool() = 0;
    virtual std::uint8_t readUInt8() = 0;
    virtual std::uint16_t readUInt16() = 0;
    virtual std::uint32_t readUInt32() = 0;
    virtual std::uint64_t readUInt64() = 0;
    virtual std::int8_t readInt8() = 0;
    virtual std::int16_t readInt16() = 0;
    virtual std::int32_t readInt32() = 0;
    virtual std::int64_t readInt64() = 0;
    virtual float readFloat() = 0;
    virtual double readDouble() = 0;
    virtual BlobId readBlobId() = 0;
    virtual CommitId readCommitId() = 0;
    virtual UUId readUUId() = 0;
    virtual std::string readString() = 0;
    virtual Blob readBlob() = 0;

    // Each stores count elements through values; the caller knows the count.
    virtual void readUInt8s(std::uint8_t* values, std::uint64_t count) = 0;
    virtual void readUInt16s(std::uint16_t* values, std::uint64_t count) = 0;
    virtual void readUInt32s(std::uint32_t* values, std::uint64_t count) = 0;
    virtual void readUInt64s(std::uint64_t* values, std::uint64_t count) = 0;
    virtual void readInt8s(std::int8_t* values, std::uint64_t count) = 0;
    virtual void readInt16s(std::int16_t* values, std::uint64_t count) = 0;
    virtual void readInt32s(std::int32_t* values, std::uint64_t count) = 0;
    virtual void readInt64s(std::int64_t* values, std::uint64_t count) = 0;
    virtual void readFloats(float* values, std::uint64_t count) = 0;
    virtual void readDoubles(double* values, std::uint64_t count) = 0;

    // Copies the next size bytes as they are (no length, no token).
    virtual void read(std::uint8_t* bytes, std::uint64_t size) = 0;
};

}  // namespace Zorun
