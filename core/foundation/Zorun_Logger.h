#pragma once

#include "core/foundation/Zorun_Logging.h"

#include <cstdint>
#include <string>

namespace Zorun {

// A logger that drops messages below its minimum level and writes the others.
class Logger : public Logging {
public:
    explicit Logger(std::uint8_t minimumLevel) : minimumLevel_(minimumLevel) {}

    // Drops the message when the level is below the minimum, else writes it.
    void log(std::uint8_t level, const std::string& message) override;
    bool mayLog(std::uint8_t level) const noexcept override { return level >= minimumLevel_; }

    // Outputs one accepted message.
    virtual void write(std::uint8_t level, const std::string& message) = 0;

    std::uint8_t minimumLevel() const noexcept { return minimumLevel_; }

    // The tag of the level's decade: "MSG" below 10, then "DBG", "INF", "WNG", "ERR",
    // and "CRI" from 50.
    static const std::string& levelName(std::uint8_t level);

private:
    const std::uint8_t minimumLevel_;
};

}  // namespace Zorun
