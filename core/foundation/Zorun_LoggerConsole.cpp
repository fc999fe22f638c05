/*
 * Formats an accepted message into one string, then prints it under a process-wide lock.
 */
#include "core/foundation/Zorun_LoggerConsole.h"

#include "core/foundation/Zorun_ForkHold.h"

#include <iostream>
#include <mutex>

namespace Zorun {

std::shared_ptr<LoggerConsole> LoggerConsole::make(std::uint8_t minimumLevel) {
    return std::make_shared<LoggerConsole>(minimumLevel);
}

void LoggerConsole::write(std::uint8_t level, const std::string& message) {
    std::string line;
    // Five extra characters: a three-letter tag, the colon and the newline.
    line.reserve(message.size() + 5);
    line.append(levelName(level)).append(":").append(message).push_back('\n');
    // Lines from several threads (the server's clients) never interleave.
    static std::mutex consoleLock;
    // Declared after the mutex, so it is destroyed before it.
    static const ForkHold forkHold(consoleLock);
    const std::lock_guard<std::mutex> guard(consoleLock);
    std::cout << line;
}

}  // namespace Zorun
