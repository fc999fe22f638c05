#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorun {

// MD5 (RFC 1321). total counts the bytes of all completed 64-byte blocks, waiting
// the bytes held in block (0 to 63); a to d are the chaining words.
struct md5_state {
    std::uint64_t total;
    std::uint64_t waiting;
    std::uint8_t block[64];
    std::uint32_t a, b, c, d;
};

// The standard initial chaining words, nothing fed.
void md5_init(md5_state& state) noexcept;
// Extends the message by count bytes (any pointer when count is 0).
void md5_update(md5_state& state, const void* data, std::size_t count) noexcept;
// The 16-byte digest of the message so far; the state is left as it was, so that
// updates may go on afterwards.
void md5_digest(md5_state& state, std::uint8_t digest[16]) noexcept;
// The digest as 32 lower-case hexadecimal digits; leaves the state as md5_digest does.
std::string md5_hexdigest(md5_state& state);
// Brings the scratch state to the initial state, feeds the range and returns the hexdigest.
std::string md5_hash(md5_state& scratch, const void* data, std::size_t count);

// Compresses one 64-byte block into the chaining words.
void md5_transform(md5_state& state, const std::uint8_t* block) noexcept;
// Pads the waiting bytes in place and compresses the last one or two blocks; total,
// waiting and the waiting bytes are untouched.
void md5_finish(md5_state& state) noexcept;

}  // namespace Zorun
