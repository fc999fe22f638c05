#pragma once

#include "core/foundation/Zorun_Blob.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Zorun {

// The standard Base64 text of RFC 4648: the alphabet A-Z, a-z, 0-9, "+", "/", padded
// with "=" to a multiple of 4 characters, without line breaks.
class Base64 {
public:
    Base64() = delete;

    // The Base64 text of the bytes; empty for no bytes.
    static std::string encode(std::span<const std::uint8_t> bytes);

    // The bytes of a Base64 text. Throws Base64Errors (component "Zorun.Base64"):
    // "Invalid base64 length!" when the length is not a multiple of 4, "Invalid
    // character in base64!" for a character outside the alphabet that is not "=", and
    // "Invalid padding in base64!" for a "=" that is not the last character or the
    // last two characters of the text. Unused bits of the last data character are
    // ignored.
    static Blob decode(std::string_view text);
};

}  // namespace Zorun
