/*
 * Collects log lines in a vector guarded by a mutex.
 */
#include "core/foundation/Zorun_LoggerReport.h"

namespace Zorun {

std::shared_ptr<LoggerReport> LoggerReport::make(std::uint8_t minimumLevel) {
    return std::make_shared<LoggerReport>(minimumLevel);
}

void LoggerReport::write(std::uint8_t level, const std::string& message) {
    // Formatted before locking, which keeps the locked part short.
    std::string line = levelName(level) + ":" + message;
    const std::lock_guard lock(mutex_);
    messages_.push_back(std::move(line));
}

std::vector<std::string> LoggerReport::messages() const {
    const std::lock_guard lock(mutex_);
    // The copy is finished before the lock is released.
    return messages_;
}

}  // namespace Zorun
