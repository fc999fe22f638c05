#pragma once

#include "core/commits/Zorun_CommitHeader.h"
#include "core/foundation/Zorun_Blob.h"

#include <memory>
#include <vector>

namespace Zorun {

class StreamCodecInstancing;

// A commit as stored and exchanged: its header and its data (the encoded opcode list
// of a Mutations commit, empty for the other kinds). Immutable once made.
class CommitData {
    struct Token {};

public:
    // Called by make only.
    CommitData(Token, std::shared_ptr<CommitHeader> header, Blob data) noexcept
        : header(std::move(header)), data(std::move(data)) {}

    // A new shared record; the bytes are moved in.
    static std::shared_ptr<CommitData> make(std::shared_ptr<CommitHeader> header, Blob data);

    // The id recomputed from the record's parent, kind, target and data with the codec;
    // the stored commit id is not read. The codec's stream errors pass through.
    static CommitId computeCommitId(const CommitData& record, const std::shared_ptr<StreamCodecInstancing>& codec);

    // The records in dependency order: each after its parent and, for a Disable, Enable or
    // Merge commit, after its target; of two children of one commit, the one of the
    // greater id comes first, with its descendants. The records are shared, not copied;
    // a record of the invalid id is left out, and an id listed twice yields its
    // first record twice. A target not in the list is not waited for. Throws std::out_of_range when
    // a parent is neither in the list nor the invalid id.
    static std::vector<std::shared_ptr<CommitData>> sort(const std::vector<std::shared_ptr<CommitData>>& commitDatas);

    const std::shared_ptr<CommitHeader> header;
    const Blob data;
};

}  // namespace Zorun
