/*
 * Computes SHA-1 over 64-byte blocks, either in portable code or with the x86 SHA extensions;
 * sha1Compress picks the path, and both work on the same five chaining words in the same layout.
 * The incremental calls need sha1_init first, then updates, and a digest that leaves the state fit
 * for more updates. sha1_digest_of instead hashes two ranges as one message with a state of its
 * own, and skips the block buffering when the message is short.
 */
#include "core/hash/sha1.h"

#include "core/foundation/Zorun_ByteOrder.h"
#include "core/hash/hash_common.h"
#include "core/hash/hash_cpu.h"

#include <bit>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Only compiles the extension path in; whether it runs is still decided at run time.
#define ZORUN_SHA1_EXTENSIONS 1
#endif

namespace Zorun {

namespace {

// The rounds are inlined into the block function, so that the five words stay in
// registers instead of being stored and loaded again at every round.
#define ZORUN_SHA1_INLINE __attribute__((always_inline)) inline

// One of the 80 rounds: e += (a <<< 5) + f(b, c, d) + k + w; b <<<= 30.
template <std::size_t I>
ZORUN_SHA1_INLINE void sha1Round(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                      std::uint32_t* w) noexcept {
    // The 80 schedule words live in a ring of 16, each overwriting the one from 16 rounds before:
    // round 16 combines words 13, 8, 2 and 0 and stores into word 0.
    if constexpr (I >= 16) {
        w[I % 16] = std::rotl(w[(I + 13) % 16] ^ w[(I + 8) % 16] ^ w[(I + 2) % 16] ^ w[I % 16], 1);
    }
    std::uint32_t f;
    std::uint32_t k;
    if constexpr (I < 20) {
        // Chooses c where b is 1 and d where b is 0.
        f = d ^ (b & (c ^ d));
        k = 0x5a827999;
    } else if constexpr (I < 40) {
        f = b ^ c ^ d;
        k = 0x6ed9eba1;
    } else if constexpr (I < 60) {
        // The majority of the three bits.
        f = (b & c) | (d & (b | c));
        k = 0x8f1bbcdc;
    } else {
        f = b ^ c ^ d;
        k = 0xca62c1d6;
    }
    e += std::rotl(a, 5) + f + k + w[I % 16];
    // The words never move between variables; the caller passes them in turned order for the next
    // round instead.
    b = std::rotl(b, 30);
}

// Sixteen groups make the 80 rounds, and after each group the words are back in their own roles.
template <std::size_t... Group>
ZORUN_SHA1_INLINE void sha1Rounds(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, std::uint32_t& e,
                       std::uint32_t* w, std::index_sequence<Group...>) noexcept {
    // Five rounds a group, the roles of the words turning by one each round.
    ((sha1Round<5 * Group>(a, b, c, d, e, w), sha1Round<5 * Group + 1>(e, a, b, c, d, w),
      sha1Round<5 * Group + 2>(d, e, a, b, c, w), sha1Round<5 * Group + 3>(c, d, e, a, b, w),
      sha1Round<5 * Group + 4>(b, c, d, e, a, w)),
     ...);
}

#undef ZORUN_SHA1_INLINE

void sha1CompressPortable(std::uint32_t* h, const std::uint8_t* blocks, std::size_t count) noexcept {
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (; count > 0; --count, blocks += 64) {
        std::uint32_t w[16];
        for (std::size_t i = 0; i < 16; ++i) {
            // SHA-1 reads its words most significant byte first: bytes 01 02 03 04 give
            // 0x01020304.
            w[i] = ByteOrder::loadBigEndian<std::uint32_t>(blocks + 4 * i);
        }
        const std::uint32_t a0 = a, b0 = b, c0 = c, d0 = d, e0 = e;
        sha1Rounds(a, b, c, d, e, w, std::make_index_sequence<16>{});
        a += a0;
        b += b0;
        c += c0;
        d += d0;
        e += e0;
    }
    h[0] = a;
    h[1] = b;
    h[2] = c;
    h[3] = d;
    h[4] = e;
}

#ifdef ZORUN_SHA1_EXTENSIONS
// Code using these intrinsics must be compiled for the extensions, and the helpers can be inlined
// only into a function with a matching target.
#define ZORUN_SHA1_TARGET __attribute__((target("sha,sse4.1"), always_inline)) inline

// Four rounds with the SHA extensions. Group G uses the message words 4G to 4G+3 in
// msg[G % 4]; the schedule of the words four groups ahead is worked in alongside.
// The E operand alternates between e0 and e1.
template <int G>
ZORUN_SHA1_TARGET void sha1Group(__m128i& abcd, __m128i& e0, __m128i& e1, __m128i* msg) noexcept {
    // Selects the round function and constant, which change every 20 rounds, or five groups: group
    // 7 covers rounds 28 to 31 and gets 1.
    constexpr int function = G / 5;
    if constexpr (G == 0) {
        // E is still the plain chaining value here, so it is simply added; later groups derive it
        // from an earlier A through sha1nexte.
        e0 = _mm_add_epi32(e0, msg[0]);
        // Kept before the rounds replace it, because its A, rotated by 30, is the E of the next
        // group.
        e1 = abcd;
        abcd = _mm_sha1rnds4_epu32(abcd, e0, 0);
    } else if constexpr (G % 2 == 1) {
        e1 = _mm_sha1nexte_epu32(e1, msg[G % 4]);
        e0 = abcd;
        // Completes the words of the next group: group 3 finishes words 16 to 19, and group 18 the
        // last ones, 76 to 79.
        if constexpr (G >= 3 && G <= 18) {
            msg[(G + 1) % 4] = _mm_sha1msg2_epu32(msg[(G + 1) % 4], msg[G % 4]);
        }
        abcd = _mm_sha1rnds4_epu32(abcd, e1, function);
    } else {
        e0 = _mm_sha1nexte_epu32(e0, msg[G % 4]);
        e1 = abcd;
        if constexpr (G >= 3 && G <= 18) {
            msg[(G + 1) % 4] = _mm_sha1msg2_epu32(msg[(G + 1) % 4], msg[G % 4]);
        }
        abcd = _mm_sha1rnds4_epu32(abcd, e0, function);
    }
    // The words of group T take three stages: msg1 in group T-3, this file's XOR in T-2 and msg2
    // in T-1. The bounds on G stop each stage once group 19 is served.
    if constexpr (G >= 1 && G <= 16) {
        msg[(G + 3) % 4] = _mm_sha1msg1_epu32(msg[(G + 3) % 4], msg[G % 4]);
    }
    if constexpr (G >= 2 && G <= 17) {
        msg[(G + 2) % 4] = _mm_xor_si128(msg[(G + 2) % 4], msg[G % 4]);
    }
}

template <int... G>
ZORUN_SHA1_TARGET void sha1Groups(__m128i& abcd, __m128i& e0, __m128i& e1, __m128i* msg,
                                  std::integer_sequence<int, G...>) noexcept {
    (sha1Group<G>(abcd, e0, e1, msg), ...);
}

__attribute__((target("sha,sse4.1"))) void sha1CompressExtensions(std::uint32_t* h, const std::uint8_t* blocks,
                                                                   std::size_t count) noexcept {
    // Reverses all 16 bytes, which makes each word big-endian and puts the first one in the top
    // lane, where the SHA instructions expect it.
    const __m128i byteSwap = _mm_set_epi64x(0x0001020304050607ll, 0x08090a0b0c0d0e0fll);
    // 0x1b reverses the four lanes, so h[0] lands in the top lane as A; the same shuffle undoes
    // this at the end.
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(h)), 0x1b);
    __m128i e0 = _mm_set_epi32(static_cast<int>(h[4]), 0, 0, 0);
    for (; count > 0; --count, blocks += 64) {
        const __m128i abcdSaved = abcd;
        const __m128i eSaved = e0;
        __m128i e1;
        __m128i msg[4];
        for (int i = 0; i < 4; ++i) {
            msg[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + 16 * i)), byteSwap);
        }
        sha1Groups(abcd, e0, e1, msg, std::make_integer_sequence<int, 20>{});
        // Rotates the A held since the last group into the final E and adds the E from before the
        // block. The lower lanes stay zero, so e0 can enter the next block as it is.
        e0 = _mm_sha1nexte_epu32(e0, eSaved);
        abcd = _mm_add_epi32(abcd, abcdSaved);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), _mm_shuffle_epi32(abcd, 0x1b));
    h[4] = static_cast<std::uint32_t>(_mm_extract_epi32(e0, 3));
}
#undef ZORUN_SHA1_TARGET
#endif

