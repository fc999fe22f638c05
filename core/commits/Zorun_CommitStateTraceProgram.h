#pragma once

#include "core/commits/Zorun_CommitHeader.h"

#include <memory>
#include <vector>

namespace Zorun {

class ValueProcessorTrace;

// One program replayed for a traced document: the header of its commit (null for the
// pending mutations of a mutable state) and the trace of its opcodes for the key, with
// the enabled flag they were applied with. Immutable once made.
class CommitStateTraceProgram {
    struct Token {};

public:
    // Called by make only.
    CommitStateTraceProgram(Token, std::shared_ptr<CommitHeader> header,
                            std::shared_ptr<ValueProcessorTrace> trace) noexcept
        : header(std::move(header)), trace(std::move(trace)) {}

    // A new shared record.
    static std::shared_ptr<CommitStateTraceProgram> make(const std::shared_ptr<CommitHeader>& header,
                                                         const std::shared_ptr<ValueProcessorTrace>& trace);

    const std::shared_ptr<CommitHeader> header;
    const std::shared_ptr<ValueProcessorTrace> trace;
};

// In the order the programs were applied.
using CommitStateTracePrograms = std::vector<std::shared_ptr<CommitStateTraceProgram>>;

}  // namespace Zorun
