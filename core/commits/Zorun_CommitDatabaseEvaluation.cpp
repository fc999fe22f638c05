// The evaluation of the documents at a commit: the two walks of the commit graph, the
// walks kept and derived, and the states they make.

#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitErrors.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/commits/Zorun_CommitWalk.h"
#include "core/foundation/Zorun_CommitType.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Zorun {

std::size_t CommitDatabase::EdgeHash::operator()(const Edge& edge) const noexcept {
    const std::uint64_t from = edge.first.hash();
    return static_cast<std::size_t>(from ^ (edge.second.hash() + 0x9e3779b97f4a7c15ULL + (from << 6) + (from >> 2)));
}

CommitDatabase::Edges CommitDatabase::skipEdges(const CommitId& startId) {
    Edges result;
    if (!startId.isValid()) {
        return result;
    }
    Visited visited(1);
    visited.max_load_factor(1.0F);
    visited.insert(CommitId::invalid());
    std::vector<CommitId> stack{startId};
    const auto follow = [&](const CommitId& from, const CommitId& to) {
        if (visited.count(to) != 0) {
            result.emplace(from, to);
        } else {
            stack.push_back(to);
        }
    };
    while (!stack.empty()) {
        const CommitId id = stack.back();
        stack.pop_back();
        visited.insert(id);
        const CommitHeader& header = *commit(id)->header;
        if (header.commit_type == static_cast<std::uint32_t>(CommitType::Merge)) {
            follow(id, header.target_commit_id);
        }
        follow(id, header.parent_commit_id);
    }
    return result;
}

template <typename Visit>
bool CommitDatabase::walkEnabled(const CommitId& startId, const Edges* skip, EnabledMap& enabled, Visit&& visit) {
    if (!startId.isValid()) {
        return true;
    }
    // The work stays linear even in a graph no facade writes (a commit merged into its
    // own line): a commit reached through two edges here was taken twice by the first
    // walk, whose second pass made every edge out of it a skip edge.
    std::vector<std::pair<CommitId, bool>> stack{{startId, true}};
    while (!stack.empty()) {
        const auto [id, handedDown] = stack.back();
        stack.pop_back();
        const std::shared_ptr<Commit> loaded = commit(id);
        const CommitHeader& header = *loaded->header;
        if (skip == nullptr) {
            // Without a Merge commit the walk is one line down to the first commit, whose
            // edge to the invalid id is the one edge to skip.
            if (header.commit_type == static_cast<std::uint32_t>(CommitType::Merge)) {
                return false;
            }
            if (header.parent_commit_id.isValid()) {
                stack.emplace_back(header.parent_commit_id, handedDown);
            }
        } else if (skip->count(Edge(id, header.parent_commit_id)) == 0) {
            stack.emplace_back(header.parent_commit_id, handedDown);
        }
        const bool flag = visit(id, handedDown);
        visit.met(loaded, flag, handedDown);
        switch (static_cast<CommitType>(header.commit_type)) {
        case CommitType::Enable:
        case CommitType::Disable:
            if (flag) {
                enabled.emplace(header.target_commit_id,
                                static_cast<CommitType>(header.commit_type) == CommitType::Enable);
            }
            break;
        case CommitType::Merge:
            if (skip->count(Edge(id, header.target_commit_id)) == 0) {
                stack.emplace_back(header.target_commit_id, flag);
            }
            break;
        case CommitType::Mutations:
            break;
        }
    }
    return true;
}

template <typename Walk>
void CommitDatabase::walkBothWays(const CommitId& startId, Walk&& walk) {
    // First as one line, which needs no edges to skip; a Merge commit met on the way
    // makes the walk start again after the first walk found those edges.
    if (walk(nullptr)) {
        return;
    }
    const Edges skip = skipEdges(startId);
    walk(&skip);
}

namespace {

// The visitors of the second walk: the one that records the walk, from which the eval
// actions come, reads the map; the one that builds the map also enters every commit met.
struct CommitWalkVisit {
    CommitDatabase::EnabledMap& enabled;
    CommitWalk::Builder& builder;

    bool operator()(const CommitId& id, bool handedDown) const {
        const auto found = enabled.find(id);
        return found != enabled.end() ? found->second : handedDown;
    }
    void met(const std::shared_ptr<Commit>& commit, bool flag, bool handedDown) const {
        builder.add(commit, flag, handedDown);
    }
};

struct CommitEnabledVisit {
    CommitDatabase::EnabledMap& enabled;

    bool operator()(const CommitId& id, bool handedDown) const { return enabled.emplace(id, handedDown).first->second; }
    void met(const std::shared_ptr<Commit>&, bool, bool) const {}
};

// Enough for the store's steps, each made on the state before it, and a few states
// asked on the side.
constexpr std::size_t KeptWalks = 8;

CommitDatabase::EnabledMap commitEnabledMap() {
    CommitDatabase::EnabledMap enabled(1);
    enabled.max_load_factor(1.0F);
    return enabled;
}

}  // namespace

CommitDatabase::EnabledMap CommitDatabase::enabledByCommitId(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    const WalkSpan span(*this, commitId);
    EnabledMap enabled = commitEnabledMap();
    walkBothWays(commitId, [&](const Edges* skip) {
        enabled = commitEnabledMap();
        return walkEnabled(commitId, skip, enabled, CommitEnabledVisit{enabled});
    });
    return enabled;
}

std::shared_ptr<const CommitWalk> CommitDatabase::keptWalk(const CommitId& startId) {
    for (auto kept = walks_.rbegin(); kept != walks_.rend(); ++kept) {
        if ((*kept)->startId() == startId) {
            std::rotate(std::prev(kept.base()), kept.base(), walks_.end());
            return walks_.back();
        }
    }
    return nullptr;
}

std::shared_ptr<const CommitWalk> CommitDatabase::walk(const CommitId& startId) {
    if (auto kept = keptWalk(startId)) {
        return kept;
    }
    const WalkSpan span(*this, startId);
    // Loaded first, as the full walk does, so that a missing start fails alike.
    const std::shared_ptr<Commit> start = commit(startId);
    std::shared_ptr<const CommitWalk> result;
    if (const auto parent = keptWalk(start->header->parent_commit_id)) {
        result = parent->derive(start);
    }
    if (!result) {
        EnabledMap enabled = commitEnabledMap();
        CommitWalk::Builder builder;
        walkBothWays(startId, [&](const Edges* skip) {
            enabled = commitEnabledMap();
            builder.clear();
            return walkEnabled(startId, skip, enabled, CommitWalkVisit{enabled, builder});
        });
        result = builder.finish(startId);
    }
    if (walks_.size() == KeptWalks) {
        walks_.erase(walks_.begin());
    }
    walks_.push_back(result);
    return result;
}

CommitEvalActions CommitDatabase::evalActions(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    if (!commitId.isValid()) {
        return {};
    }
    return walk(commitId)->evalActions();
}

std::shared_ptr<CommitState> CommitDatabase::state(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    if (!commitId.isValid()) {
        return initialState();
    }
    checkExists(commitId);
    const std::shared_ptr<const CommitWalk> walked = walk(commitId);
    return CommitState::make(definitions_, *walked);
}

std::shared_ptr<CommitState> CommitDatabase::initialState() {
    const CallLock::Scope held(driver_->callLock());
    return CommitState::make(CommitId::invalid(), definitions_, {});
}

}  // namespace Zorun
