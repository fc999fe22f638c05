#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zorun {

// CRC-32 with the reflected polynomial 0xEDB88320, initial value all ones and final
// complement (the value of zlib's crc32). crc is the CRC of all data so far in its
// finished form; 0 before any data.
struct crc32_state {
    std::uint32_t crc;
};

// Sets the crc to 0, the CRC of no data.
void crc32_init(crc32_state& state) noexcept;
// Extends the CRC by count bytes (any pointer when count is 0); updating with a and
// then with b gives the CRC of a followed by b.
void crc32_update(crc32_state& state, const void* data, std::size_t count) noexcept;
// The CRC as 4 bytes, most significant first.
void crc32_digest(const crc32_state& state, std::uint8_t digest[4]) noexcept;
// The CRC as 8 lower-case hexadecimal digits, most significant first.
std::string crc32_hexdigest(const crc32_state& state);
// Brings the scratch state to the initial state, feeds the range and returns the hexdigest.
std::string crc32_hash(crc32_state& scratch, const void* data, std::size_t count);

}  // namespace Zorun
