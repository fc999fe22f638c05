/*
 * Makes the shared, immutable record of one commit met by the evaluation walk, moving both
 * pointers in so that header and program are shared, not copied.
 */
#include "core/commits/Zorun_CommitEvalAction.h"

namespace Zorun {

std::shared_ptr<CommitEvalAction> CommitEvalAction::make(bool enabled, std::shared_ptr<CommitHeader> header,
                                                         std::shared_ptr<ValueProgram> program) {
    return std::make_shared<CommitEvalAction>(Token{}, enabled, std::move(header), std::move(program));
}

}  // namespace Zorun
