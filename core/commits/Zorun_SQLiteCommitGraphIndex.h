#pragma once

#include "core/foundation/Zorun_CommitId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

class SQLite;

// The children and the merges of each commit of a connection's table zl_commit, read in
// one scan of the table and kept while the connection's change marker
// (SQLite::changeMarker) stays the same, so that a walk from commit to commit does not
// scan the table at every step. Inside a transaction the table's own queries answer,
// since rows written there may yet be rolled back. The
// answers and errors are those of the table's own queries: rows are matched on the
// text of their cells, and a match whose id is not stored as text is answered by the
// query itself.
class SQLiteCommitGraphIndex {
public:
    // As SQLiteTableCommit::childrenCommitIds and nephewCommitIds.
    std::set<CommitId> childrenCommitIds(const std::shared_ptr<SQLite>& connection, const CommitId& commitId);
    std::set<CommitId> nephewCommitIds(const std::shared_ptr<SQLite>& connection, const CommitId& commitId);

private:
    // By the text of the parent (or merge target) cell: the rows' commit id cells, in
    // table order, empty for a cell not stored as text.
    using Rows = std::unordered_map<std::string, std::vector<std::optional<std::string>>>;

    // Reads the rows again when the marker moved; false inside a transaction.
    bool refresh(const std::shared_ptr<SQLite>& connection);
    static void readRows(const std::shared_ptr<SQLite>& connection, const std::string& sql, Rows& rows);

    std::optional<std::int64_t> marker_;
    Rows children_;
    Rows nephews_;
};

}  // namespace Zorun
