/*
 * Builds a trace record in one shared allocation, moving both arguments in and passing the private
 * Token that the public constructor requires.
 */
#include "core/paths/Zorun_ValueProcessorTraceOpcode.h"

namespace Zorun {

std::shared_ptr<ValueProcessorTraceOpcode> ValueProcessorTraceOpcode::make(std::shared_ptr<ValueOpcode> opcode,
                                                                           std::optional<std::string> exception) {
    return std::make_shared<ValueProcessorTraceOpcode>(Token{}, std::move(opcode), std::move(exception));
}

}  // namespace Zorun
