/*
 * Holds one document index, given at construction or built at first use, and publishes it through
 * an atomic pointer so that threads can share it without a lock.
 */
#include "core/commits/Zorun_CommitDocumentIndexCell.h"

#include <utility>

namespace Zorun {

CommitDocumentIndexCell::CommitDocumentIndexCell(CommitDocumentIndex index)
    : made_(new CommitDocumentIndex(std::move(index))) {}

CommitDocumentIndexCell::~CommitDocumentIndexCell() { delete made_.load(std::memory_order_acquire); }

const CommitDocumentIndex& CommitDocumentIndexCell::index(const CommitEvalActionArray& actions) const {
    if (const CommitDocumentIndex* index = made()) {
        return *index;
    }
    auto fresh = std::make_unique<const CommitDocumentIndex>(CommitDocumentIndex::of(actions));
    const CommitDocumentIndex* expected = nullptr;
    if (made_.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
        return *fresh.release();
    }
    // Another thread published first: its index is returned, and fresh deletes the unused one.
    return *expected;
}

}  // namespace Zorun
