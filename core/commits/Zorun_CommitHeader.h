#pragma once

#include "core/foundation/Zorun_CommitId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Zorun {

// The metadata of one commit: its id, the commit it was made on (the invalid id for a
// first commit), when it was made (seconds since the Unix epoch, to the millisecond),
// a free label, its kind (a CommitType value) and its target (the invalid id for a
// Mutations commit). Immutable once made; only parent, kind and target (with the data)
// make up the id.
class CommitHeader {
    struct Token {};

public:
    // Called by make only.
    CommitHeader(Token, const CommitId& commitId, const CommitId& parentCommitId, double timestamp,
                 std::string&& label, std::uint32_t commitType, const CommitId& targetCommitId) noexcept;

    // A new shared header; the arguments come in another order than the fields.
    static std::shared_ptr<CommitHeader> make(const CommitId& commitId, const CommitId& parentCommitId,
                                              std::string label, std::uint32_t commitType,
                                              const CommitId& targetCommitId, double timestamp);
    // The same, allocated through the allocator.
    template <typename Allocator>
    static std::shared_ptr<CommitHeader> allocate(const Allocator& allocator, const CommitId& commitId,
                                                  const CommitId& parentCommitId, std::string&& label,
                                                  std::uint32_t commitType, const CommitId& targetCommitId,
                                                  double timestamp) {
        return std::allocate_shared<CommitHeader>(allocator, Token{}, commitId, parentCommitId, timestamp,
                                                  std::move(label), commitType, targetCommitId);
    }

    const CommitId commit_id;
    const CommitId parent_commit_id;
    const double timestamp;
    const std::string label;
    const std::uint32_t commit_type;
    const CommitId target_commit_id;
};

}  // namespace Zorun
