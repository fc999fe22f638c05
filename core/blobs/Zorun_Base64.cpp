#include "core/blobs/Zorun_Base64.h"

#include "core/blobs/Zorun_Base64Errors.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZORUN_BASE64_AVX2 1
#include <immintrin.h>
#endif

namespace Zorun {

namespace {

const std::string Base64Component = "Zorun.Base64";

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every 12-bit number, first character in the high byte, so that
// a group of 3 bytes is written with two look-ups.
constexpr std::array<std::uint16_t, 4096> base64PairTable() {
    std::array<std::uint16_t, 4096> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto first = static_cast<std::uint8_t>(Base64Alphabet[i >> 6]);
        const auto second = static_cast<std::uint8_t>(Base64Alphabet[i & 0x3f]);
        table[i] = static_cast<std::uint16_t>(first << 8 | second);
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

// Unaligned big-endian loads and stores of one word (the first byte highest, as
// Base64 reads its groups); each compiles to one move and a byte swap.
template <typename Word>
Word base64ByteSwapped(Word value) noexcept {
    if constexpr (std::endian::native == std::endian::big) {
        return value;
    } else if constexpr (sizeof(Word) == 8) {
        return __builtin_bswap64(value);
    } else if constexpr (sizeof(Word) == 4) {
        return __builtin_bswap32(value);
    } else {
        return __builtin_bswap16(value);
    }
}

std::uint64_t base64LoadBigEndian(const std::uint8_t* bytes) noexcept {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return base64ByteSwapped(value);
}

template <typename Word>
void base64StoreBigEndian(Word value, std::uint8_t* bytes) noexcept {
    value = base64ByteSwapped(value);
    std::memcpy(bytes, &value, sizeof value);
}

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
    base64StoreBigEndian<std::uint32_t>(group << 8, out);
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

#if ZORUN_BASE64_AVX2

// 32 bytes at a time with AVX2 where the processor has it; the results are those of
// the scalar loops, which handle the rest and every text that is refused.
bool base64HasAvx2() noexcept {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

// Encodes blocks of 24 bytes into 32 characters while 28 bytes can be read; returns
// the number of bytes encoded.
__attribute__((target("avx2"))) std::size_t base64EncodeAvx2(const std::uint8_t* in, std::size_t size,
                                                             std::uint8_t* out) noexcept {
    // Each 32-bit lane receives the bytes b1 b0 b2 b1 of its group of 3.
    const __m256i spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                            1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    // Offsets from a 6-bit value to its character, chosen by the value's range.
    const __m256i offsets = _mm256_setr_epi8(65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0,  //
                                             65, 71, -4, -4, -4, -4, -4, -4, -4, -4, -4, -4, -19, -16, 0, 0);
    std::size_t i = 0;
    for (; i + 28 <= size; i += 24, out += 32) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 12));
        const __m256i input = _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
        const __m256i groups = _mm256_shuffle_epi8(input, spread);
        // The first and third 6-bit values moved down by a multiply-high, the second
        // and fourth up by a multiply-low, one value per byte.
        const __m256i firstThird =
            _mm256_mulhi_epu16(_mm256_and_si256(groups, _mm256_set1_epi32(0x0fc0fc00)), _mm256_set1_epi32(0x04000040));
        const __m256i secondFourth =
            _mm256_mullo_epi16(_mm256_and_si256(groups, _mm256_set1_epi32(0x003f03f0)), _mm256_set1_epi32(0x01000010));
        const __m256i values = _mm256_or_si256(firstThird, secondFourth);
        __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
        range = _mm256_sub_epi8(range, _mm256_cmpgt_epi8(values, _mm256_set1_epi8(25)));
        const __m256i chars = _mm256_add_epi8(values, _mm256_shuffle_epi8(offsets, range));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), chars);
    }
    return i;
}

