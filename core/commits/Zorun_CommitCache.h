#pragma once

#include "core/commits/Zorun_Commit.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/foundation/Zorun_CommitId.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Zorun {

// The commit database facade's cache of commit headers and of commits by commit id:
// each id has a header, and may have its commit as well. An entry is never replaced,
// only added, erased or cleared. The entries lie densely in the order added (the last
// one moves into the place of an erased one); an open-addressed table of 8-byte slots
// (linear probing, at most three quarters full) finds them, each slot holding the
// entry's index and bits of its hash, so that a probe reads about one line of slots and
// only the entry it matches, and growing rehashes the slots alone, from their bits,
// without moving an entry. Not for use by two threads at once.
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
    // unless the id has one; true when the header was added. The commit is taken by
    // value, so that a caller done with it moves it in.
    bool addHeaderAndCommit(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header,
                            std::shared_ptr<Commit> commit);
    // Starts reading the slot where a probe for the id begins, so that an add soon after
    // does not wait for it; nothing else changes.
    void prefetch(const CommitId& commitId) const noexcept;
    // Drops the id's header and commit, if cached.
    void erase(const CommitId& commitId) noexcept;
    void clear() noexcept;
    // The number of ids with a header.
    std::size_t size() const noexcept { return entries_.size(); }

private:
    struct Entry {
        // A constructor, not an aggregate: the deque builds the entry in place from it.
        Entry(const CommitId& id, const std::shared_ptr<CommitHeader>& cachedHeader) noexcept
            : commitId(id), header(cachedHeader) {}

        CommitId commitId;
        std::shared_ptr<CommitHeader> header;
        // Null until the commit is cached.
        std::shared_ptr<Commit> commit;
    };
    // 0 for a free slot; else the high 32 bits of the id's mixed hash, then the entry's
    // index plus one in the low 32 bits.
    using Slot = std::uint64_t;

    // The high 32 bits of the multiplicative mix of the id's hash: every bit of the hash
    // counts, and the slot where a probe starts is their top bits.
    static std::uint32_t mixedHash(const CommitId& commitId) noexcept;
    std::size_t home(std::uint32_t mixed) const noexcept;
    static constexpr std::size_t NotFound = ~std::size_t{0};

    // The index of the slot holding the id (of that mixed hash), or NotFound.
    std::size_t find(const CommitId& commitId, std::uint32_t mixed) const noexcept;
    const Entry* findEntry(const CommitId& commitId) const noexcept;
    // The entry of the id, added with the header when the id has none; added tells which.
    Entry& findOrAdd(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header, bool& added);
    // Doubles the table (from 16 slots) and rehashes every slot into it.
    void grow();

    std::vector<Slot> slots_;
    // A deque: growing never moves an entry, nor holds two copies of them.
    std::deque<Entry> entries_;
    // log2 of the table's size.
    unsigned bits_ = 0;
};

}  // namespace Zorun
