/*
 * Finds cached commits through a power-of-two table of slots that point into a dense list of
 * entries. Lookups, adds and erases hash the id once, start at the slot given by the top hash bits
 * and step forward, wrapping, until a match or a free slot. Adding grows the table first, so a
 * free slot always remains to end a probe. Erasing closes the gap in both structures, so no
 * deletion marks are needed.
 */
#include "core/commits/Zorun_CommitCache.h"

#include <stdexcept>
#include <utility>

namespace Zorun {

namespace {

constexpr std::uint64_t CommitCacheIndexBits = 0xFFFFFFFFULL;

// The slot of the mixed hash and the entry index.
constexpr std::uint64_t commitCacheSlot(std::uint32_t mixed, std::size_t index) noexcept {
    // The plus one keeps an occupied slot from being 0, the free mark: hash 0 with index 0 gives
    // 1.
    return std::uint64_t{mixed} << 32 | (static_cast<std::uint64_t>(index) + 1);
}

constexpr std::uint32_t commitCacheMixed(std::uint64_t slot) noexcept { return static_cast<std::uint32_t>(slot >> 32); }

constexpr std::size_t commitCacheIndex(std::uint64_t slot) noexcept {
    return static_cast<std::size_t>((slot & CommitCacheIndexBits) - 1);
}

}  // namespace

std::uint32_t CommitCache::mixedHash(const CommitId& commitId) noexcept {
    return static_cast<std::uint32_t>((commitId.hash() * 0x9e3779b97f4a7c15ULL) >> 32);
}

std::size_t CommitCache::home(std::uint32_t mixed) const noexcept {
    // Needs bits_ from 1 to 32, as shifting a 32-bit value by 32 is undefined; callers first make
    // sure the table exists. With bits_ 4, hash 0xA0000000 starts at slot 10.
    return static_cast<std::size_t>(mixed >> (32 - bits_));
}

std::size_t CommitCache::find(const CommitId& commitId, std::uint32_t mixed) const noexcept {
    // Before the first add there are no slots either, and the mask and home below would be
    // meaningless.
    if (entries_.empty()) {
        return NotFound;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = home(mixed);; index = (index + 1) & mask) {
        const Slot slot = slots_[index];
        if (slot == 0) {
            return NotFound;
        }
        // Comparing the hash bits first avoids reading the entry for nearly every other id; the
        // full comparison settles equal bits.
        if (commitCacheMixed(slot) == mixed && entries_[commitCacheIndex(slot)].commitId == commitId) {
            return index;
        }
    }
}

const CommitCache::Entry* CommitCache::findEntry(const CommitId& commitId) const noexcept {
    const std::size_t found = find(commitId, mixedHash(commitId));
    return found == NotFound ? nullptr : &entries_[commitCacheIndex(slots_[found])];
}

CommitCache::Entry& CommitCache::findOrAdd(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header,
                                           bool& added) {
    // The count once: a deque works its size out from its ends.
    const std::size_t count = entries_.size();
    // With 16 slots the twelfth entry still fits (48 > 48 is false) and the thirteenth grows the
    // table. This precedes the lookup, so an id already cached can trigger growth too.
    if ((count + 1) * 4 > slots_.size() * 3) {
        grow();
    }
    const std::uint32_t mixed = mixedHash(commitId);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = home(mixed);; index = (index + 1) & mask) {
        Slot& slot = slots_[index];
        if (slot == 0) {
            // The entry goes in before its slot is written: if this throws, the slot stays free
            // and the table is unchanged.
            Entry& entry = entries_.emplace_back(commitId, header);
            slot = commitCacheSlot(mixed, count);
            added = true;
            return entry;
        }
        if (commitCacheMixed(slot) == mixed) {
            Entry& entry = entries_[commitCacheIndex(slot)];
            if (entry.commitId == commitId) {
                added = false;
                return entry;
            }
        }
    }
}

