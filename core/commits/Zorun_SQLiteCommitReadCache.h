#pragma once

#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_SQLiteTableCommit.h"
#include "core/foundation/Zorun_CommitId.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Zorun {

// What the commit driver read of its file and answers again without reading it: the
// definitions hexdigest, the ids of some commits known to be stored and the heads. It all holds
// while the connection's change marker (SQLite::changeMarker) stays where it was when
// it was read, and is dropped as soon as the marker moved, by a commit of any
// connection, a row this connection changed or a rollback. A commit row the driver
// writes inside a transaction moves the marker by exactly the one row, which keeps
// what is known. The answers and errors are those of the table's and helper's own
// functions; on a closed connection these answer.
class SQLiteCommitReadCache {
public:
    // As SQLiteHelper::definitionsHexDigest.
    std::string definitionsHexDigest(const std::shared_ptr<SQLite>& connection);
    // Whether definitionsHexDigest would answer the hexdigest, without a copy of it.
    bool definitionsHexDigestIs(const std::shared_ptr<SQLite>& connection, const std::string& hexdigest);
    // As SQLiteTableCommit::commitExists; a stored commit is remembered.
    bool commitExists(const std::shared_ptr<SQLite>& connection, const CommitId& commitId);
    // As SQLiteTableCommit::headCommitIds.
    std::set<CommitId> headCommitIds(const std::shared_ptr<SQLite>& connection);
    // As SQLiteTableCommit::createCommitData; inside a transaction a new row is remembered
    // (the heads are read again).
    bool createCommitData(const std::shared_ptr<SQLite>& connection, const CommitHeader& header, const Blob& data);

private:
    // The most ids remembered, the oldest given up first: a chain of commits needs
    // only the last ones.
    static constexpr std::size_t MaxRemembered = 16;

    // Drops everything when the marker moved, and takes the new marker.
    void follow(SQLite& connection);
    // The hexdigest of the open connection, read unless known.
    const std::string& knownDefinitionsHexDigest(const std::shared_ptr<SQLite>& connection);
    void remember(const CommitId& commitId);
    // Remembers an id known not to be remembered yet.
    void rememberNew(const CommitId& commitId);
    bool remembers(const CommitId& commitId) const noexcept;
    void forget() noexcept;

    std::optional<std::int64_t> marker_;
    std::optional<std::string> definitionsHexDigest_;
    std::optional<std::set<CommitId>> headCommitIds_;
    // A ring of the ids known stored; the first count are in use, next is replaced next.
    std::array<CommitId, MaxRemembered> stored_{};
    std::size_t storedCount_ = 0;
    std::size_t storedNext_ = 0;
    // The connection's insert and trigger look-up, for the commits written in a transaction.
    SQLiteTableCommit::InsertHandles insertHandles_;
};

}  // namespace Zorun
