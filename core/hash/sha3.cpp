#include "sha3.h"

#include "Zorun_ByteOrder.h"
#include "hash_common.h"

#include <array>
#include <bit>
#include <utility>

namespace Zorun {

namespace {

constexpr std::array<std::uint64_t, 24> keccakRoundConstants = {
    0x0000000000000001, 0x0000000000008082, 0x800000000000808a, 0x8000000080008000, 0x000000000000808b,
    0x0000000080000001, 0x8000000080008081, 0x8000000000008009, 0x000000000000008a, 0x0000000000000088,
    0x0000000080008009, 0x000000008000000a, 0x000000008000808b, 0x800000000000008b, 0x8000000000008089,
    0x8000000000008003, 0x8000000000008002, 0x8000000000000080, 0x000000000000800a, 0x800000008000000a,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
};

// Rotation of lane x + 5y (rho), and where pi moves it: to y + 5 * ((2x + 3y) mod 5).
constexpr std::array<int, 25> keccakRotations = {0,  1,  62, 28, 27, 36, 44, 6,  55, 20, 3,  10, 43,
                                                 25, 39, 41, 45, 15, 21, 8,  18, 2,  61, 56, 14};
constexpr std::array<std::size_t, 25> keccakTargets = {0,  10, 20, 5,  15, 16, 1,  11, 21, 6,  7,  17, 2,
                                                       12, 22, 23, 8,  18, 3,  13, 14, 24, 9,  19, 4};

template <std::size_t... X>
inline void keccakTheta(std::uint64_t* a, std::index_sequence<X...>) noexcept {
    const std::uint64_t c[5] = {(a[X] ^ a[X + 5] ^ a[X + 10] ^ a[X + 15] ^ a[X + 20])...};
    const std::uint64_t d[5] = {(c[(X + 4) % 5] ^ std::rotl(c[(X + 1) % 5], 1))...};
    ((a[X] ^= d[X], a[X + 5] ^= d[X], a[X + 10] ^= d[X], a[X + 15] ^= d[X], a[X + 20] ^= d[X]), ...);
}

template <std::size_t... I>
inline void keccakRhoPiChi(std::uint64_t* a, std::index_sequence<I...>) noexcept {
    std::uint64_t b[25];
    ((b[keccakTargets[I]] = std::rotl(a[I], keccakRotations[I])), ...);
    ((a[I] = b[I] ^ (~b[I - I % 5 + (I + 1) % 5] & b[I - I % 5 + (I + 2) % 5])), ...);
}

void keccakPermute(std::uint64_t* lanes) noexcept {
    std::uint64_t a[25];
    std::memcpy(a, lanes, sizeof a);
    for (const std::uint64_t roundConstant : keccakRoundConstants) {
        keccakTheta(a, std::make_index_sequence<5>{});
        keccakRhoPiChi(a, std::make_index_sequence<25>{});
        a[0] ^= roundConstant;
    }
    std::memcpy(lanes, a, sizeof a);
}

std::uint64_t sha3Rate(std::int32_t bits) noexcept { return 200 - 2 * static_cast<std::uint64_t>(bits) / 8; }

void keccakAbsorbBlocks(sha3_state& state, const std::uint8_t* blocks, std::size_t count) noexcept {
    const std::size_t laneCount = state.rate / 8;
    for (; count > 0; --count, blocks += state.rate) {
        for (std::size_t i = 0; i < laneCount; ++i) {
            state.lanes[i] ^= ByteOrder::loadLittleEndian<std::uint64_t>(blocks + 8 * i);
        }
        keccakPermute(state.lanes);
    }
}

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
