#include "core/commits/Zorun_SQLiteTableCommit.h"

#include "core/foundation/Zorun_CommitType.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteCells.h"
#include "core/storage/Zorun_SQLiteStatement.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace Zorun {

namespace {

const std::string CommitTableComponent = "Zorun.SQLiteTableCommit";
const std::string CommitTableName = "zl_commit";
// The method name of createCommitData, longer than a short string holds in place.
const std::string CommitTableCreateMethod = "createCommitData";
const std::string CommitTableCreate =
    "CREATE TABLE IF NOT EXISTS zl_commit (commit_id TEXT PRIMARY KEY, parent_id TEXT, timestamp REAL, label TEXT, "
    "type INTEGER, target_id TEXT, data BLOB) STRICT";
const std::string CommitTableSelectData =
    "SELECT rowId, parent_id, timestamp, label, type, target_id, data FROM zl_commit WHERE commit_id=?";
const std::string CommitTableSavepoint = "zl_commit_insert";
const std::string CommitTableSavepointBegin = "SAVEPOINT " + CommitTableSavepoint;
const std::string CommitTableSavepointRelease = "RELEASE " + CommitTableSavepoint;
const std::string CommitTableInsert =
    "INSERT OR IGNORE INTO zl_commit (commit_id, parent_id, timestamp, label, type, target_id, data) "
    "VALUES (?,?,?,?,?,?,?)";
const std::string CommitTableExists = "SELECT 1 FROM zl_commit WHERE commit_id=?";
const std::string CommitTableSelectHeader =
    "SELECT parent_id, timestamp, label, type, target_id FROM zl_commit WHERE commit_id=?";
// The commit's row and those stored before it, latest first, at most ?2 rows: one look-up
// by id, then a scan of the table.
const std::string CommitTableSelectFrom =
    "SELECT rowid, commit_id, parent_id, timestamp, label, type, target_id, data FROM zl_commit "
    "WHERE rowid <= (SELECT rowid FROM zl_commit WHERE commit_id=?1) ORDER BY rowid DESC LIMIT ?2";
const std::string CommitTableSelectCell = "SELECT data FROM zl_commit WHERE rowid=?";
const std::string CommitTableSelectLinks = "SELECT commit_id, parent_id, type, target_id FROM zl_commit";

// The id between single quotes, for the statements that name it in their text: only
// the 40 hexadecimal digits of an id ever go into SQL this way.
std::string commitTableQuoted(const CommitId& commitId) { return "'" + commitId.representation() + "'"; }

std::optional<CommitId> commitTableSmallest(const std::set<CommitId>& ids) {
    if (ids.empty()) {
        return std::nullopt;
    }
    return *ids.begin();
}

// The record of the current row whose columns, from the first, are the row id, then
// (unless the id is known) the commit id, then parent, timestamp, label, type and target;
// the data cell is read by its row id.
std::shared_ptr<CommitData> commitTableRecord(const std::shared_ptr<SQLite>& connection,
                                              const SQLiteStatement& statement,
                                              const std::optional<CommitId>& knownId) {
    int column = 0;
    const std::int64_t rowId = statement.columnInt64(column++);
    const CommitId commitId = knownId ? *knownId : statement.columnCommitId(column++);
    const CommitId parent = statement.columnCommitId(column++);
    const double timestamp = statement.columnDouble(column++);
    std::string label = statement.columnText(column++);
    const auto type = static_cast<std::uint32_t>(statement.columnInt32(column++));
    const CommitId target = statement.columnCommitId(column++);
    Blob data = SQLiteCells::readCell(connection, CommitTableName, rowId);
    return CommitData::make(CommitHeader::make(commitId, parent, std::move(label), type, target, timestamp),
                            std::move(data));
}

// Whether the data cell of the row is a blob of exactly the bytes.
bool commitTableHoldsData(const std::shared_ptr<SQLite>& connection, std::int64_t rowId, const Blob& data) {
    const SQLiteStatementLease statement(connection->cachedStatement(CommitTableSelectCell));
    statement->bindInt64(1, rowId);
    if (!statement->step() || !statement->columnIsBlob(0)) {
        return false;
    }
    const std::span<const std::uint8_t> stored = statement->columnBlobView(0);
    return std::equal(stored.begin(), stored.end(), data.begin(), data.end());
}

}  // namespace

