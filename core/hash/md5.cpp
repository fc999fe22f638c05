/*
 * Computes MD5 by gathering input into 64-byte blocks and running each through 64 steps unrolled
 * at compile time. A state must pass through md5_init first; md5_update then hands complete blocks
 * to md5Compress. md5_digest finishes the message, writes the words out and puts the chaining
 * words back, so that feeding can go on, while md5_finish alone leaves them at their final values.
 */
#include "core/hash/md5.h"

#include "core/foundation/Zorun_ByteOrder.h"
#include "core/hash/hash_common.h"

#include <array>
#include <bit>
#include <utility>

namespace Zorun {

namespace {

constexpr std::array<std::uint32_t, 64> md5Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Four rotation counts for each round of 16 steps, used in turn: step 17 takes entry (17 / 16) * 4
// + 17 % 4 = 5, a rotation by 9.
constexpr std::array<int, 16> md5Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// The message word of step i: in order, then (1 + 5i), (5 + 3i) and 7i modulo 16.
constexpr std::size_t md5WordIndex(std::size_t i) {
    // For example, step 17 reads word (1 + 85) % 16 = 6.
    switch (i / 16) {
        case 0: return i;
        case 1: return (1 + 5 * i) % 16;
        case 2: return (5 + 3 * i) % 16;
        default: return (7 * i) % 16;
    }
}

// One step: a = b + ((a + f(b, c, d) + x + t) <<< s), with the round's function.
template <std::size_t I>
inline void md5Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    const std::uint32_t* x) noexcept {
    std::uint32_t f;
    if constexpr (I < 16) {
        // Takes the bit of c where b is 1 and that of d where b is 0, without needing a
        // complement.
        f = d ^ (b & (c ^ d));
    } else if constexpr (I < 32) {
        // The same choice steered by d: b where d is 1, c where it is 0.
        f = c ^ (d & (b ^ c));
    } else if constexpr (I < 48) {
        f = b ^ c ^ d;
    } else {
        f = c ^ (b | ~d);
    }
    a = b + std::rotl(a + f + x[md5WordIndex(I)] + md5Sines[I], md5Shifts[(I / 16) * 4 + I % 4]);
}

// The comma fold runs the steps strictly in order, and after four of them each word has been
// replaced once and is back in its own role.
template <std::size_t... Group>
inline void md5Steps(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, const std::uint32_t* x,
                     std::index_sequence<Group...>) noexcept {
    // Four steps a group, the roles of the words turning by one each step.
    ((md5Step<4 * Group>(a, b, c, d, x), md5Step<4 * Group + 1>(d, a, b, c, x),
      md5Step<4 * Group + 2>(c, d, a, b, x), md5Step<4 * Group + 3>(b, c, d, a, x)),
     ...);
}

void md5Compress(md5_state& state, const std::uint8_t* blocks, std::size_t count) noexcept {
    std::uint32_t a = state.a, b = state.b, c = state.c, d = state.d;
    for (; count > 0; --count, blocks += 64) {
        std::uint32_t x[16];
        for (std::size_t i = 0; i < 16; ++i) {
            // MD5 reads its words least significant byte first: bytes 01 02 03 04 give 0x04030201.
            x[i] = ByteOrder::loadLittleEndian<std::uint32_t>(blocks + 4 * i);
        }
        // The steps overwrite the words, but the result of a block is their sum with the values
        // from before it, so those are kept here.
        const std::uint32_t a0 = a, b0 = b, c0 = c, d0 = d;
        md5Steps(a, b, c, d, x, std::make_index_sequence<16>{});
        a += a0;
        b += b0;
        c += c0;
        d += d0;
    }
    state.a = a;
    state.b = b;
    state.c = c;
    state.d = d;
}

}  // namespace

void md5_init(md5_state& state) noexcept {
    // The block buffer needs no clearing, since its bytes are read only after an update or the
    // padding has written them.
    state.total = 0;
    state.waiting = 0;
    state.a = 0x67452301;
    state.b = 0xefcdab89;
    state.c = 0x98badcfe;
    state.d = 0x10325476;
}

void md5_transform(md5_state& state, const std::uint8_t* block) noexcept { md5Compress(state, block, 1); }

void md5_update(md5_state& state, const void* data, std::size_t count) noexcept {
    HashCommon::blockHashUpdate(state, data, count, md5Compress);
}

// The false asks for the message length least significant byte first, as MD5 stores it.
void md5_finish(md5_state& state) noexcept { HashCommon::blockHashFinish(state, false, md5Compress); }

void md5_digest(md5_state& state, std::uint8_t digest[16]) noexcept {
    // Finishing changes only these words and the unused part of the block, so restoring the four
    // is enough to let updates continue.
    const std::uint32_t saved[4] = {state.a, state.b, state.c, state.d};
    md5_finish(state);
    const std::uint32_t words[4] = {state.a, state.b, state.c, state.d};
    for (std::size_t i = 0; i < 4; ++i) {
        ByteOrder::storeLittleEndian(words[i], digest + 4 * i);
    }
    state.a = saved[0];
    state.b = saved[1];
    state.c = saved[2];
    state.d = saved[3];
}

std::string md5_hexdigest(md5_state& state) {
    std::uint8_t digest[16];
    md5_digest(state, digest);
    return HashCommon::hexText(digest, sizeof digest);
}

std::string md5_hash(md5_state& scratch, const void* data, std::size_t count) {
    md5_init(scratch);
    md5_update(scratch, data, count);
    return md5_hexdigest(scratch);
}

}  // namespace Zorun
