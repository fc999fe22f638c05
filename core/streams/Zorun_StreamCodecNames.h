#pragma once

#include <string>

namespace Zorun {

// The names of the three stream formats, shared by the codecs, their streams and the
// codec registry.
struct StreamCodecNames {
    static inline const std::string Raw{"StreamRaw"};
    static inline const std::string Binary{"StreamBinary"};
    static inline const std::string TokenBinary{"StreamTokenBinary"};
};

}  // namespace Zorun
