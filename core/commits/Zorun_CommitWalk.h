#pragma once

#include "core/commits/Zorun_ChunkedArray.h"
#include "core/commits/Zorun_Commit.h"
#include "core/commits/Zorun_CommitDocumentIndexCell.h"
#include "core/commits/Zorun_CommitEvalAction.h"
#include "core/foundation/Zorun_CommitId.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Zorun {

// The evaluation walk from one commit as the commit database made it: every commit met
// with the flag it counts with and the flag it was handed down, and the eval actions of
// the Mutations commits among them. Both are kept last met first, so that the walk of
// a commit made on the start, which meets that commit and then exactly the commits of
// this walk in the same order, only appends to them. The database keeps a few walks
// and derives the walk of a new Mutations, Enable or Disable commit from its parent's,
// with work in proportion to the flags that change rather than to the history; and
// with it the document index of the actions, when the parent's was made.
class CommitWalk {
    struct Token {};
    struct Lineage;

public:
    // One commit met. actionIndex is the index of its eval action (Mutations only).
    struct Step {
        std::shared_ptr<Commit> commit;
        bool enabled = false;
        bool handedDown = false;
        std::size_t actionIndex = 0;
    };

    // Collects the commits of a full walk in the order they are met.
    class Builder {
    public:
        void add(const std::shared_ptr<Commit>& commit, bool enabled, bool handedDown);
        // Drops the commits added.
        void clear() noexcept { steps_.clear(); }
        // The walk of the start commit; one that met a commit twice (possible only in
        // a graph no facade writes) is kept but never derived from.
        std::shared_ptr<const CommitWalk> finish(const CommitId& startId);

    private:
        std::vector<Step> steps_;
    };

    // Called by the builder and by derive only.
    explicit CommitWalk(Token, const CommitId& startId);

    const CommitId& startId() const noexcept { return startId_; }
    // The eval actions, last met first: the reverse of the walk order.
    const CommitEvalActionArray& actions() const noexcept { return actions_; }
    // The eval actions in walk order, the start side first.
    CommitEvalActions evalActions() const;
    // The document index of the actions, shared with the states made from this walk.
    const std::shared_ptr<CommitDocumentIndexCell>& documentIndex() const noexcept { return documentIndex_; }

    // The walk of a commit whose parent is this walk's start, or null when it must be
    // walked in full: the commit is a Merge, this walk met a commit twice, or the
    // change of flags reaches a Merge commit (whose merged side would change). Its
    // document index is this walk's (the same actions) for an Enable or Disable commit;
    // for a Mutations commit this walk's made index with the commit's program added, or
    // one not made yet.
    std::shared_ptr<const CommitWalk> derive(const std::shared_ptr<Commit>& child) const;

private:
    // Settles the flag of the target again after the Enable or Disable commits that
    // concern it changed, and follows the change down the targets of the commits whose
    // flag it changes; false when it reaches a Merge commit.
    bool settle(CommitId target);
    // Whether the commit is met at the rank (its index, last met first) in this walk.
    bool meets(const CommitId& commitId, std::size_t rank) const;
    // The lineage, made from the steps at the first derive of a full walk (most walks
    // of older commits are never derived from); null for a walk that met a commit twice.
    const std::shared_ptr<Lineage>& lineage() const;

    CommitId startId_;
    ChunkedArray<Step> steps_;
    CommitEvalActionArray actions_;
    std::shared_ptr<CommitDocumentIndexCell> documentIndex_;
    // The indexes shared by the walks derived from one full walk, once lineage() made
    // them; lineageMade_ tells that it tried.
    mutable std::shared_ptr<Lineage> lineage_;
    mutable bool lineageMade_ = false;
};

}  // namespace Zorun
