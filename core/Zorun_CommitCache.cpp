/*
 * Stores headers and commits in a table whose size is a power of two, probing onward from a home
 * slot until the id or a free slot turns up. Insertion keeps at least a quarter of the slots free,
 * which is what ends those probes, and erasing closes the gap it leaves instead of marking it. The
 * pointers handed out point into the table, so adding, erasing or clearing may invalidate them.
 */
#include "Zorun_CommitCache.h"

#include <utility>

namespace Zorun {

// Needs a table that has slots: with bits_ at 0 the shift would be by 64, which is undefined. With
// 16 slots it is by 60 and gives 0 to 15.
std::size_t CommitCache::home(std::uint64_t hash) const noexcept {
    // The high bits of a multiplicative mix, so that every bit of the hash counts.
    return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15ULL) >> (64 - bits_));
}

const CommitCache::Slot* CommitCache::find(const CommitId& commitId) const noexcept {
    // Also covers the table without slots, for which neither the mask nor the home slot would be
    // valid.
    if (size_ == 0) {
        return nullptr;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = home(commitId.hash());; index = (index + 1) & mask) {
        const Slot& slot = slots_[index];
        if (!slot.header) {
            return nullptr;
        }
        if (slot.commitId == commitId) {
            return &slot;
        }
    }
}

CommitCache::Slot& CommitCache::findOrFree(const CommitId& commitId) {
    // With 16 slots the twelfth entry still fits (48 > 48 is false) and the next call doubles the
    // table. The check comes before the search, so an id already present can trigger growth too.
    if ((size_ + 1) * 4 > slots_.size() * 3) {
        grow();
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = home(commitId.hash());; index = (index + 1) & mask) {
        Slot& slot = slots_[index];
        if (!slot.header || slot.commitId == commitId) {
            return slot;
        }
    }
}

void CommitCache::grow() {
    // The new table is allocated before any member changes, so a failed allocation leaves the
    // cache as it was.
    std::vector<Slot> old(slots_.empty() ? 16 : slots_.size() * 2);
    old.swap(slots_);
    bits_ = 0;
    while ((std::size_t{1} << bits_) < slots_.size()) {
        ++bits_;
    }
    const std::size_t mask = slots_.size() - 1;
    for (Slot& moved : old) {
        if (!moved.header) {
            continue;
        }
        std::size_t index = home(moved.commitId.hash());
        // Ids in the old table are distinct, so finding a free slot is enough and no ids are
        // compared.
        while (slots_[index].header) {
            index = (index + 1) & mask;
        }
        slots_[index] = std::move(moved);
    }
}

const std::shared_ptr<CommitHeader>* CommitCache::findHeader(const CommitId& commitId) const noexcept {
    const Slot* slot = find(commitId);
    return slot ? &slot->header : nullptr;
}

const std::shared_ptr<Commit>* CommitCache::findCommit(const CommitId& commitId) const noexcept {
    const Slot* slot = find(commitId);
    // An id cached with its header alone gives null here, just like an unknown id.
    return slot && slot->commit ? &slot->commit : nullptr;
}

bool CommitCache::addHeader(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header) {
    Slot& slot = findOrFree(commitId);
    if (slot.header) {
        return false;
    }
    // A slot counts as used only through its header, so a null header would raise size_ while the
    // slot still looked free.
    slot.commitId = commitId;
    slot.header = header;
    ++size_;
    return true;
}

bool CommitCache::addHeaderAndCommit(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header,
                                     const std::shared_ptr<Commit>& commit) {
    Slot& slot = findOrFree(commitId);
    const bool added = !slot.header;
    if (added) {
        slot.commitId = commitId;
        slot.header = header;
        ++size_;
    }
    // Adds the commit to an entry that had only a header; a commit already there is kept.
    if (!slot.commit) {
        slot.commit = commit;
    }
    return added;
}

void CommitCache::erase(const CommitId& commitId) noexcept {
    const Slot* found = find(commitId);
    if (found == nullptr) {
        return;
    }
    // Backward-shift deletion: each later entry of the run moves into the hole when its
    // probe started at or before the hole, so that no probe meets a free slot early.
    const std::size_t mask = slots_.size() - 1;
    // Say slots 3, 4 and 5 hold entries with homes 3, 3 and 5. Erasing slot 3 moves the entry of
    // slot 4 into it, the entry in slot 5 stays because it is at home, and slot 4 is the one
    // freed.
    std::size_t hole = static_cast<std::size_t>(found - slots_.data());
    for (std::size_t next = (hole + 1) & mask; slots_[next].header; next = (next + 1) & mask) {
        const std::size_t start = home(slots_[next].commitId.hash());
        // Whether start lies cyclically in (hole, next]: then the entry stays.
        const bool stays = hole <= next ? (hole < start && start <= next) : (hole < start || start <= next);
        if (!stays) {
            slots_[hole] = std::move(slots_[next]);
            hole = next;
        }
    }
    // Frees the final hole, which still holds the erased entry if nothing moved. Its old id may
    // remain, since a slot without a header is never compared.
    slots_[hole].header.reset();
    slots_[hole].commit.reset();
    --size_;
}

void CommitCache::clear() noexcept {
    slots_.clear();
    slots_.shrink_to_fit();
    size_ = 0;
    // Back to the initial state, so the next insertion starts again with 16 slots.
    bits_ = 0;
}

}  // namespace Zorun
