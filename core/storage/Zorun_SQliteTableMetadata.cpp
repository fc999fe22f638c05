/*
 * Keeps named byte values in one SQLite table, one row per identifier. Storing a value takes two
 * steps: a statement first reserves a zero-filled cell of the final size, then the bytes go into
 * that cell by rowid. Reading takes the cell straight from a cached statement and falls back to
 * the rowid path for a cell that is not a blob. No transaction is opened here.
 */
#include "core/storage/Zorun_SQliteTableMetadata.h"

#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteBlob.h"
#include "core/storage/Zorun_SQLiteCells.h"
#include "core/storage/Zorun_SQLiteStatement.h"

namespace Zorun {

namespace {
const std::string MetadataComponent = "Zorun.SQliteTableMetadata";
const std::string MetadataTable = "zl_metadata";
}  // namespace

void SQliteTableMetadata::createTable(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(MetadataComponent, "createTable");
    // STRICT makes SQLite refuse anything but a blob or NULL in data, and the primary key keeps
    // identifiers unique, so a lookup matches at most one row.
    connection->exec("CREATE TABLE IF NOT EXISTS zl_metadata (identifier TEXT PRIMARY KEY, data BLOB) STRICT");
}

std::set<std::string> SQliteTableMetadata::ids(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(MetadataComponent, "ids");
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT identifier FROM zl_metadata");
    std::set<std::string> identifiers;
    while (statement.step()) {
        identifiers.insert(statement.columnText(0));
    }
    return identifiers;
}

bool SQliteTableMetadata::has(const std::shared_ptr<SQLite>& connection, const std::string& identifier) {
    connection->checkOpen(MetadataComponent, "has");
    return connection->rowId(MetadataTable, "identifier", identifier).has_value();
}

void SQliteTableMetadata::set(const std::shared_ptr<SQLite>& connection, const std::string& identifier,
                              const Blob& data) {
    connection->checkOpen(MetadataComponent, "set");
    const std::optional<std::int64_t> found = connection->rowId(MetadataTable, "identifier", identifier);
    const std::int32_t size = SQLiteCells::cellSize(MetadataComponent, "set", data.size());
    SQLiteStatement statement(*connection);
    // Both statements take data as parameter 1 and identifier as parameter 2, so the same two
    // binds serve either one.
    statement.prepare(found ? "UPDATE zl_metadata SET data=? WHERE identifier=?"
                            : "INSERT INTO zl_metadata (data, identifier) VALUES (?, ?)");
    // For 5 bytes of data this reserves 5 zero bytes. SQLite's incremental blob handles cannot
    // resize a cell, so the length must be right beforehand.
    statement.bindZeroBlob(1, static_cast<std::uint64_t>(size));
    statement.bindText(2, identifier);
    statement.step();
    // Must follow the step: an insert's rowid exists only once the row is in. An update leaves
    // SQLite's last insert rowid unchanged, so it reuses the one found above.
    const std::int64_t rowId = found ? *found : connection->lastInsertRowId();
    SQLiteCells::writeCell(connection, MetadataComponent, "set", MetadataTable, rowId, data.data(), size);
}

std::optional<Blob> SQliteTableMetadata::get(const std::shared_ptr<SQLite>& connection,
                                             const std::string& identifier) {
    connection->checkOpen(MetadataComponent, "get");
    // Read on every commit (the definitions' digest): one cached statement serves it.
    const SQLiteStatementLease statement(
        connection->cachedStatement("SELECT rowid, data FROM zl_metadata WHERE identifier=?"));
    statement->bindText(1, identifier);
    if (!statement->step()) {
        return std::nullopt;
    }
    if (statement->columnIsBlob(1)) {
        return statement->columnBlob(1);
    }
    // Any other cell takes the incremental handle's path, which refuses or reads it.
    return SQLiteCells::readCell(connection, MetadataTable, statement->columnInt64(0));
}

void SQliteTableMetadata::del(const std::shared_ptr<SQLite>& connection, const std::string& identifier) {
    connection->checkOpen(MetadataComponent, "del");
    SQLiteStatement statement(*connection);
    statement.prepare("DELETE FROM zl_metadata WHERE identifier=?");
    statement.bindText(1, identifier);
    statement.step();
}

}  // namespace Zorun
