#pragma once

#include "core/commits/Zorun_CommitStateTraceProgram.h"

#include <memory>

namespace Zorun {

class Attachment;
class ValueKey;
class ValueOptional;

// How one document came to be what it is in a state: the attachment and key asked
// for, the document as the state gives it (an optional of the attachment's optional
// document type, nil when there is none) and every program that has opcodes for the
// key, in the order applied. Immutable once made.
class CommitStateTrace {
    struct Token {};

public:
    // Called by make only.
    CommitStateTrace(Token, std::shared_ptr<Attachment> attachment, std::shared_ptr<ValueKey> key,
                     std::shared_ptr<ValueOptional> value, CommitStateTracePrograms programs) noexcept
        : attachment(std::move(attachment)), key(std::move(key)), value(std::move(value)),
          programs(std::move(programs)) {}

    // A new shared trace; the arguments are moved in.
    static std::shared_ptr<CommitStateTrace> make(std::shared_ptr<Attachment> attachment,
                                                  std::shared_ptr<ValueKey> key, std::shared_ptr<ValueOptional> value,
                                                  CommitStateTracePrograms programs);

    const std::shared_ptr<Attachment> attachment;
    const std::shared_ptr<ValueKey> key;
    const std::shared_ptr<ValueOptional> value;
    const CommitStateTracePrograms programs;
};

}  // namespace Zorun
