#pragma once

#include "core/commits/Zorun_CommitData.h"
#include "core/commits/Zorun_CommitHeader.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/storage/Zorun_SQLite.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Zorun {

// The table zl_commit in which commit database files keep their commits, one row each,
// in storage (row id) order. Ids stand as 40 lower-case hexadecimal digits; only such
// digits are ever written into a statement. A row goes in with its data bound; the
// data cell is read through an incremental blob handle. Stateless: every operation
// takes the connection, uses its cached statements (the inserts and look-ups of every
// commit) or prepares its own, and first throws databaseClosed naming itself on a
// closed one. Errors carry the component "Zorun.SQLiteTableCommit".
class SQLiteTableCommit {
public:
    SQLiteTableCommit() = delete;

    // A caller's handles, for one connection, to the insert of createCommitData and to the
    // look-up of the table's triggers; the connection takes them again after a close.
    struct InsertHandles {
        SQLite::StatementHandle insert;
        SQLite::TriggerLookupHandle triggers;
    };

    // The exact statement that creates the table.
    static const std::string& createStatement();

    // Creates the table when it does not exist.
    static void createTable(const std::shared_ptr<SQLite>& connection);
    // Whether zl_metadata, zl_blob and zl_commit all exist.
    static bool hasTables(const std::shared_ptr<SQLite>& connection);
    static bool commitExists(const std::shared_ptr<SQLite>& connection, const CommitId& commitId);
    // Inserts the record unchanged; false, changing nothing, when its id is stored. The
    // row and its data are written as one step: a failure leaves no row behind
    // (SQLiteErrors blobSizeMismatch, code 40, when a trigger left the cell another size).
    static bool createCommitData(const std::shared_ptr<SQLite>& connection, const std::shared_ptr<CommitData>& record);
    // The same for the record of the header and the data.
    static bool createCommitData(const std::shared_ptr<SQLite>& connection, const CommitHeader& header,
                                 const Blob& data);
    // The same inside a transaction open on the connection, through the caller's handles.
    static bool createCommitDataInTransaction(const std::shared_ptr<SQLite>& connection, const CommitHeader& header,
                                              const Blob& data, InsertHandles& handles);
    // Deletes the commit's row; nothing for an id not stored.
    static void deleteCommit(const std::shared_ptr<SQLite>& connection, const CommitId& commitId);
    // The commit ids of the first column of the program's own query.
    static std::set<CommitId> commitIds(const std::shared_ptr<SQLite>& connection, const std::string& sql);
    // Every stored commit id.
    static std::set<CommitId> commitIds(const std::shared_ptr<SQLite>& connection);
    // The commits whose parent is the commit.
    static std::set<CommitId> childrenCommitIds(const std::shared_ptr<SQLite>& connection, const CommitId& commitId);
    // The Merge commits whose target is the commit.
    static std::set<CommitId> nephewCommitIds(const std::shared_ptr<SQLite>& connection, const CommitId& commitId);
    // The commit of row id 1, or nothing (also once that row was deleted).
    static std::optional<CommitId> firstCommitId(const std::shared_ptr<SQLite>& connection);
    // Deletes every row but the oldest one left (the smallest row id: row 1 unless that
    // row was deleted) and returns its commit; nothing on an empty table.
    static std::optional<CommitId> deleteAllButFirst(const std::shared_ptr<SQLite>& connection);
    // The commit of the greatest timestamp, the greater row id on a tie, or nothing.
    static std::optional<CommitId> lastCommitId(const std::shared_ptr<SQLite>& connection);
    // The header of a stored commit, or null.
    static std::shared_ptr<CommitHeader> commitHeader(const std::shared_ptr<SQLite>& connection,
                                                      const CommitId& commitId);
    // The record of a stored commit, or null.
    static std::shared_ptr<CommitData> commitData(const std::shared_ptr<SQLite>& connection,
                                                  const CommitId& commitId);
    // The record of the stored commit, then those of the rows stored before it, latest
    // first, at most limit records in all (where commits were written on their parents,
    // the parents in line): empty when the commit is not stored, ending early before a
    // row whose data is not a blob.
    static std::vector<std::shared_ptr<CommitData>> commitDatasFrom(const std::shared_ptr<SQLite>& connection,
                                                                    const CommitId& commitId, std::size_t limit);
    // The records of the stored ids, ascending; one statement serves them all.
    static std::vector<std::shared_ptr<CommitData>> commitDatas(const std::shared_ptr<SQLite>& connection,
                                                                const std::set<CommitId>& commitIds);
    // Every record, in the order of a scan of the table.
    static std::vector<std::shared_ptr<CommitData>> commitDatas(const std::shared_ptr<SQLite>& connection);
    // The stored commits that no stored commit has as parent and no stored Merge
    // commit targets, from one scan.
    static std::set<CommitId> headCommitIds(const std::shared_ptr<SQLite>& connection);
};

}  // namespace Zorun
