#pragma once

#include <string_view>

namespace Zorun {

// Whether the bytes are well-formed UTF-8: no overlong form, no surrogate, nothing
// above U+10FFFF and no sequence cut short.
bool isValidUtf8(std::string_view bytes) noexcept;

}  // namespace Zorun
