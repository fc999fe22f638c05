/*
 * Prints log messages to standard output, building each line in full first so that level, text and
 * newline go out in one insertion.
 */
#include "Zorun_LoggerConsole.h"

#include <iostream>

namespace Zorun {

std::shared_ptr<LoggerConsole> LoggerConsole::make(std::uint8_t minimumLevel) {
    return std::make_shared<LoggerConsole>(minimumLevel);
}

void LoggerConsole::write(std::uint8_t level, const std::string& message) {
    std::string line;
    line.reserve(message.size() + 5);
    line.append(levelName(level)).append(":").append(message).push_back('\n');
    std::cout << line;
}

}  // namespace Zorun
