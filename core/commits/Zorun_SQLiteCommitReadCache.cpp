#include "core/commits/Zorun_SQLiteCommitReadCache.h"

#include "core/commits/Zorun_SQLiteTableCommit.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteHelper.h"

#include <algorithm>

namespace Zorun {

void SQLiteCommitReadCache::follow(SQLite& connection) {
    const std::int64_t marker = connection.changeMarker();
    if (marker_ != marker) {
        forget();
        marker_ = marker;
    }
}

void SQLiteCommitReadCache::remember(const CommitId& commitId) {
    if (!remembers(commitId)) {
        rememberNew(commitId);
    }
}

void SQLiteCommitReadCache::rememberNew(const CommitId& commitId) {
    stored_[storedNext_] = commitId;
    storedNext_ = (storedNext_ + 1) % MaxRemembered;
    storedCount_ = std::min(storedCount_ + 1, MaxRemembered);
}

bool SQLiteCommitReadCache::remembers(const CommitId& commitId) const noexcept {
    // The latest first: the parent of a new commit is most often the last one written.
    for (std::size_t back = 1; back <= storedCount_; ++back) {
        if (stored_[(storedNext_ + MaxRemembered - back) % MaxRemembered] == commitId) {
            return true;
        }
    }
    return false;
}

void SQLiteCommitReadCache::forget() noexcept {
    marker_.reset();
    definitionsHexDigest_.reset();
    headCommitIds_.reset();
    storedCount_ = 0;
}

std::string SQLiteCommitReadCache::definitionsHexDigest(const std::shared_ptr<SQLite>& connection) {
    if (connection->isClosed()) {
        forget();
        return SQLiteHelper::definitionsHexDigest(connection);
    }
    return knownDefinitionsHexDigest(connection);
}

bool SQLiteCommitReadCache::definitionsHexDigestIs(const std::shared_ptr<SQLite>& connection,
                                                   const std::string& hexdigest) {
    if (connection->isClosed()) {
        return definitionsHexDigest(connection) == hexdigest;
    }
    return knownDefinitionsHexDigest(connection) == hexdigest;
}

const std::string& SQLiteCommitReadCache::knownDefinitionsHexDigest(const std::shared_ptr<SQLite>& connection) {
    follow(*connection);
    if (!definitionsHexDigest_) {
        definitionsHexDigest_ = SQLiteHelper::definitionsHexDigest(connection);
    }
    return *definitionsHexDigest_;
}

bool SQLiteCommitReadCache::commitExists(const std::shared_ptr<SQLite>& connection, const CommitId& commitId) {
    if (connection->isClosed()) {
        forget();
        return SQLiteTableCommit::commitExists(connection, commitId);
    }
    follow(*connection);
    if (remembers(commitId)) {
        return true;
    }
    const bool exists = SQLiteTableCommit::commitExists(connection, commitId);
    if (exists) {
        remember(commitId);
    }
    return exists;
}

std::set<CommitId> SQLiteCommitReadCache::headCommitIds(const std::shared_ptr<SQLite>& connection) {
    if (connection->isClosed()) {
        forget();
        return SQLiteTableCommit::headCommitIds(connection);
    }
    follow(*connection);
    if (!headCommitIds_) {
        headCommitIds_ = SQLiteTableCommit::headCommitIds(connection);
    }
    return *headCommitIds_;
}

bool SQLiteCommitReadCache::createCommitData(const std::shared_ptr<SQLite>& connection, const CommitHeader& header,
                                             const Blob& data) {
    // Outside a transaction another connection may delete the row as soon as it is
    // committed, before the marker could be read again.
    // (A closed connection is in no transaction.)
    if (!connection->inTransaction()) {
        forget();
        return SQLiteTableCommit::createCommitData(connection, header, data);
    }
    follow(*connection);
    headCommitIds_.reset();
    const std::int64_t before = *marker_;
    bool inserted = false;
    try {
        inserted = SQLiteTableCommit::createCommitDataInTransaction(connection, header, data, insertHandles_);
    } catch (...) {
        forget();
        throw;
    }
    // Anything beyond the row itself (a trigger's changes, a rollback) drops what is
    // known, the new row too: a trigger may have removed it.
    const std::int64_t after = connection->changeMarker();
    if (after != before + (inserted ? 1 : 0)) {
        forget();
        return inserted;
    }
    marker_ = after;
    // A row left out by the insert is not taken for stored: another index of the
    // table may have refused it.
    // The row was not there, so its id is not among those known stored.
    if (inserted) {
        rememberNew(header.commit_id);
    }
    return inserted;
}

}  // namespace Zorun
