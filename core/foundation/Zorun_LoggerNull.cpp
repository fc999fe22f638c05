/*
 * Creates shared loggers that write nothing, whatever their minimum level.
 */
#include "core/foundation/Zorun_LoggerNull.h"

namespace Zorun {

std::shared_ptr<LoggerNull> LoggerNull::make(std::uint8_t minimumLevel) {
    return std::make_shared<LoggerNull>(minimumLevel);
}

}  // namespace Zorun
