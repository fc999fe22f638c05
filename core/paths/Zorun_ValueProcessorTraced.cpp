/*
 * Replays opcodes through the steps of ValueProcessor and keeps a record of the outcomes. The
 * trace's enabled flag selects the step, and one shared helper runs it, turning its result or its
 * error into at most one record. Passing this file's own component name makes kind errors name the
 * traced replay.
 */
#include "core/paths/Zorun_ValueProcessorTraced.h"

#include "core/paths/Zorun_ValueProcessor.h"

#include <exception>

namespace Zorun {

namespace {
const std::string ValueProcessorTracedComponent = "Zorun.ValueProcessorTraced";

// Applies the opcode with the step and records the outcome: nothing when the step
// skipped it, the error's text when it raised one of the standard kind.
template <typename Step>
void tracedStep(const std::shared_ptr<ValueProcessorTrace>& trace, const std::shared_ptr<ValueOpcode>& opcode,
                std::shared_ptr<Value>& document, const Step& step) {
    bool applied = false;
    try {
        applied = step(ValueProcessorTracedComponent, *opcode, document);
    } catch (const std::exception& error) {
        // Nothing is rolled back: changes made before the error stay in the document, and
        // returning normally lets the caller's loop go on.
        trace->add(opcode, error.what());
        return;
    }
    // False means the step skipped the opcode, for example an update of a disabled xarray
    // position, and leaves no record.
    if (applied) {
        trace->add(opcode);
    }
}
}  // namespace

void ValueProcessorTraced::process(const std::shared_ptr<ValueProcessorTrace>& trace, const ValueOpcodes& opcodes,
                                   std::shared_ptr<Value>& document) {
    for (const auto& opcode : opcodes) {
        if (trace->enabled()) {
            processOpcode(trace, opcode, document);
        } else {
            // Both steps share one signature and neither is overloaded, so the bare function name
            // is enough to deduce Step.
            tracedStep(trace, opcode, document, ValueProcessor::applyDisabled);
        }
    }
}

void ValueProcessorTraced::processOpcode(const std::shared_ptr<ValueProcessorTrace>& trace,
                                         const std::shared_ptr<ValueOpcode>& opcode, std::shared_ptr<Value>& document) {
    tracedStep(trace, opcode, document, ValueProcessor::applyEnabled);
}

std::shared_ptr<ValueSet> ValueProcessorTraced::checkSet(const std::shared_ptr<Value>& value) {
    return ValueProcessor::checkSet(ValueProcessorTracedComponent, value);
}

std::shared_ptr<ValueMap> ValueProcessorTraced::checkMap(const std::shared_ptr<Value>& value) {
    return ValueProcessor::checkMap(ValueProcessorTracedComponent, value);
}

std::shared_ptr<ValueXArray> ValueProcessorTraced::checkXArray(const std::shared_ptr<Value>& value) {
    return ValueProcessor::checkXArray(ValueProcessorTracedComponent, value);
}

}  // namespace Zorun
