#include "Zorun_Base64.h"

#include "Zorun_Base64Errors.h"
#include "Zorun_ByteOrder.h"

#include <array>

namespace Zorun {

namespace {

const std::string Base64Component = "Zorun.Base64";

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit number, first character in the low byte, so that
// a group of 3 bytes is written with two look-ups.
constexpr std::array<std::uint16_t, 4096> base64PairTable() {
    std::array<std::uint16_t, 4096> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto first = static_cast<std::uint8_t>(Base64Alphabet[i >> 6]);
        const auto second = static_cast<std::uint8_t>(Base64Alphabet[i & 0x3f]);
        table[i] = static_cast<std::uint16_t>(first | (second << 8));
    }
    return table;
}
constexpr std::array<std::uint16_t, 4096> Base64Pairs = base64PairTable();

// Marks a character outside the alphabet in the decoding tables: any bit above the
// 24 bits of a group.
constexpr std::uint32_t Base64Invalid = 0xff000000u;

// For each byte, its 6-bit value shifted to the place of the character at the position
// in a group (0 highest), or Base64Invalid; OR-ing the four look-ups of a group gives
// its 24-bit number, or a value with a bit above bit 23 when a character is not in the
// alphabet.
constexpr std::array<std::uint32_t, 256> base64DecodeTable(unsigned position) {
    std::array<std::uint32_t, 256> table{};
    table.fill(Base64Invalid);
    for (std::size_t i = 0; i < Base64Alphabet.size(); ++i) {
        table[static_cast<std::uint8_t>(Base64Alphabet[i])] = static_cast<std::uint32_t>(i) << (18 - 6 * position);
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> Base64Decode0 = base64DecodeTable(0);
constexpr std::array<std::uint32_t, 256> Base64Decode1 = base64DecodeTable(1);
constexpr std::array<std::uint32_t, 256> Base64Decode2 = base64DecodeTable(2);
constexpr std::array<std::uint32_t, 256> Base64Decode3 = base64DecodeTable(3);

std::uint32_t base64Group(const std::uint8_t* in) noexcept {
    return Base64Decode0[in[0]] | Base64Decode1[in[1]] | Base64Decode2[in[2]] | Base64Decode3[in[3]];
}

bool base64IsData(std::uint8_t c) noexcept { return Base64Decode3[c] != Base64Invalid; }

// The error of the first of the characters that is not in the alphabet: a "=" here is
// misplaced padding, anything else an invalid character.
[[noreturn]] void base64Refuse(const std::uint8_t* in, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (in[i] == '=') {
            throw Base64Errors::invalidPadding(Base64Component);
        }
        if (!base64IsData(in[i])) {
            throw Base64Errors::invalidCharacter(Base64Component);
        }
    }
    throw Base64Errors::invalidPadding(Base64Component);
}

// Writes the 3 bytes of a group and one byte more, which the caller has room for and
// overwrites next.
void base64StoreWide(std::uint32_t group, std::uint8_t* out) noexcept {
    ByteOrder::storeLittleEndian<std::uint32_t>(__builtin_bswap32(group << 8), out);
}

// Decodes the last group into out, which has room for the 3 - padding bytes it yields.
// A "=" is accepted as its fourth character, or as its third when the fourth is "="
// too; the unused bits of a padded group are dropped.
void base64DecodeLast(const std::uint8_t* in, std::uint8_t* out) {
    if (!base64IsData(in[0]) || !base64IsData(in[1])) {
        base64Refuse(in, 2);
    }
    if (in[2] == '=') {
        if (in[3] != '=') {
            base64Refuse(in + 3, 1);
        }
        out[0] = static_cast<std::uint8_t>((Base64Decode0[in[0]] | Base64Decode1[in[1]]) >> 16);
        return;
    }
    if (!base64IsData(in[2])) {
        base64Refuse(in + 2, 1);
    }
    const std::uint32_t head = Base64Decode0[in[0]] | Base64Decode1[in[1]] | Base64Decode2[in[2]];
    out[0] = static_cast<std::uint8_t>(head >> 16);
    out[1] = static_cast<std::uint8_t>(head >> 8);
    if (in[3] == '=') {
        return;
    }
    if (!base64IsData(in[3])) {
        base64Refuse(in + 3, 1);
    }
    out[2] = static_cast<std::uint8_t>(head | Base64Decode3[in[3]]);
}

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    std::string text((size + 2) / 3 * 4, '\0');
    const std::uint8_t* in = bytes.data();
    auto* out = reinterpret_cast<std::uint8_t*>(text.data());
    std::size_t i = 0;
    // Six bytes at a time from one 8-byte load, written as one 8-byte store.
    for (; i + 8 <= size; i += 6, out += 8) {
        const std::uint64_t bits = __builtin_bswap64(ByteOrder::loadLittleEndian<std::uint64_t>(in + i));
        const std::uint64_t chars = static_cast<std::uint64_t>(Base64Pairs[bits >> 52]) |
                                    static_cast<std::uint64_t>(Base64Pairs[(bits >> 40) & 0xfff]) << 16 |
                                    static_cast<std::uint64_t>(Base64Pairs[(bits >> 28) & 0xfff]) << 32 |
                                    static_cast<std::uint64_t>(Base64Pairs[(bits >> 16) & 0xfff]) << 48;
        ByteOrder::storeLittleEndian<std::uint64_t>(chars, out);
    }
    for (; i + 3 <= size; i += 3, out += 4) {
        const std::uint32_t group = static_cast<std::uint32_t>(in[i]) << 16 |
                                    static_cast<std::uint32_t>(in[i + 1]) << 8 | in[i + 2];
        ByteOrder::storeLittleEndian<std::uint16_t>(Base64Pairs[group >> 12], out);
        ByteOrder::storeLittleEndian<std::uint16_t>(Base64Pairs[group & 0xfff], out + 2);
    }
    if (i < size) {
        const bool two = i + 2 == size;
        const std::uint32_t group = static_cast<std::uint32_t>(in[i]) << 16 |
                                    (two ? static_cast<std::uint32_t>(in[i + 1]) << 8 : 0u);
        out[0] = static_cast<std::uint8_t>(Base64Alphabet[group >> 18]);
        out[1] = static_cast<std::uint8_t>(Base64Alphabet[(group >> 12) & 0x3f]);
        out[2] = two ? static_cast<std::uint8_t>(Base64Alphabet[(group >> 6) & 0x3f]) : '=';
        out[3] = '=';
    }
    return text;
}

Blob Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw Base64Errors::invalidLength(Base64Component);
    }
    if (text.empty()) {
        return {};
    }
    const auto* in = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::uint8_t* last = in + text.size() - 4;
    // One byte less for each "=" among the last two characters; a text whose padding
    // is wrong is refused before it is returned.
    const std::size_t padding = (last[3] == '=') + (last[2] == '=' && last[3] == '=');
    Blob bytes(text.size() / 4 * 3 - padding);
    std::uint8_t* out = bytes.data();
    // Every group before the last yields 3 bytes, and the last at least 1, so each of
    // them may write one byte beyond its own.
    for (; in != last; in += 4, out += 3) {
        const std::uint32_t group = base64Group(in);
        if (group > 0xffffffu) {
            base64Refuse(in, 4);
        }
        base64StoreWide(group, out);
    }
    base64DecodeLast(last, out);
    return bytes;
}

}  // namespace Zorun
