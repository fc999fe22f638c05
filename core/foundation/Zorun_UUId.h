#pragma once

#include "core/foundation/Zorun_ByteOrder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Zorun {

// The 16-byte identifier of the system, in RFC 4122 byte order. The nil UUId (all
// zero, the default) means absent.
class UUId {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    UUId() noexcept = default;
    explicit UUId(const Bytes& bytes) noexcept : bytes_(bytes) {}
    // Parse the 36-character text form (either case). Throws UUIdErrors code 1.
    explicit UUId(const char* text);
    explicit UUId(const std::string& text);

    // A fresh identifier from the system's random source.
    static UUId create();
    // The parsed text form, or nothing when it is malformed.
    static std::optional<UUId> parse(const std::string& text) noexcept;
    // The process-wide nil UUId.
    static const UUId& nil() noexcept;

    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
    std::string toString() const;
    // The text form between braces.
    std::string representation() const;
    // The 16 bytes, as the stream writers and the hashers take them.
    Bytes bytes() const noexcept { return bytes_; }
    // Not the nil id.
    bool isValid() const noexcept { return (half(0) | half(8)) != 0; }

    bool operator==(const UUId& other) const noexcept {
        return ((half(0) ^ other.half(0)) | (half(8) ^ other.half(8))) == 0;
    }
    bool operator!=(const UUId& other) const noexcept { return !(*this == other); }
    // Bytes compared as unsigned values, first to last: each half read big-endian is a
    // number in that order.
    bool operator<(const UUId& other) const noexcept {
        const std::uint64_t first = orderedHalf(0);
        const std::uint64_t otherFirst = other.orderedHalf(0);
        return first != otherFirst ? first < otherFirst : orderedHalf(8) < other.orderedHalf(8);
    }
    // 0 less, 1 equal, 2 greater.
    std::uint8_t compare(const UUId& other) const noexcept;
    // Bytes 0-7 XOR bytes 8-15, each read as a little-endian 64-bit number.
    std::uint64_t hash() const noexcept { return half(0) ^ half(8); }

private:
    // The 8 bytes from the offset (0 or 8) read little-endian: for equality, nil and
    // the hash.
    std::uint64_t half(std::size_t offset) const noexcept {
        return ByteOrder::loadLittleEndian<std::uint64_t>(bytes_.data() + offset);
    }
    // The same read big-endian, for order.
    std::uint64_t orderedHalf(std::size_t offset) const noexcept {
        return ByteOrder::loadBigEndian<std::uint64_t>(bytes_.data() + offset);
    }

    Bytes bytes_{};
};

}  // namespace Zorun

template <>
struct std::hash<Zorun::UUId> {
    std::size_t operator()(const Zorun::UUId& id) const noexcept { return id.hash(); }
};
