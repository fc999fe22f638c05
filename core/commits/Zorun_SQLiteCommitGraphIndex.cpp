/*
 * Finds the commits whose parent, or whose target in rows of type 3, is a given commit, using two
 * maps filled from zl_commit instead of a query per lookup. Each lookup first calls refresh, which
 * rereads both maps when the connection's change marker differs from the remembered one. Inside a
 * transaction the table's own query answers instead.
 */
#include "core/commits/Zorun_SQLiteCommitGraphIndex.h"

#include "core/commits/Zorun_SQLiteTableCommit.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteStatement.h"

namespace Zorun {

namespace {

// The table's own queries fail under this component and operation on a closed connection.
const std::string GraphIndexTableComponent = "Zorun.SQLiteTableCommit";

template <typename Query>
std::set<CommitId> graphIndexLookup(const std::unordered_map<std::string, std::vector<std::optional<std::string>>>& rows,
                                    const CommitId& commitId, Query&& query) {
    std::set<CommitId> ids;
    const auto found = rows.find(commitId.representation());
    if (found == rows.end()) {
        return ids;
    }
    for (const std::optional<std::string>& text : found->second) {
        // An empty entry stands for a row whose commit_id is not text. One is enough to drop the
        // ids gathered so far and let the table's query settle the whole lookup.
        if (!text) {
            return query();
        }
        ids.insert(CommitId::parse(*text));
    }
    return ids;
}

}  // namespace

void SQLiteCommitGraphIndex::readRows(const std::shared_ptr<SQLite>& connection, const std::string& sql, Rows& rows) {
    rows.clear();
    SQLiteStatement statement(*connection);
    statement.prepare(sql);
    while (statement.step()) {
        auto& ids = rows[statement.columnText(0)];
        if (statement.columnInt32(2) != 0) {
            ids.emplace_back(statement.columnText(1));
        } else {
            ids.emplace_back(std::nullopt);
        }
    }
}

bool SQLiteCommitGraphIndex::refresh(const std::shared_ptr<SQLite>& connection) {
    // Comes before the marker test, so a closed connection fails here even when the maps could
    // answer.
    connection->checkOpen(GraphIndexTableComponent, "commitIds");
    // Rows written inside a transaction may yet be rolled back, which moves no marker.
    if (connection->inTransaction()) {
        marker_.reset();
        return false;
    }
    const std::int64_t marker = connection->changeMarker();
    if (marker_ == marker) {
        return true;
    }
    // If a read below throws, the maps may be half filled; with no marker remembered, the next
    // lookup outside a transaction reads them again.
    marker_.reset();
    readRows(connection,
             "SELECT parent_id, commit_id, typeof(commit_id)='text' FROM zl_commit WHERE typeof(parent_id)='text'",
             children_);
    readRows(connection,
             "SELECT target_id, commit_id, typeof(commit_id)='text' FROM zl_commit "
             "WHERE type=3 AND typeof(target_id)='text'",
             nephews_);
    // This is the value taken before the reads, so a change that moves the marker during them
    // causes another reread.
    marker_ = marker;
    return true;
}

std::set<CommitId> SQLiteCommitGraphIndex::childrenCommitIds(const std::shared_ptr<SQLite>& connection,
                                                             const CommitId& commitId) {
    const auto query = [&] { return SQLiteTableCommit::childrenCommitIds(connection, commitId); };
    return refresh(connection) ? graphIndexLookup(children_, commitId, query) : query();
}

std::set<CommitId> SQLiteCommitGraphIndex::nephewCommitIds(const std::shared_ptr<SQLite>& connection,
                                                           const CommitId& commitId) {
    const auto query = [&] { return SQLiteTableCommit::nephewCommitIds(connection, commitId); };
    return refresh(connection) ? graphIndexLookup(nephews_, commitId, query) : query();
}

}  // namespace Zorun