void sha1Compress(sha1_state& state, const std::uint8_t* blocks, std::size_t count) noexcept {
#ifdef ZORUN_SHA1_EXTENSIONS
    // Asked once per call rather than per block, so one run of blocks stays on one path.
    if (HashCpu::shaExtensions()) {
        sha1CompressExtensions(state.h, blocks, count);
        return;
    }
#endif
    sha1CompressPortable(state.h, blocks, count);
}

}  // namespace

void sha1_init(sha1_state& state) noexcept {
    state.total = 0;
    state.waiting = 0;
    state.h[0] = 0x67452301;
    state.h[1] = 0xefcdab89;
    state.h[2] = 0x98badcfe;
    state.h[3] = 0x10325476;
    state.h[4] = 0xc3d2e1f0;
}

void sha1_transform(sha1_state& state, const std::uint8_t* block) noexcept { sha1Compress(state, block, 1); }

void sha1_update(sha1_state& state, const void* data, std::size_t count) noexcept {
    HashCommon::blockHashUpdate(state, data, count, sha1Compress);
}

// The true stores the message length most significant byte first.
void sha1_finish(sha1_state& state) noexcept { HashCommon::blockHashFinish(state, true, sha1Compress); }

void sha1_digest(sha1_state& state, std::uint8_t digest[20]) noexcept {
    HashCommon::bigEndianDigest(state, state.h, digest, sha1_finish);
}

