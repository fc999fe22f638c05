#pragma once

#include "Zorun_Commit.h"
#include "Zorun_CommitHeader.h"
#include "Zorun_CommitId.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Zorun {

// The commit database facade's cache of commit headers and of commits by commit id:
// each id has a header, and may have its commit as well. An entry is never replaced,
// only added, erased or cleared. One open-addressed table (linear probing, at most
// three quarters full) holds the id, header and commit of each entry side by side, so
// that a look-up or an insertion touches about one line of memory and growing moves
// the entries in order, where a node-based map of each would chase a pointer per node.
// Not for use by two threads at once.
class CommitCache {
public:
    CommitCache() = default;

    // The cached header of the id, or null.
    const std::shared_ptr<CommitHeader>* findHeader(const CommitId& commitId) const noexcept;
    // The cached commit of the id, or null.
    const std::shared_ptr<Commit>* findCommit(const CommitId& commitId) const noexcept;
    // Caches the header (not null) unless the id has one; true when it was added.
    bool addHeader(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header);
    // Caches the header (not null) unless the id has one, then the commit (not null)
    // unless the id has one; true when the header was added.
    bool addHeaderAndCommit(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header,
                            const std::shared_ptr<Commit>& commit);
    // Drops the id's header and commit, if cached.
    void erase(const CommitId& commitId) noexcept;
    void clear() noexcept;
    // The number of ids with a header.
    std::size_t size() const noexcept { return size_; }

private:
    struct Slot {
        CommitId commitId;
        // Null in a free slot.
        std::shared_ptr<CommitHeader> header;
        std::shared_ptr<Commit> commit;
    };

    // The slot where a probe for the hash starts.
    std::size_t home(std::uint64_t hash) const noexcept;
    // The slot holding the id, or null.
    const Slot* find(const CommitId& commitId) const noexcept;
    // The slot holding the id, or the free slot where it goes (room made first).
    Slot& findOrFree(const CommitId& commitId);
    // Doubles the table (from 16 slots) and moves every entry over.
    void grow();

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    // log2 of the table's size.
    unsigned bits_ = 0;
};

}  // namespace Zorun
