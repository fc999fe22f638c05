#include "core/commits/Zorun_CommitWalk.h"

#include "core/foundation/Zorun_CommitType.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

namespace Zorun {

namespace {

bool commitWalkSetsFlags(const CommitHeader& header) {
    const auto type = static_cast<CommitType>(header.commit_type);
    return type == CommitType::Enable || type == CommitType::Disable;
}

}  // namespace

// A commit keeps its rank (its index counted from the last commit met) in every walk
// derived from one full walk, since a derived walk only appends. So one index of ranks,
// and of the Enable and Disable commits by target, serves all of them; each walk checks
// that it meets a commit at its rank before it trusts an entry.
struct CommitWalk::Lineage {
    std::unordered_map<CommitId, std::size_t> rankOf;
    // By target: the rank and id of each Enable or Disable commit, in ascending rank.
    std::unordered_map<CommitId, std::vector<std::pair<std::size_t, CommitId>>> settersOf;

    void addSetter(const CommitHeader& header, std::size_t rank) {
        if (!commitWalkSetsFlags(header)) {
            return;
        }
        auto& setters = settersOf[header.target_commit_id];
        const auto position = std::upper_bound(
            setters.begin(), setters.end(), rank,
            [](std::size_t value, const std::pair<std::size_t, CommitId>& setter) { return value < setter.first; });
        // A walk derived a second time from the same parent adds the same setter again.
        for (auto same = position; same != setters.begin() && std::prev(same)->first == rank; --same) {
            if (std::prev(same)->second == header.commit_id) {
                return;
            }
        }
        setters.emplace(position, rank, header.commit_id);
    }
};

CommitWalk::CommitWalk(Token, const CommitId& startId)
    : startId_(startId), documentIndex_(std::make_shared<CommitDocumentIndexCell>()) {}

void CommitWalk::Builder::add(const std::shared_ptr<Commit>& commit, bool enabled, bool handedDown) {
    steps_.push_back(Step{commit, enabled, handedDown, 0});
}

std::shared_ptr<const CommitWalk> CommitWalk::Builder::finish(const CommitId& startId) {
    auto walk = std::make_shared<CommitWalk>(Token{}, startId);
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        const CommitHeader& header = *step->commit->header;
        if (header.commit_type == static_cast<std::uint32_t>(CommitType::Mutations)) {
            step->actionIndex = walk->actions_.size();
            walk->actions_.pushBack(CommitEvalAction::make(step->enabled, step->commit->header, step->commit->program));
        }
        walk->steps_.pushBack(std::move(*step));
    }
    steps_.clear();
    return walk;
}

const std::shared_ptr<CommitWalk::Lineage>& CommitWalk::lineage() const {
    if (!lineageMade_) {
        lineageMade_ = true;
        auto lineage = std::make_shared<Lineage>();
        lineage->rankOf.reserve(steps_.size());
        bool eachMetOnce = true;
        for (std::size_t rank = 0; rank < steps_.size() && eachMetOnce; ++rank) {
            const CommitHeader& header = *steps_[rank].commit->header;
            eachMetOnce = lineage->rankOf.emplace(header.commit_id, rank).second;
            lineage->addSetter(header, rank);
        }
        if (eachMetOnce) {
            lineage_ = std::move(lineage);
        }
    }
    return lineage_;
}

CommitEvalActions CommitWalk::evalActions() const {
    CommitEvalActions result;
    result.reserve(actions_.size());
    for (std::size_t index = actions_.size(); index-- > 0;) {
        result.push_back(actions_[index]);
    }
    return result;
}

bool CommitWalk::meets(const CommitId& commitId, std::size_t rank) const {
    return rank < steps_.size() && steps_[rank].commit->header->commit_id == commitId;
}

std::shared_ptr<const CommitWalk> CommitWalk::derive(const std::shared_ptr<Commit>& child) const {
    const CommitHeader& header = *child->header;
    if (header.commit_type == static_cast<std::uint32_t>(CommitType::Merge) || header.parent_commit_id != startId_ ||
        !lineage()) {
        return nullptr;
    }
    // The child is met first, as the start (enabled, handed true), then this walk.
    auto walk = std::make_shared<CommitWalk>(*this);
    walk->startId_ = header.commit_id;
    const std::size_t rank = steps_.size();
    Step step{child, true, true, 0};
    if (header.commit_type == static_cast<std::uint32_t>(CommitType::Mutations)) {
        step.actionIndex = actions_.size();
        walk->actions_.pushBack(CommitEvalAction::make(true, child->header, child->program));
        if (const CommitDocumentIndex* made = documentIndex_->made()) {
            CommitDocumentIndex index = *made;
            index.add(*child->program, step.actionIndex);
            walk->documentIndex_ = std::make_shared<CommitDocumentIndexCell>(std::move(index));
        } else {
            walk->documentIndex_ = std::make_shared<CommitDocumentIndexCell>();
        }
    }
    walk->steps_.pushBack(std::move(step));
    lineage_->rankOf.insert_or_assign(header.commit_id, rank);
    lineage_->addSetter(header, rank);
    if (commitWalkSetsFlags(header) && !walk->settle(header.target_commit_id)) {
        return nullptr;
    }
    return walk;
}

bool CommitWalk::settle(CommitId target) {
    for (;;) {
        const auto ranked = lineage_->rankOf.find(target);
        if (ranked == lineage_->rankOf.end() || !meets(target, ranked->second)) {
            return true;
        }
        const std::size_t rank = ranked->second;
        // The first enabled Enable or Disable met before the target decides it; without
        // one it keeps the flag it was handed.
        bool flag = steps_[rank].handedDown;
        if (const auto setters = lineage_->settersOf.find(target); setters != lineage_->settersOf.end()) {
            for (auto setter = setters->second.rbegin(); setter != setters->second.rend() && setter->first > rank;
                 ++setter) {
                if (meets(setter->second, setter->first) && steps_[setter->first].enabled) {
                    flag = steps_[setter->first].commit->header->commit_type ==
                           static_cast<std::uint32_t>(CommitType::Enable);
                    break;
                }
            }
        }
        Step step = steps_[rank];
        if (step.enabled == flag) {
            return true;
        }
        const CommitHeader& header = *step.commit->header;
        if (header.commit_type == static_cast<std::uint32_t>(CommitType::Merge)) {
            return false;
        }
        if (header.commit_type == static_cast<std::uint32_t>(CommitType::Mutations)) {
            actions_.set(step.actionIndex, CommitEvalAction::make(flag, step.commit->header, step.commit->program));
        }
        const bool followsTarget = commitWalkSetsFlags(header);
        const CommitId next = header.target_commit_id;
        step.enabled = flag;
        steps_.set(rank, std::move(step));
        if (!followsTarget) {
            return true;
        }
        target = next;
    }
}

}  // namespace Zorun
