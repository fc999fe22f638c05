#pragma once

#include "core/commits/Zorun_ChunkedArray.h"
#include "core/commits/Zorun_CommitHeader.h"

#include <memory>
#include <vector>

namespace Zorun {

class ValueProgram;

// One Mutations commit met by the evaluation walk of a commit: whether its program
// counts at the evaluated commit, its header and its decoded program (both shared with
// the cached commit). Immutable once made.
class CommitEvalAction {
    struct Token {};

public:
    // Called by make only.
    CommitEvalAction(Token, bool enabled, std::shared_ptr<CommitHeader> header,
                     std::shared_ptr<ValueProgram> program) noexcept
        : enabled(enabled), header(std::move(header)), program(std::move(program)) {}

    // A new shared action.
    static std::shared_ptr<CommitEvalAction> make(bool enabled, std::shared_ptr<CommitHeader> header,
                                                  std::shared_ptr<ValueProgram> program);

    const bool enabled;
    const std::shared_ptr<CommitHeader> header;
    const std::shared_ptr<ValueProgram> program;
};

// In walk order: index 0 is the first commit met, later indexes lie further back.
using CommitEvalActions = std::vector<std::shared_ptr<CommitEvalAction>>;
// The same actions in the reverse order, last met first, in chunks that the states of
// neighbouring commits share.
using CommitEvalActionArray = ChunkedArray<std::shared_ptr<CommitEvalAction>>;

}  // namespace Zorun
