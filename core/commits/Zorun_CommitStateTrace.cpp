/*
 * Builds the record of a traced document, moving each argument on into a const field; taking them
 * by value lets a caller give up its list of programs without copying it.
 */
#include "core/commits/Zorun_CommitStateTrace.h"

namespace Zorun {

std::shared_ptr<CommitStateTrace> CommitStateTrace::make(std::shared_ptr<Attachment> attachment,
                                                         std::shared_ptr<ValueKey> key,
                                                         std::shared_ptr<ValueOptional> value,
                                                         CommitStateTracePrograms programs) {
    return std::make_shared<CommitStateTrace>(Token{}, std::move(attachment), std::move(key), std::move(value),
                                              std::move(programs));
}

}  // namespace Zorun
