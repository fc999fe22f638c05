#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorun {

// SHA-1 (FIPS 180-4). total counts the bytes of all completed 64-byte blocks,
// waiting the bytes held in block (0 to 63); h holds the chaining words h0 to h4.
struct sha1_state {
    std::uint64_t total;
    std::uint64_t waiting;
    std::uint8_t block[64];
    std::uint32_t h[5];
};

// The standard initial chaining words, nothing fed.
void sha1_init(sha1_state& state) noexcept;
// Extends the message by count bytes (any pointer when count is 0).
void sha1_update(sha1_state& state, const void* data, std::size_t count) noexcept;
// The 20-byte digest of the message so far; the state is left as it was, so that
// updates may go on afterwards.
void sha1_digest(sha1_state& state, std::uint8_t digest[20]) noexcept;
// The digest as 40 lower-case hexadecimal digits; leaves the state as sha1_digest does.
std::string sha1_hexdigest(sha1_state& state);
// Brings the scratch state to the initial state, feeds the range and returns the hexdigest.
std::string sha1_hash(sha1_state& scratch, const void* data, std::size_t count);

// The digest of the message made of the two ranges one after the other, in one pass:
// short messages are padded in a buffer on the stack and compressed in one call.
void sha1_digest_of(const void* first, std::size_t firstCount, const void* second, std::size_t secondCount,
                    std::uint8_t digest[20]) noexcept;

// Compresses one 64-byte block into the chaining words.
void sha1_transform(sha1_state& state, const std::uint8_t* block) noexcept;
// Pads the waiting bytes in place and compresses the last one or two blocks; total,
// waiting and the waiting bytes are untouched.
void sha1_finish(sha1_state& state) noexcept;

}  // namespace Zorun
