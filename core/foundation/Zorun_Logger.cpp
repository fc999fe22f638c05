/*
 * Filters messages by level and supplies the tags for levels.
 */
#include "core/foundation/Zorun_Logger.h"

#include <array>

namespace Zorun {

void Logger::log(std::uint8_t level, const std::string& message) {
    if (level >= minimumLevel_) {
        write(level, message);
    }
}

const std::string& Logger::levelName(std::uint8_t level) {
    static const std::array<std::string, 6> tags = {"MSG", "DBG", "INF", "WNG", "ERR", "CRI"};
    // Level 37 gives index 3, "WNG"; without the cap, 255 would index 25.
    return tags[level >= 50 ? 5 : level / 10];
}

}  // namespace Zorun
