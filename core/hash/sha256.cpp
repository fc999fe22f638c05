/*
 * Computes SHA-256 over data that arrives in pieces. The public functions leave buffering, padding
 * and digest output to the HashCommon helpers and hand them sha256Compress, which folds whole
 * 64-byte blocks into the chaining words. For each call sha256Compress picks either the
 * SHA-extension routine, built on x86 only, or the portable one; both take and leave h in the same
 * plain a to h order, so a message may pass through either. sha256_init must come before the first
 * update, since nothing else sets the chaining words and counters.
 */
#include "core/hash/sha256.h"

#include "core/foundation/Zorun_ByteOrder.h"
#include "core/hash/hash_common.h"
#include "core/hash/hash_cpu.h"

#include <array>
#include <bit>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZORUN_SHA256_EXTENSIONS 1
#endif

namespace Zorun {

namespace {

// The 16-byte alignment is required by sha256Group, which reads four constants at a time with the
// aligned load _mm_load_si128.
alignas(16) constexpr std::array<std::uint32_t, 64> sha256Constants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// One of the 64 rounds; the new a and e come back through d and h, which the next
// round takes as its h and d.
template <std::size_t I>
inline void sha256Round(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t& d, std::uint32_t e,
                        std::uint32_t f, std::uint32_t g, std::uint32_t& h, std::uint32_t* w) noexcept {
    if constexpr (I >= 16) {
        const std::uint32_t w15 = w[(I + 1) % 16];
        const std::uint32_t w2 = w[(I + 14) % 16];
        const std::uint32_t s0 = std::rotr(w15, 7) ^ std::rotr(w15, 18) ^ (w15 >> 3);
        const std::uint32_t s1 = std::rotr(w2, 17) ^ std::rotr(w2, 19) ^ (w2 >> 10);
        w[I % 16] += s0 + w[(I + 9) % 16] + s1;
    }
    const std::uint32_t t1 = h + (std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25)) + (g ^ (e & (f ^ g))) +
                             sha256Constants[I] + w[I % 16];
    // The majority of a, b and c, written with one operation fewer than the three-way form. Both
    // t1 and t2 are worked out before d and h are overwritten, because t1 needs the old h.
    const std::uint32_t t2 = (std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22)) + ((a & b) | (c & (a | b)));
    d += t1;
    h = t1 + t2;
}

// Groups 0 to 7 give the 64 rounds. Round 0 leaves the new a in s[7] and the new e in s[3], which
// is where round 1 expects them; after eight rounds each role is back in its own slot, so no words
// need moving. The comma fold keeps the rounds in order, which the schedule ring in w depends on.
template <std::size_t... Group>
inline void sha256Rounds(std::uint32_t* s, std::uint32_t* w, std::index_sequence<Group...>) noexcept {
    // Eight rounds a group, the roles of the words turning by one each round.
    ((sha256Round<8 * Group>(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], w),
      sha256Round<8 * Group + 1>(s[7], s[0], s[1], s[2], s[3], s[4], s[5], s[6], w),
      sha256Round<8 * Group + 2>(s[6], s[7], s[0], s[1], s[2], s[3], s[4], s[5], w),
      sha256Round<8 * Group + 3>(s[5], s[6], s[7], s[0], s[1], s[2], s[3], s[4], w),
      sha256Round<8 * Group + 4>(s[4], s[5], s[6], s[7], s[0], s[1], s[2], s[3], w),
      sha256Round<8 * Group + 5>(s[3], s[4], s[5], s[6], s[7], s[0], s[1], s[2], w),
      sha256Round<8 * Group + 6>(s[2], s[3], s[4], s[5], s[6], s[7], s[0], s[1], w),
      sha256Round<8 * Group + 7>(s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[0], w)),
     ...);
}

// Works on a local copy of the chaining words and writes it back once at the end; a count of 0
// leaves h with the same values.
void sha256CompressPortable(std::uint32_t* h, const std::uint8_t* blocks, std::size_t count) noexcept {
    std::uint32_t s[8];
    std::memcpy(s, h, sizeof s);
    for (; count > 0; --count, blocks += 64) {
        // Loaded afresh for each block, since the rounds overwrite w with later schedule words.
        std::uint32_t w[16];
        for (std::size_t i = 0; i < 16; ++i) {
            w[i] = ByteOrder::loadBigEndian<std::uint32_t>(blocks + 4 * i);
        }
        std::uint32_t saved[8];
        std::memcpy(saved, s, sizeof s);
        sha256Rounds(s, w, std::make_index_sequence<8>{});
        for (std::size_t i = 0; i < 8; ++i) {
            // Adding the words from before the block is the feed-forward step of SHA-256; the sums
            // wrap modulo 2^32.
            s[i] += saved[i];
        }
    }
    std::memcpy(h, s, sizeof s);
}

#ifdef ZORUN_SHA256_EXTENSIONS
// The helpers carry the same target as sha256CompressExtensions, so their intrinsics can be
// inlined there while the rest of the file is built for the baseline processor.
#define ZORUN_SHA256_TARGET __attribute__((target("sha,sse4.1"), always_inline)) inline