const std::string& SQLiteTableCommit::createStatement() { return CommitTableCreate; }

void SQLiteTableCommit::createTable(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(CommitTableComponent, "createTable");
    connection->exec(CommitTableCreate);
}

bool SQLiteTableCommit::hasTables(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(CommitTableComponent, "hasTables");
    const std::set<std::string> required{"zl_blob", "zl_commit", "zl_metadata"};
    const std::set<std::string> found = connection->tables();
    return std::includes(found.begin(), found.end(), required.begin(), required.end());
}

bool SQLiteTableCommit::commitExists(const std::shared_ptr<SQLite>& connection, const CommitId& commitId) {
    connection->checkOpen(CommitTableComponent, "commitExists");
    const SQLiteStatementLease statement(connection->cachedStatement(CommitTableExists));
    statement->bindText(1, commitId);
    return statement->step();
}

bool SQLiteTableCommit::createCommitData(const std::shared_ptr<SQLite>& connection,
                                         const std::shared_ptr<CommitData>& record) {
    return createCommitData(connection, *record->header, record->data);
}

namespace {

// createCommitData, told whether the connection is inside a transaction.
bool commitTableCreate(const std::shared_ptr<SQLite>& connection, const CommitHeader& header, const Blob& data,
                       bool inTransaction, SQLiteTableCommit::InsertHandles& handles) {
    connection->checkOpen(CommitTableComponent, CommitTableCreateMethod);
    const std::int32_t size = SQLiteCells::cellSize(CommitTableComponent, CommitTableCreateMethod, data.size());
    // The row goes in with its data bound, so no reader ever meets it without its
    // data. Outside a transaction it goes in inside a savepoint of its own. Inside the
    // caller's transaction the lone INSERT is atomic by itself and the transaction
    // carries crash safety; only a trigger on the table, which may change the cell
    // after the INSERT, makes the savepoint needed there too, so that a failed rewrite
    // of the cell leaves no row behind.
    const bool ownSavepoint = !inTransaction || connection->hasTriggers(CommitTableName, handles.triggers);
    if (ownSavepoint) {
        connection->execCached(CommitTableSavepointBegin);
    }
    try {
        const std::int64_t changesBefore = connection->totalChanges();
        bool inserted = false;
        {
            // Bound in place: the digits, the label and the data outlive the lease.
            const SQLiteStatement::IdDigits commitDigits = SQLiteStatement::digitsOf(header.commit_id);
            const SQLiteStatement::IdDigits parentDigits = SQLiteStatement::digitsOf(header.parent_commit_id);
            const SQLiteStatement::IdDigits targetDigits = SQLiteStatement::digitsOf(header.target_commit_id);
            const SQLiteStatementLease statement(connection->cachedStatement(CommitTableInsert, handles.insert));
            statement->bindTextInPlace(1, commitDigits);
            statement->bindTextInPlace(2, parentDigits);
            statement->bindDouble(3, header.timestamp);
            statement->bindTextInPlace(4, header.label);
            statement->bindInt32(5, static_cast<std::int32_t>(header.commit_type));
            statement->bindTextInPlace(6, targetDigits);
            statement->bindBlobInPlace(7, data.data(), size);
            statement->step();
            inserted = connection->changes() != 0;
        }
        // A change beyond the row itself was a trigger's, which may have changed the cell.
        if (inserted && size != 0 && connection->totalChanges() - changesBefore != 1) {
            const std::int64_t rowId = connection->lastInsertRowId();
            if (!commitTableHoldsData(connection, rowId, data)) {
                // The incremental write refuses a cell of another size and otherwise
                // writes the record's bytes.
                SQLiteCells::writeCell(connection, CommitTableComponent, CommitTableCreateMethod, CommitTableName, rowId,
                                       data.data(), size);
            }
        }
        if (ownSavepoint) {
            connection->execCached(CommitTableSavepointRelease);
        }
        return inserted;
    } catch (...) {
        if (ownSavepoint && !connection->isClosed()) {
            try {
                connection->exec("ROLLBACK TO " + CommitTableSavepoint);
                connection->exec("RELEASE " + CommitTableSavepoint);
            } catch (...) {
                // The first error is the one to report.
            }
        }
        throw;
    }
}

}  // namespace

