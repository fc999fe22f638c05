/*
 * Builds the immutable metadata record of a commit, either directly or through the shared-pointer
 * factory.
 */
#include "core/commits/Zorun_CommitHeader.h"

namespace Zorun {

CommitHeader::CommitHeader(Token, const CommitId& commitId, const CommitId& parentCommitId, double timestamp,
                           std::string&& label, std::uint32_t commitType, const CommitId& targetCommitId) noexcept
    : commit_id(commitId),
      parent_commit_id(parentCommitId),
      timestamp(timestamp),
      label(std::move(label)),
      commit_type(commitType),
      target_commit_id(targetCommitId) {}

// The timestamp comes last here but fourth in the constructor, after the token and the two ids.
// Parent and target are both CommitId, so swapping them compiles and silently gives a wrong
// header.
std::shared_ptr<CommitHeader> CommitHeader::make(const CommitId& commitId, const CommitId& parentCommitId,
                                                 std::string label, std::uint32_t commitType,
                                                 const CommitId& targetCommitId, double timestamp) {
    return std::make_shared<CommitHeader>(Token{}, commitId, parentCommitId, timestamp, std::move(label), commitType,
                                          targetCommitId);
}

}  // namespace Zorun
