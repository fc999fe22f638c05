/*
 * Computes how many bytes a value or an array takes in the stream from its type and element count
 * alone, without seeing any data. Numbers go through scalar and arrays through array, which add
 * the template's extra bytes to the size of the elements; identifiers add them to the length of
 * their Bytes. No state is kept, so calls may come in any order and a sizer can be reused.
 */
#pragma once

#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/streams/Zorun_StreamSizing.h"

#include <cstdint>
#include <tuple>

namespace Zorun {

// The sizes of the binary stream layout, plus ScalarExtra bytes before every value
// and ArrayExtra bytes before every array (the tokens and count of the token-binary
// format).
template <std::uint64_t ScalarExtra, std::uint64_t ArrayExtra>
class StreamFixedSizing : public StreamSizing {
public:
    // A bool counts as one byte, the amount readBool takes, rather than sizeof(bool), which the
    // language leaves to the platform.
    std::uint64_t sizeOfBool() const override { return ScalarExtra + 1; }
    std::uint64_t sizeOfUInt8() const override { return scalar<std::uint8_t>(); }
    std::uint64_t sizeOfUInt16() const override { return scalar<std::uint16_t>(); }
    std::uint64_t sizeOfUInt32() const override { return scalar<std::uint32_t>(); }
    std::uint64_t sizeOfUInt64() const override { return scalar<std::uint64_t>(); }
    std::uint64_t sizeOfInt8() const override { return scalar<std::int8_t>(); }
    std::uint64_t sizeOfInt16() const override { return scalar<std::int16_t>(); }
    std::uint64_t sizeOfInt32() const override { return scalar<std::int32_t>(); }
    std::uint64_t sizeOfInt64() const override { return scalar<std::int64_t>(); }
    std::uint64_t sizeOfFloat() const override { return scalar<float>(); }
    std::uint64_t sizeOfDouble() const override { return scalar<double>(); }
    // Measured from the Bytes type that the stream carries, not from sizeof(BlobId), so the
    // object's own layout does not matter.
    std::uint64_t sizeOfBlobId() const override { return ScalarExtra + std::tuple_size_v<BlobId::Bytes>; }
    std::uint64_t sizeOfCommitId() const override { return ScalarExtra + std::tuple_size_v<CommitId::Bytes>; }
    std::uint64_t sizeOfUUId() const override { return ScalarExtra + std::tuple_size_v<UUId::Bytes>; }

    std::uint64_t sizeOfUInt8s(std::uint64_t count) const override { return array<std::uint8_t>(count); }
    std::uint64_t sizeOfUInt16s(std::uint64_t count) const override { return array<std::uint16_t>(count); }
    std::uint64_t sizeOfUInt32s(std::uint64_t count) const override { return array<std::uint32_t>(count); }
    std::uint64_t sizeOfUInt64s(std::uint64_t count) const override { return array<std::uint64_t>(count); }
    std::uint64_t sizeOfInt8s(std::uint64_t count) const override { return array<std::int8_t>(count); }
    std::uint64_t sizeOfInt16s(std::uint64_t count) const override { return array<std::int16_t>(count); }
    std::uint64_t sizeOfInt32s(std::uint64_t count) const override { return array<std::int32_t>(count); }
    std::uint64_t sizeOfInt64s(std::uint64_t count) const override { return array<std::int64_t>(count); }
    std::uint64_t sizeOfFloats(std::uint64_t count) const override { return array<float>(count); }
    std::uint64_t sizeOfDoubles(std::uint64_t count) const override { return array<double>(count); }

private:
    template <typename Number>
    static constexpr std::uint64_t scalar() noexcept {
        return ScalarExtra + sizeof(Number);
    }
    template <typename Number>
    static constexpr std::uint64_t array(std::uint64_t count) noexcept {
        // ArrayExtra is added once per array, so an empty array still costs it. With ArrayExtra 0,
        // three UInt32 give 0 + 3 * 4 = 12.
        return ArrayExtra + count * sizeof(Number);
    }
};

}  // namespace Zorun
