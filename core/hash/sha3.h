#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorun {

// SHA3-224, SHA3-256, SHA3-384 or SHA3-512 (FIPS 202). lanes is the 1600-bit
// permutation state (lane index x + 5y); rate = 200 - 2 * bits / 8 is the block size
// in bytes; waiting counts the bytes held in block (0 to rate - 1).
struct sha3_state {
    std::int32_t bits;
    std::uint64_t lanes[25];
    std::uint64_t rate;
    std::uint64_t waiting;
    std::uint8_t block[144];
};

// Prepares the state for a digest of bits bits (224, 256, 384 or 512; another size
// is prepared as 256), nothing fed.
void sha3_init(sha3_state& state, std::int32_t bits) noexcept;
// Back to nothing fed, keeping the bit size and the rate.
void sha3_reset(sha3_state& state) noexcept;
// Extends the message by count bytes (any pointer when count is 0).
void sha3_update(sha3_state& state, const void* data, std::size_t count) noexcept;
// The bits / 8 digest bytes of the message so far; the state is left as it was, so
// that updates may go on afterwards.
Blob sha3_digest(sha3_state& state);
// The digest as bits / 4 lower-case hexadecimal digits; leaves the state as sha3_digest does.
std::string sha3_hexdigest(sha3_state& state);
// Resets the scratch state (keeping its bit size), feeds the range and returns the hexdigest.
std::string sha3_hash(sha3_state& scratch, const void* data, std::size_t count);

// XORs one rate-sized block into the lanes (8 bytes a lane, least significant
// first) and applies Keccak-f[1600].
void keccak_absorb(sha3_state& state, const std::uint8_t* block) noexcept;

}  // namespace Zorun
