/*
 * Converts by shifting values instead of copying memory, so neither the host's byte order nor the
 * pointer's alignment matters; the caller must provide sizeof(Integer) bytes.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Reading and writing integers in little-endian byte order, whatever the host's.
namespace Zorun::ByteOrder {

template <typename Integer>
Integer loadLittleEndian(const std::uint8_t* bytes) noexcept {
    static_assert(std::is_integral_v<Integer>);
    using Unsigned = std::make_unsigned_t<Integer>;
    Unsigned value = 0;
    // Runs from the highest byte down: the bytes 34 12 give 0x12 first and then 0x1234.
    for (std::size_t i = sizeof(Integer); i-- > 0;) {
        value = static_cast<Unsigned>((static_cast<std::uint64_t>(value) << 8) | bytes[i]);
    }
    return static_cast<Integer>(value);
}

template <typename Integer>
void storeLittleEndian(Integer value, std::uint8_t* bytes) noexcept {
    static_assert(std::is_integral_v<Integer>);
    // Negative values are shifted as unsigned bits, so an std::int16_t of -2 is written as fe ff.
    auto bits = static_cast<std::make_unsigned_t<Integer>>(value);
    for (std::size_t i = 0; i < sizeof(Integer); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bits & 0xffu);
        bits = static_cast<decltype(bits)>(static_cast<std::uint64_t>(bits) >> 8);
    }
}

}  // namespace Zorun::ByteOrder
