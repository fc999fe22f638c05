#include "core/hash/sha3.h"

#include "core/foundation/Zorun_ByteOrder.h"
#include "core/hash/hash_common.h"

#include <array>
#include <bit>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include "core/hash/hash_cpu.h"
#define ZORUN_KECCAK_BMI 1
#endif

// The permutation's pieces are always inlined, so that the whole permutation is
// compiled for the instruction set of the function it is inlined into.
#define ZORUN_KECCAK_INLINE __attribute__((always_inline)) inline

namespace Zorun {

namespace {

constexpr std::array<std::uint64_t, 24> keccakRoundConstants = {
    0x0000000000000001, 0x0000000000008082, 0x800000000000808a, 0x8000000080008000, 0x000000000000808b,
    0x0000000080000001, 0x8000000080008081, 0x8000000000008009, 0x000000000000008a, 0x0000000000000088,
    0x0000000080008009, 0x000000008000000a, 0x000000008000808b, 0x800000000000008b, 0x8000000000008089,
    0x8000000000008003, 0x8000000000008002, 0x8000000000000080, 0x000000000000800a, 0x800000008000000a,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
};

// Rotation of lane x + 5y (rho).
constexpr std::array<int, 25> keccakRotations = {0,  1,  62, 28, 27, 36, 44, 6,  55, 20, 3,  10, 43,
                                                 25, 39, 41, 45, 15, 21, 8,  18, 2,  61, 56, 14};

// Pi moves lane x + 5y to y + 5 * ((2x + 3y) mod 5); so lane X + 5Y of the result
// comes from lane ((X + 3Y) mod 5) + 5X.
constexpr std::size_t keccakSource(std::size_t x, std::size_t y) { return (x + 3 * y) % 5 + 5 * x; }

// Theta's column parities and their effect on each column.
template <std::size_t... X>
ZORUN_KECCAK_INLINE void keccakThetaEffect(const std::uint64_t* a, std::uint64_t* d, std::index_sequence<X...>) noexcept {
    const std::uint64_t c[5] = {(a[X] ^ a[X + 5] ^ a[X + 10] ^ a[X + 15] ^ a[X + 20])...};
    ((d[X] = c[(X + 4) % 5] ^ std::rotl(c[(X + 1) % 5], 1)), ...);
}

// Row Y of the next state: theta's effect, rho and pi gather the row's five lanes,
// chi mixes them.
template <std::size_t Y, std::size_t... X>
ZORUN_KECCAK_INLINE void keccakRow(const std::uint64_t* a, const std::uint64_t* d, std::uint64_t* e,
                      std::index_sequence<X...>) noexcept {
    const std::uint64_t b[5] = {std::rotl(a[keccakSource(X, Y)] ^ d[keccakSource(X, Y) % 5],
                                          keccakRotations[keccakSource(X, Y)])...};
    ((e[X + 5 * Y] = b[X] ^ (~b[(X + 1) % 5] & b[(X + 2) % 5])), ...);
}

// One round from a into e.
template <std::size_t... Y>
ZORUN_KECCAK_INLINE void keccakRound(const std::uint64_t* a, std::uint64_t* e, std::uint64_t roundConstant,
                        std::index_sequence<Y...>) noexcept {
    std::uint64_t d[5];
    keccakThetaEffect(a, d, std::make_index_sequence<5>{});
    (keccakRow<Y>(a, d, e, std::make_index_sequence<5>{}), ...);
    e[0] ^= roundConstant;
}

// Keccak-f[1600], two rounds a pass, back and forth between two copies of the lanes.
ZORUN_KECCAK_INLINE void keccakPermute(std::uint64_t* lanes) noexcept {
    std::uint64_t a[25];
    std::uint64_t e[25];
    std::memcpy(a, lanes, sizeof a);
    for (std::size_t round = 0; round < keccakRoundConstants.size(); round += 2) {
        keccakRound(a, e, keccakRoundConstants[round], std::make_index_sequence<5>{});
        keccakRound(e, a, keccakRoundConstants[round + 1], std::make_index_sequence<5>{});
    }
    std::memcpy(lanes, a, sizeof a);
}

// XORs each rate-sized block into the lanes and permutes.
ZORUN_KECCAK_INLINE void keccakAbsorbInline(std::uint64_t* lanes, std::size_t rate, const std::uint8_t* blocks,
                                            std::size_t count) noexcept {
    for (; count > 0; --count, blocks += rate) {
        for (std::size_t i = 0; i < rate / 8; ++i) {
            lanes[i] ^= ByteOrder::loadLittleEndian<std::uint64_t>(blocks + 8 * i);
        }
        keccakPermute(lanes);
    }
}

void keccakAbsorbPortable(std::uint64_t* lanes, std::size_t rate, const std::uint8_t* blocks,
                          std::size_t count) noexcept {
    keccakAbsorbInline(lanes, rate, blocks, count);
}

#ifdef ZORUN_KECCAK_BMI
// The same with BMI1's and-not, which does chi's ~b & c in one instruction.
__attribute__((target("bmi"))) void keccakAbsorbBmi(std::uint64_t* lanes, std::size_t rate,
                                                     const std::uint8_t* blocks, std::size_t count) noexcept {
    keccakAbsorbInline(lanes, rate, blocks, count);
}
#endif

void keccakAbsorbBlocks(sha3_state& state, const std::uint8_t* blocks, std::size_t count) noexcept {
#ifdef ZORUN_KECCAK_BMI
    if (HashCpu::bitManipulation()) {
        keccakAbsorbBmi(state.lanes, state.rate, blocks, count);
        return;
    }
#endif
    keccakAbsorbPortable(state.lanes, state.rate, blocks, count);
}

std::uint64_t sha3Rate(std::int32_t bits) noexcept { return 200 - 2 * static_cast<std::uint64_t>(bits) / 8; }

}  // namespace

void sha3_init(sha3_state& state, std::int32_t bits) noexcept {
    state.bits = bits == 224 || bits == 256 || bits == 384 || bits == 512 ? bits : 256;
    state.rate = sha3Rate(state.bits);
    sha3_reset(state);
}

void sha3_reset(sha3_state& state) noexcept {
    std::memset(state.lanes, 0, sizeof state.lanes);
    state.waiting = 0;
}

void keccak_absorb(sha3_state& state, const std::uint8_t* block) noexcept { keccakAbsorbBlocks(state, block, 1); }

void sha3_update(sha3_state& state, const void* data, std::size_t count) noexcept {
    HashCommon::bufferedUpdate(state.block, state.waiting, state.rate, data, count,
                               [&state](const std::uint8_t* blocks, std::size_t blockCount) {
                                   keccakAbsorbBlocks(state, blocks, blockCount);
                               });
}

Blob sha3_digest(sha3_state& state) {
    Blob digest(static_cast<std::size_t>(state.bits) / 8);
    std::uint64_t saved[25];
    std::memcpy(saved, state.lanes, sizeof saved);
    // The domain bits 01 and the first pad bit give 0x06 at the waiting position, the
    // last pad bit 0x80 in the last byte of the block (0x86 when they meet).
    const std::size_t rate = state.rate;
    state.block[state.waiting] = 0x06;
    std::memset(state.block + state.waiting + 1, 0, rate - state.waiting - 1);
    state.block[rate - 1] |= 0x80;
    keccak_absorb(state, state.block);
    for (std::size_t i = 0; i < digest.size(); ++i) {
        digest[i] = static_cast<std::uint8_t>(state.lanes[i / 8] >> (8 * (i % 8)));
    }
    std::memcpy(state.lanes, saved, sizeof saved);
    return digest;
}

std::string sha3_hexdigest(sha3_state& state) {
    const Blob digest = sha3_digest(state);
    return HashCommon::hexText(digest.data(), digest.size());
}

std::string sha3_hash(sha3_state& scratch, const void* data, std::size_t count) {
    sha3_reset(scratch);
    sha3_update(scratch, data, count);
    return sha3_hexdigest(scratch);
}

}  // namespace Zorun

#undef ZORUN_KECCAK_INLINE
