#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Zorun {

class ValueOpcode;

// The record of one opcode of a traced replay: the opcode (shared with its program)
// and, when it failed, the text of the error it raised.
class ValueProcessorTraceOpcode {
    struct Token {};

public:
    // Called by make only.
    ValueProcessorTraceOpcode(Token, std::shared_ptr<ValueOpcode> opcode, std::optional<std::string> exception) noexcept
        : opcode_(std::move(opcode)), exception_(std::move(exception)) {}

    // A record of the two (moved in).
    static std::shared_ptr<ValueProcessorTraceOpcode> make(std::shared_ptr<ValueOpcode> opcode,
                                                           std::optional<std::string> exception);

    const std::shared_ptr<ValueOpcode>& opcode() const noexcept { return opcode_; }
    // Nothing when the opcode applied without error, else the error's full text.
    const std::optional<std::string>& exception() const noexcept { return exception_; }

private:
    const std::shared_ptr<ValueOpcode> opcode_;
    const std::optional<std::string> exception_;
};

}  // namespace Zorun
