/*
 * Keeps one encoded document per attachment, instance and concept, read and written whole as a
 * single cell. The operations on one key lease a cached statement, bind the three ids in the order
 * of the primary key, step once, and take the result before the lease resets the statement.
 * Whether a change took effect is read from the connection straight after the step, so no other
 * statement may run on it in between.
 */
#include "core/storage/Zorun_SQLiteTableAttachment.h"

#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteCells.h"
#include "core/storage/Zorun_SQLiteStatement.h"

#include <algorithm>

namespace Zorun {

namespace {
const std::string AttachmentTableComponent = "Zorun.SQLiteTableAttachment";

// Fills three consecutive parameters from first on, so each SQL text must name attachment,
// instance and concept side by side in this order: with first 2, as in set, they land on 2, 3 and
// 4.
void bindAttachmentKey(SQLiteStatement& statement, int first, const UUId& attachmentRuntimeId,
                       const SQLiteTableAttachment::Key& key) {
    statement.bindText(first, attachmentRuntimeId);
    statement.bindText(first + 1, key.instanceId);
    statement.bindText(first + 2, key.conceptRuntimeId);
}
}  // namespace

void SQLiteTableAttachment::createTable(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(AttachmentTableComponent, "createTable");
    // An existing table is left as it is, whatever its columns. The primary key starts with
    // attachment_rid, so the listing in keys can use its index as well.
    connection->exec(
        "CREATE TABLE IF NOT EXISTS zl_attachment (attachment_rid TEXT NOT NULL, instance_id TEXT NOT NULL, "
        "concept_rid TEXT NOT NULL, data BLOB, PRIMARY KEY(attachment_rid, instance_id, concept_rid)) STRICT");
}

bool SQLiteTableAttachment::hasTables(const std::shared_ptr<SQLite>& connection) {
    const std::set<std::string> required{"zl_attachment", "zl_blob", "zl_metadata"};
    // std::includes needs both ranges sorted, which the two sets provide; further tables in the
    // file do not matter.
    const std::set<std::string> found = connection->tables();
    return std::includes(found.begin(), found.end(), required.begin(), required.end());
}

std::vector<SQLiteTableAttachment::Key> SQLiteTableAttachment::keys(const std::shared_ptr<SQLite>& connection,
                                                                    const UUId& attachmentRuntimeId) {
    connection->checkOpen(AttachmentTableComponent, "keys");
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT instance_id, concept_rid FROM zl_attachment WHERE attachment_rid=?");
    statement.bindText(1, attachmentRuntimeId);
    std::vector<Key> found;
    while (statement.step()) {
        found.push_back(Key{statement.columnUUId(0), statement.columnUUId(1)});
    }
    return found;
}

std::optional<std::int64_t> SQLiteTableAttachment::rowId(const std::shared_ptr<SQLite>& connection,
                                                         const UUId& attachmentRuntimeId, const Key& key) {
    const SQLiteStatementLease statement(connection->cachedStatement(
        "SELECT rowid FROM zl_attachment WHERE attachment_rid=? AND instance_id=? AND concept_rid=?"));
    bindAttachmentKey(*statement, 1, attachmentRuntimeId, key);
    if (!statement->step()) {
        return std::nullopt;
    }
    return statement->columnInt64(0);
}

bool SQLiteTableAttachment::has(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId,
                                const Key& key) {
    connection->checkOpen(AttachmentTableComponent, "has");
    return rowId(connection, attachmentRuntimeId, key).has_value();
}

std::optional<Blob> SQLiteTableAttachment::get(const std::shared_ptr<SQLite>& connection,
                                               const UUId& attachmentRuntimeId, const Key& key) {
    connection->checkOpen(AttachmentTableComponent, "get");
    const SQLiteStatementLease statement(connection->cachedStatement(
        "SELECT data FROM zl_attachment WHERE attachment_rid=? AND instance_id=? AND concept_rid=?"));
    bindAttachmentKey(*statement, 1, attachmentRuntimeId, key);
    if (!statement->step()) {
        return std::nullopt;
    }
    // The bytes are copied into the result before the lease resets the statement. An empty or NULL
    // cell gives an empty blob; nothing is returned only when no row matches.
    return statement->columnBlob(0);
}

bool SQLiteTableAttachment::set(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId,
                                const Key& key, const Blob& document) {
    connection->checkOpen(AttachmentTableComponent, "set");
    const std::int32_t size = SQLiteCells::cellSize(AttachmentTableComponent, "set", document.size());
    // REPLACE deletes a row with the same key and inserts a new one, so the rowid of a document
    // can change with each set; a rowid taken earlier must be looked up again.
    const SQLiteStatementLease statement(connection->cachedStatement(
        "INSERT OR REPLACE INTO zl_attachment (data, attachment_rid, instance_id, concept_rid) VALUES (?,?,?,?)"));
    statement->bindBlob(1, document.data(), size);
    bindAttachmentKey(*statement, 2, attachmentRuntimeId, key);
    statement->step();
    return connection->lastInsertRowId() != 0;
}

bool SQLiteTableAttachment::del(const std::shared_ptr<SQLite>& connection, const UUId& attachmentRuntimeId,
                                const Key& key) {
    connection->checkOpen(AttachmentTableComponent, "del");
    const SQLiteStatementLease statement(
        connection->cachedStatement("DELETE FROM zl_attachment WHERE attachment_rid=? AND instance_id=? AND concept_rid=?"));
    bindAttachmentKey(*statement, 1, attachmentRuntimeId, key);
    statement->step();
    // The three ids are the whole primary key, so the count is 0 or 1.
    return connection->changes() != 0;
}

}  // namespace Zorun
