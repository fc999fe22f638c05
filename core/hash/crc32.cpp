#include "core/hash/crc32.h"

#include "core/foundation/Zorun_ByteOrder.h"
#include "core/hash/hash_common.h"
#include "core/hash/hash_cpu.h"

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZORUN_CRC32_FOLDING 1
#endif

namespace Zorun {

namespace {

using Crc32Tables = std::array<std::array<std::uint32_t, 256>, 8>;

// T0 is the byte table of the polynomial; Tk[i] = (Tk-1[i] >> 8) ^ T0[Tk-1[i] & 0xff]
// advances Tk-1[i] by one more zero byte.
constexpr Crc32Tables makeCrc32Tables() {
    Crc32Tables tables{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1u) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        tables[0][i] = value;
    }
    for (std::size_t k = 1; k < tables.size(); ++k) {
        for (std::size_t i = 0; i < 256; ++i) {
            tables[k][i] = (tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xffu];
        }
    }
    return tables;
}

constexpr Crc32Tables crc32Tables = makeCrc32Tables();

// Slicing by 8: the running (uncomplemented) value is folded into the first 4 of
// every 8 bytes, and the 8 bytes are looked up in the 8 tables at once.
std::uint32_t crc32Sliced(std::uint32_t value, const std::uint8_t* bytes, std::size_t count) noexcept {
    const auto& t = crc32Tables;
    while (count >= 8) {
        const std::uint32_t low = value ^ ByteOrder::loadLittleEndian<std::uint32_t>(bytes);
        const std::uint32_t high = ByteOrder::loadLittleEndian<std::uint32_t>(bytes + 4);
        value = t[7][low & 0xffu] ^ t[6][(low >> 8) & 0xffu] ^ t[5][(low >> 16) & 0xffu] ^ t[4][low >> 24] ^
                t[3][high & 0xffu] ^ t[2][(high >> 8) & 0xffu] ^ t[1][(high >> 16) & 0xffu] ^ t[0][high >> 24];
        bytes += 8;
        count -= 8;
    }
    while (count-- > 0) {
        value = (value >> 8) ^ t[0][(value ^ *bytes++) & 0xffu];
    }
    return value;
}

#ifdef ZORUN_CRC32_FOLDING
#define ZORUN_CRC32_TARGET __attribute__((target("pclmul,sse4.1"), always_inline)) inline

ZORUN_CRC32_TARGET __m128i crc32Load(const std::uint8_t* bytes) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
}

// The lane multiplied by the two fold constants (low and high halves) and added
// into the next lane.
ZORUN_CRC32_TARGET __m128i crc32Fold(__m128i lane, __m128i next, __m128i constants) noexcept {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(high, low), next);
}

// Folds 16-byte lanes with carry-less multiplication by the powers of x modulo the
// polynomial (bit-reflected), four lanes at a time, then one lane at a time, and
// reduces the last 128 bits to 32 with Barrett's method. count is a multiple of 16
// and at least 64; value is the running (uncomplemented) CRC.
__attribute__((target("pclmul,sse4.1"))) std::uint32_t crc32Folded(std::uint32_t value,
                                                                     const std::uint8_t* bytes,
                                                                     std::size_t count) noexcept {
    // x^(512+32) and x^(512-32), x^(128+32) and x^(128-32), x^64 mod P, and the
    // Barrett constants (P and floor(x^64 / P)), all bit-reflected.
    const __m128i fold4 = _mm_set_epi64x(0x01c6e41596ll, 0x0154442bd4ll);
    const __m128i fold1 = _mm_set_epi64x(0x00ccaa009ell, 0x01751997d0ll);
    const __m128i fold64 = _mm_set_epi64x(0, 0x0163cd6124ll);
    const __m128i barrett = _mm_set_epi64x(0x01f7011641ll, 0x01db710641ll);
    const __m128i low32 = _mm_setr_epi32(~0, 0, ~0, 0);

    __m128i x1 = _mm_xor_si128(crc32Load(bytes), _mm_cvtsi32_si128(static_cast<int>(value)));
    __m128i x2 = crc32Load(bytes + 16);
    __m128i x3 = crc32Load(bytes + 32);
    __m128i x4 = crc32Load(bytes + 48);
    bytes += 64;
    count -= 64;
    while (count >= 64) {
        x1 = crc32Fold(x1, crc32Load(bytes), fold4);
        x2 = crc32Fold(x2, crc32Load(bytes + 16), fold4);
        x3 = crc32Fold(x3, crc32Load(bytes + 32), fold4);
        x4 = crc32Fold(x4, crc32Load(bytes + 48), fold4);
        bytes += 64;
        count -= 64;
    }
    x1 = crc32Fold(x1, x2, fold1);
    x1 = crc32Fold(x1, x3, fold1);
    x1 = crc32Fold(x1, x4, fold1);
    while (count >= 16) {
        x1 = crc32Fold(x1, crc32Load(bytes), fold1);
        bytes += 16;
        count -= 16;
    }

    // 128 bits to 64.
    __m128i x2r = _mm_clmulepi64_si128(x1, fold1, 0x10);
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2r);
    x2r = _mm_srli_si128(x1, 4);
    x1 = _mm_and_si128(x1, low32);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, fold64, 0x00), x2r);

    // Barrett reduction to 32 bits.
    __m128i quotient = _mm_and_si128(x1, low32);
    quotient = _mm_clmulepi64_si128(quotient, barrett, 0x10);
    quotient = _mm_and_si128(quotient, low32);
    quotient = _mm_clmulepi64_si128(quotient, barrett, 0x00);
    x1 = _mm_xor_si128(x1, quotient);
    return static_cast<std::uint32_t>(_mm_extract_epi32(x1, 1));
}
#undef ZORUN_CRC32_TARGET
#endif

std::uint32_t crc32Running(std::uint32_t value, const std::uint8_t* bytes, std::size_t count) noexcept {
#ifdef ZORUN_CRC32_FOLDING
    if (count >= 64 && HashCpu::carrylessMultiply()) {
        const std::size_t folded = count & ~std::size_t{15};
        value = crc32Folded(value, bytes, folded);
        bytes += folded;
        count -= folded;
    }
#endif
    return crc32Sliced(value, bytes, count);
}

}  // namespace

void crc32_init(crc32_state& state) noexcept { state.crc = 0; }

void crc32_update(crc32_state& state, const void* data, std::size_t count) noexcept {
    if (count == 0) {
        return;
    }
    state.crc = ~crc32Running(~state.crc, static_cast<const std::uint8_t*>(data), count);
}

void crc32_digest(const crc32_state& state, std::uint8_t digest[4]) noexcept {
    ByteOrder::storeBigEndian(state.crc, digest);
}

std::string crc32_hexdigest(const crc32_state& state) {
    std::uint8_t digest[4];
    crc32_digest(state, digest);
    return HashCommon::hexText(digest, sizeof digest);
}

std::string crc32_hash(crc32_state& scratch, const void* data, std::size_t count) {
    crc32_init(scratch);
    crc32_update(scratch, data, count);
    return crc32_hexdigest(scratch);
}

}  // namespace Zorun
