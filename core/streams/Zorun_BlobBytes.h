#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <cstdint>
#include <cstring>

// Byte copies into and out of a Blob, shared by the encoders and decoders.
namespace Zorun {

// Appends count bytes at the end of the Blob; its capacity grows geometrically, so
// many small appends stay linear. The bytes must not lie inside the Blob itself.
inline void appendBytesToVector(Blob& blob, const std::uint8_t* bytes, std::uint64_t count) {
    // The few bytes of a token go in one by one, which calls nothing while there is
    // room; from about four bytes on (a number, an id) one range insert costs less.
    constexpr std::uint64_t FewBytes = 4;
    if (count <= FewBytes) {
        for (std::uint64_t i = 0; i < count; ++i) {
            blob.push_back(bytes[i]);
        }
        return;
    }
    blob.insert(blob.end(), bytes, bytes + count);
}

// Copies the count bytes that start at offset into destination; nothing for a count
// of 0. The caller has checked that the bytes exist.
inline void copyBytesAt(const Blob& blob, void* destination, std::uint64_t count, std::uint64_t offset) noexcept {
    if (count != 0) {
        std::memcpy(destination, blob.data() + offset, count);
    }
}

}  // namespace Zorun
