/*
 * Builds replay traces and appends one record per call, in call order; nullopt marks an opcode
 * that raised no error, while a string, even an empty one, marks a failure.
 */
#include "core/paths/Zorun_ValueProcessorTrace.h"

namespace Zorun {

std::shared_ptr<ValueProcessorTrace> ValueProcessorTrace::make(bool enabled) {
    return std::make_shared<ValueProcessorTrace>(Token{}, enabled);
}

void ValueProcessorTrace::add(const std::shared_ptr<ValueOpcode>& opcode) {
    opcodes_.push_back(ValueProcessorTraceOpcode::make(opcode, std::nullopt));
}

void ValueProcessorTrace::add(const std::shared_ptr<ValueOpcode>& opcode, std::string exception) {
    opcodes_.push_back(ValueProcessorTraceOpcode::make(opcode, std::move(exception)));
}

}  // namespace Zorun
