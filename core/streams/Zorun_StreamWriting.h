/*
 * Declares the interface for writing typed values without knowing which format lies behind it. It
 * holds no state, and its writes return no status, so an implementation reports failure by
 * throwing, as the token-binary template does.
 */
#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"

#include <cstdint>
#include <string>

namespace Zorun {

// Writes values in one stream format. Arrays are a pointer and an element count;
// the count itself is not written (the token-binary format excepted).
class StreamWriting {
public:
    virtual ~StreamWriting() = default;

    // The name of the format written ("StreamBinary", "StreamRaw", ...).
    virtual std::string codecName() const = 0;

    // Values must be read back by the matching reads in the same order. In the token-binary format
    // a writeUInt16 met by readUInt32 raises an unexpected-token error.
    virtual void writeBool(bool value) = 0;
    virtual void writeUInt8(std::uint8_t value) = 0;
    virtual void writeUInt16(std::uint16_t value) = 0;
    virtual void writeUInt32(std::uint32_t value) = 0;
    virtual void writeUInt64(std::uint64_t value) = 0;
    virtual void writeInt8(std::int8_t value) = 0;
    virtual void writeInt16(std::int16_t value) = 0;
    virtual void writeInt32(std::int32_t value) = 0;
    virtual void writeInt64(std::int64_t value) = 0;
    virtual void writeFloat(float value) = 0;
    virtual void writeDouble(double value) = 0;
    virtual void writeBlobId(const BlobId& value) = 0;
    virtual void writeCommitId(const CommitId& value) = 0;
    virtual void writeUUId(const UUId& value) = 0;
    virtual void writeString(const std::string& value) = 0;
    // Not equivalent to writeUInt8s over the same bytes: the token-binary format puts one Blob
    // token here, but an array token, an element token and a count there.
    virtual void writeBlob(const Blob& value) = 0;

    // The count is in elements, not bytes: three uint32 values are passed as 3.
    virtual void writeUInt8s(const std::uint8_t* values, std::uint64_t count) = 0;
    virtual void writeUInt16s(const std::uint16_t* values, std::uint64_t count) = 0;
    virtual void writeUInt32s(const std::uint32_t* values, std::uint64_t count) = 0;
    virtual void writeUInt64s(const std::uint64_t* values, std::uint64_t count) = 0;
    virtual void writeInt8s(const std::int8_t* values, std::uint64_t count) = 0;
    virtual void writeInt16s(const std::int16_t* values, std::uint64_t count) = 0;
    virtual void writeInt32s(const std::int32_t* values, std::uint64_t count) = 0;
    virtual void writeInt64s(const std::int64_t* values, std::uint64_t count) = 0;
    virtual void writeFloats(const float* values, std::uint64_t count) = 0;
    virtual void writeDoubles(const double* values, std::uint64_t count) = 0;
};

}  // namespace Zorun