// Decodes blocks of 32 characters into 24 bytes, writing 32, while count leaves 12
// characters after the block (so the written bytes beyond stay inside the output);
// stops before a block with a character outside the alphabet. Returns the number of
// characters decoded.
__attribute__((target("avx2"))) std::size_t base64DecodeAvx2(const std::uint8_t* in, std::size_t count,
                                                             std::uint8_t* out) noexcept {
    // A character is in the alphabet when the bits its low and high nibbles select in
    // these tables have nothing in common.
    const __m256i lowNibbleBits = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13,
                                                   0x1a, 0x1b, 0x1b, 0x1b, 0x1a,  //
                                                   0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13,
                                                   0x1a, 0x1b, 0x1b, 0x1b, 0x1a);
    const __m256i highNibbleBits = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10,
                                                    0x10, 0x10, 0x10, 0x10, 0x10,  //
                                                    0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10,
                                                    0x10, 0x10, 0x10, 0x10, 0x10);
    // The offset from a character to its 6-bit value, by its high nibble ("/" one less).
    const __m256i offsets = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                             0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i slash = _mm256_set1_epi8(0x2f);
    // The 3 bytes of each group to the front of its lane, then the lanes packed.
    const __m256i gather = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1,  //
                                            2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i pack = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    std::size_t i = 0;
    for (; i + 44 <= count; i += 32, out += 24) {
        const __m256i chars = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        // Masking with 0x2f keeps the nibble the shuffles use and clears bit 7.
        const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(chars, 4), slash);
        const __m256i lowNibbles = _mm256_and_si256(chars, slash);
        if (!_mm256_testz_si256(_mm256_shuffle_epi8(lowNibbleBits, lowNibbles),
                                _mm256_shuffle_epi8(highNibbleBits, highNibbles))) {
            break;
        }
        const __m256i shift = _mm256_add_epi8(_mm256_cmpeq_epi8(chars, slash), highNibbles);
        const __m256i values = _mm256_add_epi8(chars, _mm256_shuffle_epi8(offsets, shift));
        // Pairs of values to 12 bits, pairs of those to the 24-bit group number.
        const __m256i pairs = _mm256_maddubs_epi16(values, _mm256_set1_epi32(0x01400140));
        const __m256i groups = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(groups, gather), pack);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), bytes);
    }
    return i;
}

#endif

}  // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    const std::size_t size = bytes.size();
    std::string text((size + 2) / 3 * 4, '\0');
    const std::uint8_t* in = bytes.data();
    auto* out = reinterpret_cast<std::uint8_t*>(text.data());
    std::size_t i = 0;
#if ZORUN_BASE64_AVX2
    if (base64HasAvx2()) {
        i = base64EncodeAvx2(in, size, out);
        out += i / 3 * 4;
    }
#endif
    // Six bytes at a time from one 8-byte load, written as one 8-byte store.
    for (; i + 8 <= size; i += 6, out += 8) {
        const std::uint64_t bits = base64LoadBigEndian(in + i);
        const std::uint64_t chars = static_cast<std::uint64_t>(Base64Pairs[bits >> 52]) << 48 |
                                    static_cast<std::uint64_t>(Base64Pairs[(bits >> 40) & 0xfff]) << 32 |
                                    static_cast<std::uint64_t>(Base64Pairs[(bits >> 28) & 0xfff]) << 16 |
                                    static_cast<std::uint64_t>(Base64Pairs[(bits >> 16) & 0xfff]);
        base64StoreBigEndian<std::uint64_t>(chars, out);
    }
    for (; i + 3 <= size; i += 3, out += 4) {
        const std::uint32_t group = static_cast<std::uint32_t>(in[i]) << 16 |
                                    static_cast<std::uint32_t>(in[i + 1]) << 8 | in[i + 2];
        base64StoreBigEndian<std::uint16_t>(Base64Pairs[group >> 12], out);
        base64StoreBigEndian<std::uint16_t>(Base64Pairs[group & 0xfff], out + 2);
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
#if ZORUN_BASE64_AVX2
    if (base64HasAvx2()) {
        const std::size_t decoded = base64DecodeAvx2(in, static_cast<std::size_t>(last - in), out);
        in += decoded;
        out += decoded / 4 * 3;
    }
#endif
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
