/*
 * A logger without output; mayLog still follows the minimum level, so callers may build messages
 * that are then dropped.
 */
#pragma once

#include "core/foundation/Zorun_Logger.h"

#include <memory>

namespace Zorun {

// Discards every message.
class LoggerNull : public Logger {
public:
    static std::shared_ptr<LoggerNull> make(std::uint8_t minimumLevel);

    explicit LoggerNull(std::uint8_t minimumLevel) : Logger(minimumLevel) {}

    void write(std::uint8_t, const std::string&) override {}
};

}  // namespace Zorun
