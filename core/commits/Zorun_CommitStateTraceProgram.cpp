/*
 * Pairs a commit header, which may be null, with a trace; the record shares ownership of both.
 */
#include "core/commits/Zorun_CommitStateTraceProgram.h"

namespace Zorun {

std::shared_ptr<CommitStateTraceProgram> CommitStateTraceProgram::make(
    const std::shared_ptr<CommitHeader>& header, const std::shared_ptr<ValueProcessorTrace>& trace) {
    return std::make_shared<CommitStateTraceProgram>(Token{}, header, trace);
}

}  // namespace Zorun
