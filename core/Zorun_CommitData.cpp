/*
 * Creates commit records, derives a commit's id from its content, and sorts a list of records so
 * that each one follows those it depends on. The sort gives the records node numbers, passes their
 * parent and target links to a DependencyGraph as edges, and turns the resulting order of numbers
 * back into records.
 */
#include "Zorun_CommitData.h"

#include "Zorun_Commit.h"
#include "Zorun_CommitType.h"
#include "Zorun_DependencyGraph.h"

#include <map>
#include <stdexcept>

namespace Zorun {

std::shared_ptr<CommitData> CommitData::make(std::shared_ptr<CommitHeader> header, Blob data) {
    return std::make_shared<CommitData>(Token{}, std::move(header), std::move(data));
}

CommitId CommitData::computeCommitId(const CommitData& record, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const CommitHeader& header = *record.header;
    return CommitId::fromBytes(Commit::encodeIdentity(header.parent_commit_id, header.commit_type,
                                                      header.target_commit_id, record.data, codec));
}

std::vector<std::shared_ptr<CommitData>> CommitData::sort(const std::vector<std::shared_ptr<CommitData>>& commitDatas) {
    // Node 0 is the invalid id, the parent of every first commit; node k the k-th record.
    std::map<CommitId, std::shared_ptr<CommitData>> byId;
    std::vector<CommitId> idOfIndex{CommitId::invalid()};
    std::map<CommitId, std::uint64_t> indexOf{{CommitId::invalid(), 0}};
    idOfIndex.reserve(commitDatas.size() + 1);
    for (const std::shared_ptr<CommitData>& record : commitDatas) {
        const CommitId& id = record->header->commit_id;
        byId.try_emplace(id, record);
        indexOf.try_emplace(id, idOfIndex.size());
        idOfIndex.push_back(id);
    }

    DependencyGraph graph(idOfIndex.size());
    for (const auto& [id, record] : byId) {
        if (!id.isValid()) {
            continue;
        }
        const CommitHeader& header = *record->header;
        const auto parent = indexOf.find(header.parent_commit_id);
        // The graph has no node for an absent parent, so the sort stops here. A first commit
        // passes, because the invalid id is listed as node 0.
        if (parent == indexOf.end()) {
            throw std::out_of_range("the parent " + header.parent_commit_id.representation() + " of commit " +
                                    id.representation() + " is not in the list");
        }
        const std::uint64_t node = indexOf.at(id);
        // For a first commit A and a commit B made on it, nodes 1 and 2, the edges are 0 to 1 and
        // 1 to 2, which gives A, B.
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
    sorted.reserve(byId.size());
    for (const std::uint64_t index : graph.topologicalOrder()) {
        const CommitId& id = idOfIndex[index];
        // Node 0 stands for no record and is left out of the result.
        if (id.isValid()) {
            sorted.push_back(byId.at(id));
        }
    }
    return sorted;
}

}  // namespace Zorun
