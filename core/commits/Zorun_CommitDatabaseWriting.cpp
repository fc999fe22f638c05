// The operations of the commit database facade that add commits to the graph, remove
// them and move along it.

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/commits/Zorun_CommitDatabase.h"
#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_CommitErrors.h"
#include "core/commits/Zorun_CommitMutableState.h"
#include "core/commits/Zorun_CommitState.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/paths/Zorun_ValueProgram.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteErrors.h"

namespace Zorun {

// The flag is set only after the transaction has begun, so a begin that throws leaves writing_ as
// it was.
void CommitDatabase::beginWriting() {
    driver_->beginTransaction(SQLite::Immediate);
    writing_ = true;
}

void CommitDatabase::endWriting() {
    // The commit comes first: if it throws, writing_ and the list of written ids are still in
    // place, and abandonWriting can take those commits out of the cache.
    driver_->commit();
    writing_ = false;
    writtenInTransaction_.clear();
}

void CommitDatabase::abandonWriting() noexcept {
    writing_ = false;
    // The failure that led here is the one the caller must see.
    try {
        // SQLite ends a transaction by itself on some errors, and a rollback with none open would
        // only fail in turn.
        if (driver_->inTransaction()) {
            driver_->rollback();
        }
    } catch (...) {
    }
    // Commits that were rolled back must leave the cache too, or later reads would find commits
    // the database does not hold.
    for (const CommitId& commitId : writtenInTransaction_) {
        cache_.erase(commitId);
    }
    writtenInTransaction_.clear();
}

// Runs make inside the write transaction, stores the commit it returns, caches it and gives back
// its id. The checks callers put into make therefore run in the same transaction as the write, and
// a throw from one comes before anything is stored.
template <typename Make>
CommitId CommitDatabase::writeCommit(Make&& make) {
    return inWriteTransaction([&] {
        keepCommitDataSmall();
        Blob& data = commitData_;
        // The buffer is a member that each commit uses again. The makers for disable, enable and
        // merge never fill it, so without this their records would carry the bytes of an earlier
        // commit.
        data.clear();
        std::shared_ptr<Commit> commit = make(data);
        // The cache's slot is read while the driver stores the commit.
        cache_.prefetch(commit->header->commit_id);
        if (localDriver_ != nullptr) {
            localDriver_->createCommitData(*commit->header, data);
        } else {
            driver_->createCommitData(CommitData::make(commit->header, std::move(data)));
        }
        // A copy: the commit moves into the cache, which drops it when the id was cached.
        const CommitId commitId = commit->header->commit_id;
        const std::shared_ptr<CommitHeader>& header = commit->header;
        if (cache_.addHeaderAndCommit(commitId, header, std::move(commit)) && writing_) {
            writtenInTransaction_.push_back(commitId);
        }
        keepCommitDataSmall();
        return commitId;
    });
}

void CommitDatabase::checkExists(const CommitId& commitId) {
    if (!driver_->commitExists(commitId)) {
        throw CommitErrors::missingCommit(Component, commitId);
    }
}

CommitId CommitDatabase::commitMutations(const std::string& label,
                                         const std::shared_ptr<CommitMutableState>& mutableState) {
    const CallLock::Scope held(driver_->callLock());
    if (!mutableState) {
        throw ContainerErrors::unexpectedNullValue(Component, "commitMutations");
    }
    return writeCommit([&](Blob& data) {
        const CommitState& state = *mutableState->commitState();
        const CommitId& parentCommitId = state.commitId();
        // An invalid parent id means a commit without a parent, so there is nothing to look up; a
        // valid one must be stored.
        if (parentCommitId.isValid()) {
            checkExists(parentCommitId);
        }
        refreshLocalDefinitions();
        // This compares identity, not content: the state must share the very definitions object
        // held here, and an equal but separate copy is refused.
        if (state.sharedDefinitions().get() != definitions_.get()) {
            throw CommitErrors::definitionsMismatch(Component);
        }
        // Blob queries see frozen blobs only, so a blob that is reserved but not yet frozen counts
        // as missing here.
        for (const BlobId& blobId : collectBlobIds(mutableState->mutations()->allOpcodes())) {
            if (!driver_->blobInfo(blobId)) {
                throw CommitErrors::missingBlob(Component, blobId);
            }
        }
        return Commit::makeMutations(parentCommitId, label, mutableState->mutations(), codec_, data);
    });
}

// Takes the same path as enableCommit: the lambda ignores its buffer, so the record has empty
// data, and the parent is looked up with no exception for an invalid id.
CommitId CommitDatabase::disableCommit(const std::string& label, const CommitId& parentCommitId,
                                       const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    return writeCommit([&](Blob&) {
        checkExists(parentCommitId);
        checkExists(commitId);
        return Commit::makeDisable(parentCommitId, label, commitId, codec_);
    });
}

CommitId CommitDatabase::enableCommit(const std::string& label, const CommitId& parentCommitId,
                                      const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    return writeCommit([&](Blob&) {
        checkExists(parentCommitId);
        checkExists(commitId);
        return Commit::makeEnable(parentCommitId, label, commitId, codec_);
    });
}

CommitId CommitDatabase::mergeCommit(const std::string& label, const CommitId& parentCommitId,
                                     const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    return writeCommit([&](Blob&) {
        checkExists(parentCommitId);
        checkExists(commitId);
        // Runs after both existence checks because it loads the two commits and walks their
        // histories.
        if (!isMergeable(parentCommitId, commitId)) {
            throw CommitErrors::notMergeable(Component, parentCommitId, commitId);
        }
        return Commit::makeMerge(parentCommitId, label, commitId, codec_);
    });
}

// Searches backwards from startId, which itself counts, so a commit is its own ancestor. For a
// merge M with parent A and target B, pending goes from {M} to {B, A}; A is popped first and its
// line followed before B.
bool CommitDatabase::isAncestorWalk(const CommitId& soughtId, const CommitId& startId, Visited& visited) {
    // Iterative, so that a long history cannot exhaust the stack: the parent is tried
    // before a merge's target, as the recursive definition does.
    std::vector<CommitId> pending{startId};
    while (!pending.empty()) {
        const CommitId current = pending.back();
        pending.pop_back();
        if (current == soughtId) {
            return true;
        }
        // An invalid id marks the end of a line. Skipping visited ids keeps history shared by
        // several merges from being walked again, and ends the walk even on a loop.
        if (!current.isValid() || !visited.insert(current).second) {
            continue;
        }
        const CommitHeader& header = *commit(current)->header;
        if (header.commit_type == static_cast<std::uint32_t>(CommitType::Merge)) {
            pending.push_back(header.target_commit_id);
        }
        pending.push_back(header.parent_commit_id);
    }
    return false;
}

bool CommitDatabase::isAncestor(const CommitId& commitId, const CommitId& descendantId) {
    const CallLock::Scope held(driver_->callLock());
    Visited visited;
    return isAncestorWalk(commitId, descendantId, visited);
}

// True when neither commit is an ancestor of the other, so a commit cannot be merged with itself.
// Each direction needs its own visited set: ids left from the first walk would cut the second one
// short.
bool CommitDatabase::isMergeable(const CommitId& parentCommitId, const CommitId& mergedCommitId) {
    // mergeCommit calls this while holding the same lock, so callLock() must let one thread take
    // it again.
    const CallLock::Scope held(driver_->callLock());
    Visited fromMerged;
    if (isAncestorWalk(parentCommitId, mergedCommitId, fromMerged)) {
        return false;
    }
    Visited fromParent;
    return !isAncestorWalk(mergedCommitId, parentCommitId, fromParent);
}

// Joins all heads into one, starting from the newest commit. With heads A, B and C, C being the
// newest, it makes M1 from C and A, then M2 from M1 and B, and returns M2. With fewer than two
// heads it writes nothing and returns an empty optional.
std::optional<CommitId> CommitDatabase::reduceHeads() {
    const CallLock::Scope held(driver_->callLock());
    if (driver_->inTransaction()) {
        throw SQLiteErrors::transactionInProgress(Component, "reduceHeads");
    }
    // Exclusive mode keeps other connections from adding a head between the reading of the heads
    // and the last merge.
    driver_->beginTransaction(2);
    try {
        const std::optional<CommitId> lastCommitId = driver_->lastCommitId();
        std::set<CommitId> headCommitIds;
        if (lastCommitId) {
            headCommitIds = driver_->headCommitIds();
        }
        if (headCommitIds.size() < 2) {
            driver_->commit();
            return std::nullopt;
        }
        const auto it = headCommitIds.find(*lastCommitId);
        ZORUN_ASSERT(Component, it != headCommitIds.cend());
        // The newest commit is the starting point, so it must not also come up as a head to merge.
        headCommitIds.erase(it);
        CommitId current = *lastCommitId;
        for (const CommitId& head : headCommitIds) {
            current = mergeCommit("merge of " + head.representation(), current, head);
        }
        driver_->commit();
        return current;
    } catch (...) {
        // The failure that led here is the one the caller must see.
        try {
            driver_->rollback();
        } catch (...) {
        }
        throw;
    }
}

void CommitDatabase::deleteCommit(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    // The driver deletes a row whether or not others refer to it; without this check, children or
    // merges could be left naming a commit that is gone.
    if (driver_->headCommitIds().count(commitId) == 0) {
        throw CommitErrors::notAHead(Component, commitId);
    }
    driver_->deleteCommit(commitId);
    cache_.erase(commitId);
    received_.erase(commitId);
    // All of them: a kept walk of a commit that another connection deleted may meet it.
    walks_.clear();
}

void CommitDatabase::resetCommits() {
    const CallLock::Scope held(driver_->callLock());
    driver_->resetCommits();
    cache_.clear();
    received_.clear();
    walks_.clear();
}

// Moves to a child while there is one, and crosses to a merge that targets the commit only when
// there is none. If B was merged into A as M and has no children, B leads to M.
CommitId CommitDatabase::fastForward(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    CommitId current = commitId;
    // Rows of a damaged file may name each other as parents: such a loop is refused
    // rather than followed for ever.
    Visited visited;
    while (visited.insert(current).second) {
        std::set<CommitId> next = driver_->childrenCommitIds(current);
        if (next.empty()) {
            next = driver_->nephewCommitIds(current);
        }
        if (next.empty()) {
            return current;
        }
        // The set is in ascending order of id bytes, so a fork is resolved to the lowest id, not
        // the newest commit.
        current = *next.begin();
    }
    throw GeneralErrors::error(Component, "The commit graph loops back to " + current.representation() + ".");
}

CommitId CommitDatabase::forward(const CommitId& commitId) {
    const CallLock::Scope held(driver_->callLock());
    const std::set<CommitId> heads = driver_->headCommitIds();
    // A single head is the answer without a walk, whatever commit was given; otherwise the result
    // depends on the starting commit.
    if (heads.size() == 1) {
        return *heads.begin();
    }
    return fastForward(commitId);
}

}  // namespace Zorun
