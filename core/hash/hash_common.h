#pragma once

#include "core/foundation/Zorun_ByteOrder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Pieces shared by the hash primitives: the block buffering of an update and the
// lower-case hexadecimal text of a digest.
namespace Zorun::HashCommon {

// Feeds count bytes through a block buffer of blockSize bytes of which waiting are
// filled: completes the waiting block first, then hands whole blocks straight from
// the input to compress(blocks, blockCount), and keeps the tail waiting. A full
// buffer is compressed at once, so waiting stays below blockSize.
template <typename Compress>
void bufferedUpdate(std::uint8_t* block, std::uint64_t& waiting, std::size_t blockSize, const void* data,
                    std::size_t count, Compress&& compress) {
    if (count == 0) {
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (waiting > 0) {
        const std::size_t taken = std::min<std::size_t>(blockSize - waiting, count);
        std::memcpy(block + waiting, bytes, taken);
        waiting += taken;
        bytes += taken;
        count -= taken;
        if (waiting < blockSize) {
            return;
        }
        compress(block, std::size_t{1});
        waiting = 0;
    }
    const std::size_t wholeBlocks = count / blockSize;
    if (wholeBlocks > 0) {
        compress(bytes, wholeBlocks);
        bytes += wholeBlocks * blockSize;
        count -= wholeBlocks * blockSize;
    }
    if (count > 0) {
        std::memcpy(block, bytes, count);
    }
    waiting = count;
}

// The padding of MD5, SHA-1 and SHA-256, written in place: 0x80 at the waiting
// position, zeros up to byte 56, and the message length in bits in bytes 56 to 63
// (most significant byte first when bigEndianLength, else least significant first).
// When waiting is 56 or more the padding spills into a second block built in a
// scratch buffer. compressBlock(block) compresses each of the one or two blocks.
// Only the bytes from the waiting position on are written.
template <typename CompressBlock>
void finishPadded(std::uint8_t* block, std::uint64_t total, std::uint64_t waiting, bool bigEndianLength,
                  CompressBlock&& compressBlock) {
    const std::uint64_t bits = (total + waiting) * 8;
    std::uint8_t spill[64];
    block[waiting] = 0x80;
    std::uint8_t* last = block;
    if (waiting >= 56) {
        std::memset(block + waiting + 1, 0, 63 - waiting);
        compressBlock(static_cast<const std::uint8_t*>(block));
        std::memset(spill, 0, 56);
        last = spill;
    } else {
        std::memset(block + waiting + 1, 0, 55 - waiting);
    }
    for (std::size_t i = 0; i < 8; ++i) {
        const std::size_t shift = bigEndianLength ? 56 - 8 * i : 8 * i;
        last[56 + i] = static_cast<std::uint8_t>(bits >> shift);
    }
    compressBlock(static_cast<const std::uint8_t*>(last));
}

// The update and the finishing of the 64-byte block hashes (MD5, SHA-1, SHA-256),
// whose states hold total, waiting and block; compress(state, blocks, count)
// compresses whole blocks into the chaining words, and total counts their bytes.
template <typename State, typename Compress>
void blockHashUpdate(State& state, const void* data, std::size_t count, Compress&& compress) {
    bufferedUpdate(state.block, state.waiting, 64, data, count,
                   [&state, &compress](const std::uint8_t* blocks, std::size_t blockCount) {
                       compress(state, blocks, blockCount);
                       state.total += 64 * blockCount;
                   });
}

template <typename State, typename Compress>
void blockHashFinish(State& state, bool bigEndianLength, Compress&& compress) {
    finishPadded(state.block, state.total, state.waiting, bigEndianLength,
                 [&state, &compress](const std::uint8_t* block) { compress(state, block, 1); });
}

// The digest of SHA-1 or SHA-256 without ending the hash: the chaining words h are
// saved, the message finished in place, the words written out most significant
// byte first, and the saved words put back.
template <typename State, std::size_t Words, typename Finish>
void bigEndianDigest(State& state, std::uint32_t (&h)[Words], std::uint8_t* digest, Finish&& finish) {
    std::uint32_t saved[Words];
    std::memcpy(saved, h, sizeof saved);
    finish(state);
    for (std::size_t i = 0; i < Words; ++i) {
        ByteOrder::storeBigEndian(h[i], digest + 4 * i);
    }
    std::memcpy(h, saved, sizeof saved);
}

// The two lower-case hexadecimal digits of each byte value, high nibble first.
inline constexpr std::array<char, 512> HexDigitPairs = [] {
    constexpr char digits[] = "0123456789abcdef";
    std::array<char, 512> pairs{};
    for (std::size_t value = 0; value < 256; ++value) {
        pairs[2 * value] = digits[value >> 4];
        pairs[2 * value + 1] = digits[value & 0x0f];
    }
    return pairs;
}();

// Writes the 2 * count lower-case hexadecimal digits of the bytes to text, high
// nibble first: sixteen bytes at a time in vector registers where the machine has
// them, then one look-up of both digits per byte.
inline void writeHexText(const std::uint8_t* bytes, std::size_t count, char* text) noexcept {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16) {
        const __m128i value = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i nibble = _mm_set1_epi8(0x0f);
        const __m128i high = _mm_and_si128(_mm_srli_epi16(value, 4), nibble);
        const __m128i low = _mm_and_si128(value, nibble);
        // A nibble n becomes '0' + n, and 'a' + n - 10 above 9.
        const auto digits = [](__m128i n) {
            const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
            return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letter);
        };
        const __m128i highDigits = digits(high);
        const __m128i lowDigits = digits(low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(text + 2 * i), _mm_unpacklo_epi8(highDigits, lowDigits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(text + 2 * i + 16), _mm_unpackhi_epi8(highDigits, lowDigits));
    }
#endif
    char* out = text + 2 * i;
    for (const std::uint8_t* byte = bytes + i; byte != bytes + count; ++byte, out += 2) {
        std::memcpy(out, HexDigitPairs.data() + 2 * std::size_t{*byte}, 2);
    }
}

inline std::string hexText(const std::uint8_t* bytes, std::size_t count) {
    std::string text(2 * count, '0');
    writeHexText(bytes, count, text.data());
    return text;
}

}  // namespace Zorun::HashCommon
