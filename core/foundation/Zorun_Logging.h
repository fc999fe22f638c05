#pragma once

#include <cstdint>
#include <string>

namespace Zorun {

// Where the core reports progress; handed in by the caller. Levels run from 0 to
// 255: debug 10, info 20, warning 30, error 40, critical 50.
class Logging {
public:
    virtual ~Logging() = default;

    // Logs the message at the level, as the implementation decides.
    virtual void log(std::uint8_t level, const std::string& message) = 0;
    // False when a message of the level would surely be dropped, so that the caller
    // can skip making it; true when it may be kept.
    virtual bool mayLog(std::uint8_t) const noexcept { return true; }

    void debug(const std::string& message) { log(10, message); }
    void info(const std::string& message) { log(20, message); }
    void warning(const std::string& message) { log(30, message); }
    void error(const std::string& message) { log(40, message); }
    void critical(const std::string& message) { log(50, message); }
};

}  // namespace Zorun
