#include "core/commits/Zorun_CommitData.h"

#include "core/commits/Zorun_Commit.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/foundation/Zorun_DependencyGraph.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace Zorun {

std::shared_ptr<CommitData> CommitData::make(std::shared_ptr<CommitHeader> header, Blob data) {
    return std::make_shared<CommitData>(Token{}, std::move(header), std::move(data));
}

CommitId CommitData::computeCommitId(const CommitData& record, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const CommitHeader& header = *record.header;
    return Commit::identityId(header.parent_commit_id, header.commit_type, header.target_commit_id, record.data,
                              codec);
}

std::vector<std::shared_ptr<CommitData>> CommitData::sort(const std::vector<std::shared_ptr<CommitData>>& commitDatas) {
    // Node 0 is the invalid id, the parent of every first commit; node k the k-th record.
    // An id listed twice keeps the index and the record of its first listing.
    std::unordered_map<CommitId, std::uint64_t> indexOf;
    indexOf.reserve(commitDatas.size() + 1);
    indexOf.emplace(CommitId::invalid(), 0);
    std::vector<std::uint64_t> firstListed;
    firstListed.reserve(commitDatas.size());
    for (std::uint64_t k = 0; k < commitDatas.size(); ++k) {
        const CommitId& id = commitDatas[k]->header->commit_id;
        if (indexOf.emplace(id, k + 1).second) {
            firstListed.push_back(k);
        }
    }
    // The edges are added walking the records in ascending id order.
    std::sort(firstListed.begin(), firstListed.end(), [&](std::uint64_t a, std::uint64_t b) {
        return commitDatas[a]->header->commit_id < commitDatas[b]->header->commit_id;
    });

    DependencyGraph graph(commitDatas.size() + 1);
    for (const std::uint64_t k : firstListed) {
        const CommitHeader& header = *commitDatas[k]->header;
        const auto parent = indexOf.find(header.parent_commit_id);
        if (parent == indexOf.end()) {
            throw std::out_of_range("the parent " + header.parent_commit_id.representation() + " of commit " +
                                    header.commit_id.representation() + " is not in the list");
        }
        const std::uint64_t node = indexOf.at(header.commit_id);
        graph.addEdge(parent->second, node);
        if (header.commit_type != static_cast<std::uint32_t>(CommitType::Mutations)) {
            // A target deleted from the list (a Disable or Enable of a deleted head) has
            // nothing left to come after.
            const auto target = indexOf.find(header.target_commit_id);
            if (target != indexOf.end()) {
                graph.addEdge(target->second, node);
            }
        }
    }

    std::vector<std::shared_ptr<CommitData>> sorted;
    sorted.reserve(commitDatas.size());
    for (const std::uint64_t index : graph.topologicalOrder()) {
        if (index == 0) {
            continue;
        }
        const CommitId& id = commitDatas[index - 1]->header->commit_id;
        if (id.isValid()) {
            sorted.push_back(commitDatas[indexOf.at(id) - 1]);
        }
    }
    return sorted;
}

}  // namespace Zorun