bool SQLiteTableCommit::createCommitData(const std::shared_ptr<SQLite>& connection, const CommitHeader& header,
                                         const Blob& data) {
    InsertHandles handles;
    return commitTableCreate(connection, header, data, connection->inTransaction(), handles);
}

bool SQLiteTableCommit::createCommitDataInTransaction(const std::shared_ptr<SQLite>& connection,
                                                      const CommitHeader& header, const Blob& data,
                                                      InsertHandles& handles) {
    return commitTableCreate(connection, header, data, true, handles);
}

void SQLiteTableCommit::deleteCommit(const std::shared_ptr<SQLite>& connection, const CommitId& commitId) {
    // The library's exec must never see the handle of a closed connection.
    connection->checkOpen(CommitTableComponent, "deleteCommit");
    connection->exec("DELETE FROM zl_commit WHERE commit_id = " + commitTableQuoted(commitId));
}

std::set<CommitId> SQLiteTableCommit::commitIds(const std::shared_ptr<SQLite>& connection, const std::string& sql) {
    connection->checkOpen(CommitTableComponent, "commitIds");
    std::set<CommitId> ids;
    SQLiteStatement statement(*connection);
    statement.prepare(sql);
    // Ids read in ascending order (from the key index) each go in at the end.
    while (statement.step()) {
        ids.insert(ids.end(), statement.columnCommitId(0));
    }
    return ids;
}

std::set<CommitId> SQLiteTableCommit::commitIds(const std::shared_ptr<SQLite>& connection) {
    return commitIds(connection, "SELECT commit_id FROM zl_commit ORDER BY commit_id");
}

std::set<CommitId> SQLiteTableCommit::childrenCommitIds(const std::shared_ptr<SQLite>& connection,
                                                        const CommitId& commitId) {
    return commitIds(connection, "SELECT commit_id FROM zl_commit WHERE parent_id=" + commitTableQuoted(commitId));
}

std::set<CommitId> SQLiteTableCommit::nephewCommitIds(const std::shared_ptr<SQLite>& connection,
                                                      const CommitId& commitId) {
    return commitIds(connection,
                     "SELECT commit_id FROM zl_commit WHERE type=3 AND target_id=" + commitTableQuoted(commitId));
}

std::optional<CommitId> SQLiteTableCommit::firstCommitId(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(CommitTableComponent, "firstCommitId");
    return commitTableSmallest(commitIds(connection, "SELECT commit_id FROM zl_commit WHERE rowid=1"));
}

std::optional<CommitId> SQLiteTableCommit::deleteAllButFirst(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(CommitTableComponent, "deleteAllButFirst");
    // The oldest row left: once row 1 was deleted as a head, a reset still leaves one
    // commit instead of keeping the whole history.
    const std::optional<CommitId> first =
        commitTableSmallest(commitIds(connection, "SELECT commit_id FROM zl_commit ORDER BY rowid LIMIT 1"));
    if (first) {
        connection->exec("DELETE FROM zl_commit WHERE commit_id != " + commitTableQuoted(*first));
    }
    return first;
}

std::optional<CommitId> SQLiteTableCommit::lastCommitId(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(CommitTableComponent, "lastCommitId");
    return commitTableSmallest(
        commitIds(connection, "SELECT commit_id FROM zl_commit ORDER BY timestamp DESC, rowid DESC LIMIT 1"));
}

std::shared_ptr<CommitHeader> SQLiteTableCommit::commitHeader(const std::shared_ptr<SQLite>& connection,
                                                              const CommitId& commitId) {
    connection->checkOpen(CommitTableComponent, "commitHeader");
    const SQLiteStatementLease statement(connection->cachedStatement(CommitTableSelectHeader));
    statement->bindText(1, commitId);
    if (!statement->step()) {
        return nullptr;
    }
    const CommitId parent = statement->columnCommitId(0);
    const double timestamp = statement->columnDouble(1);
    std::string label = statement->columnText(2);
    const auto type = static_cast<std::uint32_t>(statement->columnInt32(3));
    return CommitHeader::make(commitId, parent, std::move(label), type, statement->columnCommitId(4), timestamp);
}

