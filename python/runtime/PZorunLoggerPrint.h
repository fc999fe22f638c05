#pragma once

#include "core/foundation/Zorun_Logger.h"

#include <memory>

// A core logger that writes each accepted message as the line "<level>:<message>"
// (the level number, not its tag) through the interpreter's builtin print, from
// whatever thread the core logs on.
class PZorunLoggerPrint : public Zorun::Logger {
public:
    static std::shared_ptr<PZorunLoggerPrint> make(std::uint8_t minimumLevel);

    explicit PZorunLoggerPrint(std::uint8_t minimumLevel) : Logger(minimumLevel) {}

    // Prints the line under the interpreter lock, looking print up in the builtins
    // on every call. A missing print, a text that is not UTF-8 and an error raised
    // by print lose the line; the error is cleared and an error the calling thread
    // had pending is kept. Does nothing once the interpreter is finalising.
    void write(std::uint8_t level, const std::string& message) override;
};
