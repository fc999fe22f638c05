/*
 * Validates UTF-8 in one forward pass: the lead byte fixes the length of a sequence and the range
 * of its second byte, and later bytes need only lie in 0x80 to 0xBF. Empty input is valid.
 */
#include "core/foundation/Zorun_Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Zorun {

bool isValidUtf8(std::string_view bytes) noexcept {
    std::size_t i = 0;
    const std::size_t size = bytes.size();
    while (i < size) {
        const auto lead = static_cast<std::uint8_t>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint8_t low = 0x80;   // bounds of the second byte, which exclude overlong forms,
        std::uint8_t high = 0xBF;  // surrogates and code points above U+10FFFF
        // 0xC0 and 0xC1 could only encode values below 0x80, so two-byte leads start at 0xC2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 9F would encode U+07FF at most, which fits two bytes; ED A0 would start the
            // surrogates at U+D800.
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // Keeps the reads below in bounds; i < size, so the subtraction cannot wrap.
        if (size - i < length) {
            return false;
        }
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        if (second < low || second > high) {
            return false;
        }
        for (std::size_t k = 2; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(bytes[i + k]);
            if (next < 0x80 || next > 0xBF) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace Zorun
