#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Reading and writing integers in little- or big-endian byte order, whatever the
// host's. Each is a single unaligned load or store, with a byte swap where the
// host's order differs.
namespace Zorun::ByteOrder {

template <typename Integer>
constexpr Integer byteSwapped(Integer value) noexcept {
    static_assert(std::is_integral_v<Integer>);
    using Unsigned = std::make_unsigned_t<Integer>;
    auto bits = static_cast<Unsigned>(value);
    if constexpr (sizeof(Integer) == 2) {
        bits = __builtin_bswap16(bits);
    } else if constexpr (sizeof(Integer) == 4) {
        bits = __builtin_bswap32(bits);
    } else if constexpr (sizeof(Integer) == 8) {
        bits = __builtin_bswap64(bits);
    }
    return static_cast<Integer>(bits);
}

template <typename Integer>
Integer loadLittleEndian(const std::uint8_t* bytes) noexcept {
    Integer value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::big) {
        value = byteSwapped(value);
    }
    return value;
}

template <typename Integer>
void storeLittleEndian(Integer value, std::uint8_t* bytes) noexcept {
    if constexpr (std::endian::native == std::endian::big) {
        value = byteSwapped(value);
    }
    std::memcpy(bytes, &value, sizeof value);
}

template <typename Integer>
Integer loadBigEndian(const std::uint8_t* bytes) noexcept {
    Integer value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::little) {
        value = byteSwapped(value);
    }
    return value;
}

template <typename Integer>
void storeBigEndian(Integer value, std::uint8_t* bytes) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        value = byteSwapped(value);
    }
    std::memcpy(bytes, &value, sizeof value);
}

}  // namespace Zorun::ByteOrder
