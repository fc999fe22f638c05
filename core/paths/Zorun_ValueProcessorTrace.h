#pragma once

#include "core/paths/Zorun_ValueProcessorTraceOpcode.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class ValueOpcode;

// The trace of one replay: whether the commit replayed is enabled, and one record per
// opcode tried, in order.
class ValueProcessorTrace {
    struct Token {};

public:
    using Records = std::vector<std::shared_ptr<ValueProcessorTraceOpcode>>;

    // Called by make only.
    ValueProcessorTrace(Token, bool enabled) noexcept : enabled_(enabled) {}

    // A new trace without records.
    static std::shared_ptr<ValueProcessorTrace> make(bool enabled);

    bool enabled() const noexcept { return enabled_; }
    const Records& opcodes() const noexcept { return opcodes_; }

    // Appends a record of the opcode without error text.
    void add(const std::shared_ptr<ValueOpcode>& opcode);
    // Appends a record of the opcode with the error text.
    void add(const std::shared_ptr<ValueOpcode>& opcode, std::string exception);

private:
    const bool enabled_;
    Records opcodes_;
};

}  // namespace Zorun
