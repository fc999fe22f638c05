#pragma once

#include "core/paths/Zorun_ValueOpcode.h"
#include "core/paths/Zorun_ValueProcessorTrace.h"

#include <memory>

namespace Zorun {

class Value;
class ValueMap;
class ValueSet;
class ValueXArray;

// Replays opcodes exactly as ValueProcessor does and records in a trace, for each
// opcode tried, whether it applied or the text of the error it raised. Opcodes the
// replay skips leave no record. Stateless; errors carry the component
// "Zorun.ValueProcessorTraced".
class ValueProcessorTraced {
public:
    ValueProcessorTraced() = delete;

    // Replays the opcodes on the document (null while there is none) as an enabled or
    // a disabled commit, by the trace's enabled flag. An error deriving from
    // std::exception becomes the text of its record and the next opcode follows; any
    // other leaves process.
    static void process(const std::shared_ptr<ValueProcessorTrace>& trace, const ValueOpcodes& opcodes,
                        std::shared_ptr<Value>& document);
    // Applies one opcode as an enabled commit and records the outcome.
    static void processOpcode(const std::shared_ptr<ValueProcessorTrace>& trace,
                              const std::shared_ptr<ValueOpcode>& opcode, std::shared_ptr<Value>& document);

    // The checks of ValueProcessor with this class's component.
    static std::shared_ptr<ValueSet> checkSet(const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueMap> checkMap(const std::shared_ptr<Value>& value);
    static std::shared_ptr<ValueXArray> checkXArray(const std::shared_ptr<Value>& value);
};

}  // namespace Zorun
