#pragma once

#include "core/foundation/Zorun_ForkHold.h"
#include "core/foundation/Zorun_Logger.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Zorun {

// Keeps the "<tag>:<message>" lines in memory, oldest first. Safe to log into from
// several threads at once.
class LoggerReport : public Logger {
public:
    static std::shared_ptr<LoggerReport> make(std::uint8_t minimumLevel);

    explicit LoggerReport(std::uint8_t minimumLevel) : Logger(minimumLevel) {}

    void write(std::uint8_t level, const std::string& message) override;

    // A copy of the kept lines, oldest first.
    std::vector<std::string> messages() const;

private:
    mutable std::mutex mutex_;
    const ForkHold forkHold_{mutex_};
    std::vector<std::string> messages_;
};

}  // namespace Zorun