void CommitCache::prefetch(const CommitId& commitId) const noexcept {
    if (!slots_.empty()) {
        __builtin_prefetch(&slots_[home(mixedHash(commitId))], 1);
    }
}

void CommitCache::grow() {
    const unsigned bits = slots_.empty() ? 4 : bits_ + 1;
    // The slots hold 32 bits of hash and of index: a table of 2^32 slots is the most.
    if (bits > 32) {
        throw std::length_error("Zorun.CommitCache: too many commits cached");
    }
    // Filled aside and swapped in at the end, so a failed allocation leaves the old table intact.
    std::vector<Slot> grown(std::size_t{1} << bits, 0);
    const std::size_t mask = grown.size() - 1;
    for (const Slot slot : slots_) {
        if (slot == 0) {
            continue;
        }
        // home() would still use the old bits_ here.
        std::size_t index = commitCacheMixed(slot) >> (32 - bits);
        while (grown[index] != 0) {
            index = (index + 1) & mask;
        }
        grown[index] = slot;
    }
    slots_.swap(grown);
    bits_ = bits;
}

// The pointer leads into the entry: adds leave it valid, but an erase of any id may move or
// destroy what it points to.
const std::shared_ptr<CommitHeader>* CommitCache::findHeader(const CommitId& commitId) const noexcept {
    const Entry* entry = findEntry(commitId);
    return entry ? &entry->header : nullptr;
}

const std::shared_ptr<Commit>* CommitCache::findCommit(const CommitId& commitId) const noexcept {
    const Entry* entry = findEntry(commitId);
    return entry && entry->commit ? &entry->commit : nullptr;
}

bool CommitCache::addHeader(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header) {
    bool added = false;
    findOrAdd(commitId, header, added);
    return added;
}

bool CommitCache::addHeaderAndCommit(const CommitId& commitId, const std::shared_ptr<CommitHeader>& header,
                                     std::shared_ptr<Commit> commit) {
    bool added = false;
    Entry& entry = findOrAdd(commitId, header, added);
    // A commit already cached stays, and the one passed in is dropped.
    if (!entry.commit) {
        entry.commit = std::move(commit);
    }
    return added;
}

void CommitCache::erase(const CommitId& commitId) noexcept {
    std::size_t hole = find(commitId, mixedHash(commitId));
    if (hole == NotFound) {
        return;
    }
    const std::size_t erased = commitCacheIndex(slots_[hole]);
    // Backward-shift deletion: each later slot of the run moves into the hole when its
    // probe started at or before the hole, so that no probe meets a free slot early.
    const std::size_t mask = slots_.size() - 1;
    // Example with 16 slots: hole 15, next 0, start 15 moves back, while hole 3, next 5, start 4
    // stays.
    for (std::size_t next = (hole + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
        const std::size_t start = home(commitCacheMixed(slots_[next]));
        // Whether start lies cyclically in (hole, next]: then the slot stays.
        const bool stays = hole <= next ? (hole < start && start <= next) : (hole < start || start <= next);
        if (!stays) {
            slots_[hole] = slots_[next];
            hole = next;
        }
    }
    slots_[hole] = 0;
    // The last entry fills the place of the erased one, its slot following it.
    const std::size_t last = entries_.size() - 1;
    if (erased != last) {
        Entry& moved = entries_[last];
        const std::uint32_t mixed = mixedHash(moved.commitId);
        // Must run before the move below, because find compares the id through the slot's old
        // index. Erasing index 1 of 5 entries changes this slot's index from 4 to 1.
        slots_[find(moved.commitId, mixed)] = commitCacheSlot(mixed, erased);
        entries_[erased] = std::move(moved);
    }
    entries_.pop_back();
}

void CommitCache::clear() noexcept {
    slots_.clear();
    slots_.shrink_to_fit();
    entries_.clear();
    entries_.shrink_to_fit();
    bits_ = 0;
}

}  // namespace Zorun
