#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

// How numbers lie in the binary stream formats: the bytes of their memory image,
// reversed when the format's byte order is not the host's. Floats and doubles are
// carried as their IEEE 754 bit patterns.
namespace Zorun::StreamLayout {

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);

// True on a big-endian host: the little-endian formats then reverse every number.
inline constexpr bool hostIsBigEndian = std::endian::native == std::endian::big;

template <typename Number>
inline constexpr bool isNumber = std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>;

// Whether count bytes lie between offset and size; none do from an offset past the
// end. Written so that it cannot overflow.
inline bool fitsWithin(std::uint64_t size, std::uint64_t offset, std::uint64_t count) noexcept {
    return offset <= size && size - offset >= count;
}

// Writes the sizeof(Number) bytes of the value, reversed when swap is set.
template <typename Number>
void store(Number value, std::uint8_t* bytes, bool swap) noexcept {
    static_assert(isNumber<Number>);
    std::memcpy(bytes, &value, sizeof(Number));
    if (swap) {
        std::reverse(bytes, bytes + sizeof(Number));
    }
}

// Rebuilds a value from its sizeof(Number) bytes, reversed first when swap is set.
template <typename Number>
Number load(const std::uint8_t* bytes, bool swap) noexcept {
    static_assert(isNumber<Number>);
    std::uint8_t image[sizeof(Number)];
    std::memcpy(image, bytes, sizeof(Number));
    if (swap) {
        std::reverse(image, image + sizeof(Number));
    }
    Number value;
    std::memcpy(&value, image, sizeof(Number));
    return value;
}

// Reverses the bytes of each of count consecutive elements in place.
template <typename Number>
void reverseEach(void* elements, std::uint64_t count) noexcept {
    static_assert(isNumber<Number>);
    if constexpr (sizeof(Number) > 1) {
        auto* bytes = static_cast<std::uint8_t*>(elements);
        for (std::uint64_t i = 0; i < count; ++i, bytes += sizeof(Number)) {
            std::reverse(bytes, bytes + sizeof(Number));
        }
    }
}

}  // namespace Zorun::StreamLayout