std::shared_ptr<CommitData> SQLiteTableCommit::commitData(const std::shared_ptr<SQLite>& connection,
                                                          const CommitId& commitId) {
    connection->checkOpen(CommitTableComponent, "commitData");
    const SQLiteStatementLease statement(connection->cachedStatement(CommitTableSelectData));
    statement->bindText(1, commitId);
    if (!statement->step()) {
        return nullptr;
    }
    return commitTableRecord(connection, *statement, commitId);
}

std::vector<std::shared_ptr<CommitData>> SQLiteTableCommit::commitDatasFrom(const std::shared_ptr<SQLite>& connection,
                                                                            const CommitId& commitId,
                                                                            std::size_t limit) {
    connection->checkOpen(CommitTableComponent, "commitDatasFrom");
    std::vector<std::shared_ptr<CommitData>> records;
    const SQLiteStatementLease statement(connection->cachedStatement(CommitTableSelectFrom));
    statement->bindText(1, commitId);
    statement->bindInt64(2, static_cast<std::int64_t>(limit));
    while (statement->step()) {
        if (!statement->columnIsBlob(7)) {
            // Read as a single record reads it, which reports a cell that holds no blob;
            // the rows after it wait for their own request.
            if (records.empty()) {
                records.push_back(commitTableRecord(connection, *statement, std::nullopt));
            }
            break;
        }
        const CommitId id = statement->columnCommitId(1);
        const CommitId parent = statement->columnCommitId(2);
        const double timestamp = statement->columnDouble(3);
        std::string label = statement->columnText(4);
        const auto type = static_cast<std::uint32_t>(statement->columnInt32(5));
        const CommitId target = statement->columnCommitId(6);
        const std::span<const std::uint8_t> data = statement->columnBlobView(7);
        records.push_back(CommitData::make(CommitHeader::make(id, parent, std::move(label), type, target, timestamp),
                                           Blob(data.begin(), data.end())));
    }
    return records;
}

std::vector<std::shared_ptr<CommitData>> SQLiteTableCommit::commitDatas(const std::shared_ptr<SQLite>& connection,
                                                                        const std::set<CommitId>& commitIds) {
    connection->checkOpen(CommitTableComponent, "commitDatas");
    std::vector<std::shared_ptr<CommitData>> records;
    SQLiteStatement statement(*connection);
    statement.prepare(CommitTableSelectData);
    for (const CommitId& commitId : commitIds) {
        statement.bindText(1, commitId);
        if (statement.step()) {
            records.push_back(commitTableRecord(connection, statement, commitId));
        }
        statement.reset();
    }
    return records;
}

std::vector<std::shared_ptr<CommitData>> SQLiteTableCommit::commitDatas(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(CommitTableComponent, "commitDatas");
    std::vector<std::shared_ptr<CommitData>> records;
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT rowId, commit_id, parent_id, timestamp, label, type, target_id, data FROM zl_commit");
    while (statement.step()) {
        records.push_back(commitTableRecord(connection, statement, std::nullopt));
    }
    return records;
}

std::set<CommitId> SQLiteTableCommit::headCommitIds(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(CommitTableComponent, "headCommitIds");
    // Gathered in vectors and sorted once: cheaper than a tree node per id.
    std::vector<CommitId> stored;
    std::vector<CommitId> named;
    const SQLiteStatementLease statement(connection->cachedStatement(CommitTableSelectLinks));
    while (statement->step()) {
        stored.push_back(statement->columnCommitId(0));
        named.push_back(statement->columnCommitId(1));
        if (statement->columnInt32(2) == static_cast<std::int32_t>(CommitType::Merge)) {
            named.push_back(statement->columnCommitId(3));
        }
    }
    std::sort(stored.begin(), stored.end());
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    std::set<CommitId> heads;
    std::set_difference(stored.begin(), stored.end(), named.begin(), named.end(), std::inserter(heads, heads.end()));
    return heads;
}

}  // namespace Zorun