// Gives the digest of first followed by second, without joining them in the caller. Either pointer
// may be anything when its count is 0.
void sha1_digest_of(const void* first, std::size_t firstCount, const void* second, std::size_t secondCount,
                    std::uint8_t digest[20]) noexcept {
    // Messages whose padding ends within four blocks are laid out once on the stack.
    std::uint8_t blocks[64 * 4];
    const std::size_t total = firstCount + secondCount;
    sha1_state state;
    sha1_init(state);
    // Padding needs at least 9 bytes, 0x80 and the 8-byte length, so up to 247 message bytes fit
    // the 256 here.
    if (total + 9 > sizeof blocks) {
        sha1_update(state, first, firstCount);
        sha1_update(state, second, secondCount);
        sha1_digest(state, digest);
        return;
    }
    // memcpy must not be given a null pointer even for zero bytes, hence the tests.
    if (firstCount > 0) {
        std::memcpy(blocks, first, firstCount);
    }
    if (secondCount > 0) {
        std::memcpy(blocks + firstCount, second, secondCount);
    }
    // At most 3 here, so a block remains for the padding to be written in place.
    const std::size_t whole = total / 64;
    if (whole > 0) {
        sha1Compress(state, blocks, whole);
    }
    // With a total of 120, one whole block is done and 56 bytes wait; the padding then spills into
    // a second block, and the length is (64 + 56) * 8 = 960 bits.
    HashCommon::finishPadded(blocks + 64 * whole, 64 * whole, total - 64 * whole, true,
                             [&state](const std::uint8_t* block) { sha1Compress(state, block, 1); });
    for (std::size_t i = 0; i < 5; ++i) {
        ByteOrder::storeBigEndian(state.h[i], digest + 4 * i);
    }
}

std::string sha1_hexdigest(sha1_state& state) {
    std::uint8_t digest[20];
    sha1_digest(state, digest);
    return HashCommon::hexText(digest, sizeof digest);
}

// Afterwards scratch still holds this message, so a further update would extend it.
std::string sha1_hash(sha1_state& scratch, const void* data, std::size_t count) {
    sha1_init(scratch);
    sha1_update(scratch, data, count);
    return sha1_hexdigest(scratch);
}

}  // namespace Zorun
