#include "Zorun_CommitData.h"

#include "Zorun_Commit.h"

namespace Zorun {

std::shared_ptr<CommitData> CommitData::make(std::shared_ptr<CommitHeader> header, Blob data) {
    return std::make_shared<CommitData>(Token{}, std::move(header), std::move(data));
}

CommitId CommitData::computeCommitId(const CommitData& record, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const CommitHeader& header = *record.header;
    return CommitId::fromBytes(Commit::encodeIdentity(header.parent_commit_id, header.commit_type,
                                                      header.target_commit_id, record.data, codec));
}

}  // namespace Zorun
