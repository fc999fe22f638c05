#pragma once

#include <cstdint>

namespace Zorun {

// How the bytes of a blob group into elements: each element is components values
// of one numeric data type. "uchar-1" is the default.
struct BlobLayout {
    std::int32_t dataType = 0;
    std::uint8_t components = 1;
};

}  // namespace Zorun