// Four rounds with the SHA extensions. Group G uses the message words 4G to 4G+3 in
// msg[G % 4]; the schedule of the words four groups ahead is worked in alongside.
template <int G>
ZORUN_SHA256_TARGET void sha256Group(__m128i& abef, __m128i& cdgh, __m128i* msg) noexcept {
    __m128i words = _mm_add_epi32(msg[G % 4],
                                  _mm_load_si128(reinterpret_cast<const __m128i*>(sha256Constants.data() + 4 * G)));
    // Two rounds on the low two words. The result is the new abef, stored in cdgh, while the old
    // abef now serves as cdgh; the second call below swaps the roles back.
    cdgh = _mm_sha256rnds2_epu32(cdgh, abef, words);
    if constexpr (G >= 3 && G <= 14) {
        // Completes the words of group G + 1: shifted holds the words seven places back (9 to 12
        // when G is 3), and msg2 adds the s1 terms. This must precede the msg1 step below, which
        // overwrites msg[(G + 3) % 4] while shifted still needs its plain words.
        const __m128i shifted = _mm_alignr_epi8(msg[G % 4], msg[(G + 3) % 4], 4);
        msg[(G + 1) % 4] = _mm_sha256msg2_epu32(_mm_add_epi32(msg[(G + 1) % 4], shifted), msg[G % 4]);
    }
    // Brings the upper two words down, as the rounds instruction reads only the low half.
    words = _mm_shuffle_epi32(words, 0x0e);
    abef = _mm_sha256rnds2_epu32(abef, cdgh, words);
    if constexpr (G >= 1 && G <= 12) {
        // Starts the words of group G + 3 by adding the s0 terms to the words 16 places back.
        // Group 1 thus prepares words 16 to 19 in msg[0], which group 3 finishes and group 4 uses.
        msg[(G + 3) % 4] = _mm_sha256msg1_epu32(msg[(G + 3) % 4], msg[G % 4]);
    }
}

template <int... G>
ZORUN_SHA256_TARGET void sha256Groups(__m128i& abef, __m128i& cdgh, __m128i* msg,
                                      std::integer_sequence<int, G...>) noexcept {
    (sha256Group<G>(abef, cdgh, msg), ...);
}

// May run only on a processor with the SHA extensions and SSE4.1; sha256Compress asks HashCpu
// before calling it.
__attribute__((target("sha,sse4.1"))) void sha256CompressExtensions(std::uint32_t* h, const std::uint8_t* blocks,
                                                                     std::size_t count) noexcept {
    // Reverses the bytes within each 32-bit word, because the message words are big-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bll, 0x0405060700010203ll);
    // The rounds instruction wants the words as (a, b, e, f) and (c, d, g, h).
    const __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));
    const __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xb1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1b);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xf0);
    for (; count > 0; --count, blocks += 64) {
        const __m128i abefSaved = abef;
        const __m128i cdghSaved = cdgh;
        __m128i msg[4];
        for (int i = 0; i < 4; ++i) {
            msg[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), byteSwap);
        }
        sha256Groups(abef, cdgh, msg, std::make_integer_sequence<int, 16>{});
        abef = _mm_add_epi32(abef, abefSaved);
        cdgh = _mm_add_epi32(cdgh, cdghSaved);
    }
    // Undoes the arrangement made at the start, so that h again holds a to d and then e to h in
    // memory order.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1b);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xb1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_blend_epi16(feba, dchg, 0xf0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), _mm_alignr_epi8(dchg, feba, 8));
}
#undef ZORUN_SHA256_TARGET
#endif

void sha256Compress(sha256_state& state, const std::uint8_t* blocks, std::size_t count) noexcept {
#ifdef ZORUN_SHA256_EXTENSIONS
    if (HashCpu::shaExtensions()) {
        sha256CompressExtensions(state.h, blocks, count);
        return;
    }
#endif
    sha256CompressPortable(state.h, blocks, count);
}

}  // namespace

void sha256_init(sha256_state& state) noexcept {
    static constexpr std::uint32_t initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    state.total = 0;
    state.waiting = 0;
    std::memcpy(state.h, initial, sizeof initial);
}

// Leaves total and waiting alone, so a block passed here is not counted in the message length.
void sha256_transform(sha256_state& state, const std::uint8_t* block) noexcept { sha256Compress(state, block, 1); }

void sha256_update(sha256_state& state, const void* data, std::size_t count) noexcept {
    HashCommon::blockHashUpdate(state, data, count, sha256Compress);
}

void sha256_finish(sha256_state& state) noexcept { HashCommon::blockHashFinish(state, true, sha256Compress); }

// sha256_finish alters the chaining words, so they have to be put back after the digest is read
// for later updates to continue the same message.
void sha256_digest(sha256_state& state, std::uint8_t digest[32]) noexcept {
    HashCommon::bigEndianDigest(state, state.h, digest, sha256_finish);
}

std::string sha256_hexdigest(sha256_state& state) {
    std::uint8_t digest[32];
    sha256_digest(state, digest);
    return HashCommon::hexText(digest, sizeof digest);
}

// Whatever scratch held before is dropped. Afterwards it holds this message as fed, so further
// updates would extend it.
std::string sha256_hash(sha256_state& scratch, const void* data, std::size_t count) {
    sha256_init(scratch);
    sha256_update(scratch, data, count);
    return sha256_hexdigest(scratch);
}

}  // namespace Zorun
