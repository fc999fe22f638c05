#pragma once

#include "core/foundation/Zorun_Logger.h"

#include <memory>

namespace Zorun {

// Writes "<tag>:<message>" lines to the process's standard output, one whole line at a
// time even when several threads log at once.
class LoggerConsole : public Logger {
public:
    static std::shared_ptr<LoggerConsole> make(std::uint8_t minimumLevel);

    explicit LoggerConsole(std::uint8_t minimumLevel) : Logger(minimumLevel) {}

    void write(std::uint8_t level, const std::string& message) override;
};

}  // namespace Zorun
