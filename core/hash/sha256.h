#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorun {

// SHA-256 (FIPS 180-4). total counts the bytes of all completed 64-byte blocks,
// waiting the bytes held in block (0 to 63); h holds the chaining words h0 to h7.
struct sha256_state {
    std::uint64_t total;
    std::uint64_t waiting;
    std::uint8_t block[64];
    std::uint32_t h[8];
};

// The standard initial chaining words, nothing fed.
void sha256_init(sha256_state& state) noexcept;
// Extends the message by count bytes (any pointer when count is 0).
void sha256_update(sha256_state& state, const void* data, std::size_t count) noexcept;
// The 32-byte digest of the message so far; the state is left as it was, so that
// updates may go on afterwards.
void sha256_digest(sha256_state& state, std::uint8_t digest[32]) noexcept;
// The digest as 64 lower-case hexadecimal digits; leaves the state as sha256_digest does.
std::string sha256_hexdigest(sha256_state& state);
// Brings the scratch state to the initial state, feeds the range and returns the hexdigest.
std::string sha256_hash(sha256_state& scratch, const void* data, std::size_t count);

// Compresses one 64-byte block into the chaining words.
void sha256_transform(sha256_state& state, const std::uint8_t* block) noexcept;
// Pads the waiting bytes in place and compresses the last one or two blocks; total,
// waiting and the waiting bytes are untouched.
void sha256_finish(sha256_state& state) noexcept;

}  // namespace Zorun
