/*
 * Stores blobs as rows of zl_blob, a large one cut into rows that each cover an inclusive byte
 * range. A blob arrives complete through create, or is reserved zero-filled, filled in pieces and
 * then frozen: createZero, write and freeze under its own id, or streamCreate, streamWrite and
 * streamClose, where the blob id is given only at the end. Frozen rows refuse further writes, and
 * read refuses rows not yet frozen. Ranged access locates the row holding a position and moves its
 * bytes through an incremental handle, row after row. No transaction is opened here, so grouping
 * steps is left to the caller.
 */
#include "core/storage/Zorun_SQLiteTableBlob.h"

#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteBlob.h"
#include "core/storage/Zorun_SQLiteBlobErrors.h"
#include "core/storage/Zorun_SQLiteCells.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteStatement.h"

#include <algorithm>
#include <limits>

namespace Zorun {

namespace {

const std::string BlobTableComponent = "Zorun.SQLiteTableBlob ";
const std::string BlobTable = "zl_blob";
const std::string BlobTableDatabaseSize = "database size";
// Both locating texts yield the same columns, which the helpers below read by number: 2 frozen, 3
// start, 4 end, 5 size. BETWEEN includes both ends, so with rows cut by rowSpans a position falls
// into at most one row of a blob; position 0 of an empty blob matches its row 0 to 0.
const std::string BlobTableLocate =
    "SELECT rowid, chunked, frozen, start, end, size FROM zl_blob WHERE identifier=? AND ? BETWEEN start AND end";
// streamClose clears the stream flag, so this text finds only rows still open as a stream.
const std::string BlobTableLocateStream =
    "SELECT rowid,  chunked, frozen, start, end, size FROM zl_blob WHERE identifier=? AND ? BETWEEN start AND end "
    "and stream=1";
// Every row of a blob repeats the layout and the total size, so the row at start 0 is enough;
// frozen=1 hides blobs still being written.
const std::string BlobTableInfo =
    "SELECT layout, size, chunked, rowId FROM zl_blob WHERE identifier=? AND start=0 and frozen=1";
const std::string BlobTableDeleteIdentifier = "DELETE from zl_blob WHERE identifier=?";

// SQLite integers are signed 64-bit: a value above 2^63 - 1 would be stored negative. Operations
// that bind a caller's size or offset run checkFitsInt64 first.
std::int64_t blobTableInt64(std::uint64_t value) { return static_cast<std::int64_t>(value); }

// Runs the locating statement for the identifier and the position: whether a row holds it.
bool blobTableLocate(SQLiteStatement& statement, const std::string& identifier, std::uint64_t position) {
    // The statement may still stand on the row of the previous call, and SQLite refuses new
    // bindings until it is reset.
    statement.reset();
    statement.bindText(1, identifier);
    statement.bindInt64(2, blobTableInt64(position));
    return statement.step();
}

// What the locating statement found in the first row of a range.
struct BlobTableRange {
    bool frozen;
    // The size of the whole blob, not of the row.
    std::uint64_t total;
};

// Locates the row holding offset, or throws invalidOffset naming the blob.
BlobTableRange blobTableFirstRow(SQLiteStatement& statement, const std::string& identifier, std::uint64_t offset,
                                 const std::string& operation, const std::string& name) {
    // An offset equal to the size of a non-empty blob lies in no row and throws here, even when no
    // bytes are asked for; an empty blob accepts offset 0 through its row 0 to 0.
    if (!blobTableLocate(statement, identifier, offset)) {
        throw SQLiteBlobErrors::invalidOffset(BlobTableComponent, operation, name, offset);
    }
    return BlobTableRange{statement.columnInt32(2) != 0, static_cast<std::uint64_t>(statement.columnInt64(5))};
}

// Moves size bytes of the rows of the identifier from offset on, one row at a time,
// into destination (source null), or from source into the rows (destination null).
void blobTableWalk(const std::shared_ptr<SQLite>& connection, SQLiteStatement& statement,
                   const std::string& identifier, const std::string& operation, const std::string& name,
                   std::uint8_t* destination, const std::uint8_t* source, std::uint64_t size, std::uint64_t offset) {
    // The null destination alone selects writing, so a reader must pass a buffer whenever size is
    // above 0.
    const bool writing = destination == nullptr;
    constexpr auto int32Maximum = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    std::uint64_t remaining = size;
    std::uint64_t position = offset;
    while (remaining > 0) {
        // The caller checked only the first row and the total size; a row missing further on shows
        // up here, after the earlier rows have been moved.
        if (!blobTableLocate(statement, identifier, position)) {
            throw SQLiteBlobErrors::invalidOffset(BlobTableComponent, operation, name, position);
        }
        const std::int64_t rowId = statement.columnInt64(0);
        const auto start = static_cast<std::uint64_t>(statement.columnInt64(3));
        const auto end = static_cast<std::uint64_t>(statement.columnInt64(4));
        // The end is inclusive, hence the + 1. Row 100 to 199 with position 150 and 80 bytes
        // remaining gives count 50 and inner 50; the next round starts at 200 with 30 remaining.
        const std::uint64_t count = std::min(end + 1 - position, remaining);
        const std::uint64_t inner = position - start;
        // Rows written by this table never exceed the row limit; a row of a damaged file
        // that claims more is refused before its numbers reach the 32-bit handle.
        if (count > int32Maximum || inner > int32Maximum) {
            throw SQLiteBlobErrors::invalidOffset(BlobTableComponent, operation, name, position);
        }
        // An incremental handle cannot change the size of a cell, which is why rows are reserved
        // at full length before any write.
        SQLiteBlob cell(*connection);
        cell.open(BlobTable, "data", rowId, writing ? 1 : 0);
        if (writing) {
            cell.write(source, static_cast<std::int32_t>(count), static_cast<std::int32_t>(inner));
            source += count;
        } else {
            cell.read(destination, static_cast<std::int32_t>(count), static_cast<std::int32_t>(inner));
            destination += count;
        }
        cell.close();
        position += count;
        remaining -= count;
    }
}

// Inserts the zero-filled rows of a blob of size bytes; the statement's parameters are
// identifier, layout, size, chunked, start, end, frozen, then for a stream the stream
// flag, then the data.
void blobTableReserve(SQLiteStatement& statement, const std::string& identifier, const BlobLayout& blobLayout,
                      std::uint64_t size, bool stream) {
    // The flag concerns the whole blob and is the same in each of its rows; get and datas use it
    // to refuse blobs that do not fit one row.
    const bool chunked = size > SQLiteTableBlob::RowLimit;
    for (const SQLiteTableBlob::RowSpan& span : SQLiteTableBlob::rowSpans(size)) {
        statement.reset();
        statement.bindText(1, identifier);
        statement.bindText(2, blobLayout);
        statement.bindInt64(3, blobTableInt64(size));
        statement.bindInt32(4, chunked ? 1 : 0);
        statement.bindInt64(5, blobTableInt64(span.start));
        statement.bindInt64(6, blobTableInt64(span.end));
        // Reserved rows start unfrozen, so info, infos, ids and statistics do not see them until
        // freeze or streamClose.
        statement.bindInt32(7, 0);
        // The text of createZero has no stream column, so the data follows at 8; the text of
        // streamCreate has the flag at 8 and the data at 9.
        int dataIndex = 8;
        if (stream) {
            statement.bindInt32(8, 1);
            dataIndex = 9;
        }
        // The inclusive range would give 1 for the empty blob's span 0 to 0, so size 0 is handled
        // apart; a span 0 to 9 reserves 10 bytes.
        statement.bindZeroBlob(dataIndex, size == 0 ? 0 : span.end + 1 - span.start);
        statement.step();
    }
}

// Runs a statement that changes the rows of one identifier: whether a row changed.
bool blobTableChangeRows(const std::shared_ptr<SQLite>& connection, const std::string& operation,
                         const std::string& sql, const std::string& identifier) {
    connection->checkOpen(BlobTableComponent, operation);
    SQLiteStatement statement(*connection);
    statement.prepare(sql);
    statement.bindText(1, identifier);
    statement.step();
    // The count belongs to the last INSERT, UPDATE or DELETE on the connection, so it must be read
    // before another one runs.
    return connection->changes() != 0;
}

// Expects the column order of BlobTableInfo and a statement standing on a row. For a blob of
// several rows, the rowid is that of the first.
std::shared_ptr<BlobInfo> blobTableInfoOf(const SQLiteStatement& statement, const BlobId& blobId) {
    return BlobInfo::make(blobId, statement.columnBlobLayout(0), static_cast<std::uint64_t>(statement.columnInt64(1)),
                          statement.columnInt32(2) != 0, statement.columnInt64(3));
}

void blobTableCheckDatabaseSize(const std::shared_ptr<SQLite>& connection, const std::string& operation,
                                const std::string& name, std::uint64_t value, bool refuseEqual) {
    // With a maximum of 1000, the value 1000 passes when it is a size or an end, and fails with
    // refuseEqual, which write sets for its offset: a byte at 1000 would already lie beyond.
    const std::uint64_t maximum = connection->maxDatabaseSize();
    if (maximum < value || (refuseEqual && maximum == value)) {
        throw SQLiteBlobErrors::valueTooLarge(BlobTableComponent, operation, BlobTableDatabaseSize, name, value,
                                              maximum);
    }
}

}  // namespace

// Cuts a blob into consecutive inclusive ranges of at most RowLimit bytes. If RowLimit were 100,
// size 250 would give 0 to 99, 100 to 199 and 200 to 249.
std::vector<SQLiteTableBlob::RowSpan> SQLiteTableBlob::rowSpans(std::uint64_t size) {
    std::vector<RowSpan> spans;
    if (size == 0) {
        // An empty blob still needs one row to exist; its span looks like that of a one-byte blob,
        // and the size column tells them apart.
        spans.push_back(RowSpan{0, 0});
        return spans;
    }
    for (std::uint64_t start = 0; start < size; start += RowLimit) {
        const std::uint64_t count = std::min(size - start, RowLimit);
        spans.push_back(RowSpan{start, start + count - 1});
    }
    return spans;
}

void SQLiteTableBlob::createTable(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(BlobTableComponent, "createTable");
    if (connection->maxLength() < RequiredMaxLength) {
        throw SQLiteBlobErrors::maxLengthTooSmall(BlobTableComponent, "createTable", connection->maxLength(),
                                                  RequiredMaxLength);
    }
    // The defaults describe a finished blob of one row: start 0, not chunked, frozen, no stream.
    // create relies on them by naming only some columns. The key on identifier and start keeps two
    // blobs from sharing an id, as both would begin at 0.
    connection->exec(
        "CREATE TABLE IF NOT EXISTS zl_blob (identifier TEXT, layout TEXT, size INTEGER DEFAULT 0, chunked INTEGER "
        "DEFAULT 0, start INTEGER DEFAULT 0, end INTEGER DEFAULT 0, frozen INTEGER DEFAULT 1, stream INTEGER DEFAULT "
        "0, data BLOB, PRIMARY KEY(identifier, start)) STRICT");
}

std::set<BlobId> SQLiteTableBlob::ids(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(BlobTableComponent, "ids");
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT identifier FROM zl_blob WHERE start=0 and frozen=1");
    std::set<BlobId> found;
    while (statement.step()) {
        found.insert(statement.columnBlobId(0));
    }
    return found;
}

std::shared_ptr<BlobInfo> SQLiteTableBlob::info(const std::shared_ptr<SQLite>& connection, const BlobId& blobId) {
    connection->checkOpen(BlobTableComponent, "info");
    SQLiteStatement statement(*connection);
    statement.prepare(BlobTableInfo);
    statement.bindText(1, blobId);
    if (!statement.step()) {
        return nullptr;
    }
    return blobTableInfoOf(statement, blobId);
}

std::vector<std::shared_ptr<BlobInfo>> SQLiteTableBlob::infos(const std::shared_ptr<SQLite>& connection,
                                                              const std::set<BlobId>& blobIds) {
    connection->checkOpen(BlobTableComponent, "infos");
    SQLiteStatement statement(*connection);
    statement.prepare(BlobTableInfo);
    std::vector<std::shared_ptr<BlobInfo>> found;
    for (const BlobId& blobId : blobIds) {
        statement.bindText(1, blobId);
        if (statement.step()) {
            found.push_back(blobTableInfoOf(statement, blobId));
        }
        // The statement must be reset before the next id is bound. Ids without a finished blob are
        // left out, so the result can be shorter than the set.
        statement.reset();
    }
    return found;
}

bool SQLiteTableBlob::create(const std::shared_ptr<SQLite>& connection, const BlobId& blobId,
                             const BlobLayout& blobLayout, const Blob& blob) {
    connection->checkOpen(BlobTableComponent, "create");
    const std::uint64_t size = blob.size();
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "create", "blob size", size);
    if (size > RowLimit) {
        throw SQLiteBlobErrors::blobTooLarge(BlobTableComponent, "create", blobId);
    }
    SQLiteStatement statement(*connection);
    // A row already stored for this id at start 0, finished or not, makes the insert do nothing,
    // and the stored bytes stay.
    statement.prepare("INSERT OR IGNORE INTO zl_blob (identifier, layout, size, end, data) VALUES (?, ?, ?, ?, ?)");
    statement.bindText(1, blobId);
    statement.bindText(2, blobLayout);
    statement.bindInt64(3, blobTableInt64(size));
    statement.bindInt64(4, size == 0 ? 0 : blobTableInt64(size - 1));
    statement.bindZeroBlob(5, size);
    statement.step();
    const bool inserted = connection->changes() != 0;
    // After an ignored insert the last rowid still belongs to an earlier insert, so writing then
    // would overwrite the cell of another row.
    if (size > 0 && inserted) {
        SQLiteCells::writeCell(connection, BlobTableComponent, "create", BlobTable, connection->lastInsertRowId(),
                               blob.data(), static_cast<std::int32_t>(size));
    }
    return inserted;
}

std::set<BlobId> SQLiteTableBlob::createDatas(const std::shared_ptr<SQLite>& connection,
                                              const std::vector<std::shared_ptr<BlobData>>& blobDatas) {
    std::set<BlobId> stored;
    for (const std::shared_ptr<BlobData>& data : blobDatas) {
        // An id stored before is not reported. An exception leaves the loop with the earlier blobs
        // already inserted, so a caller that wants all or none needs a transaction around the
        // call.
        if (create(connection, data->blobId(), data->blobLayout(), data->blob())) {
            stored.insert(data->blobId());
        }
    }
    return stored;
}

std::optional<Blob> SQLiteTableBlob::get(const std::shared_ptr<SQLite>& connection, const BlobId& blobId) {
    connection->checkOpen(BlobTableComponent, "get");
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT rowId, chunked, frozen FROM zl_blob WHERE identifier=? AND start=0");
    statement.bindText(1, blobId);
    if (!statement.step()) {
        return std::nullopt;
    }
    if (statement.columnInt32(2) == 0) {
        throw SQLiteBlobErrors::blobNotFrozen(BlobTableComponent, "get", blobId);
    }
    // The first row alone would give only the beginning of a chunked blob; read serves those in
    // ranges.
    if (statement.columnInt32(1) != 0) {
        throw SQLiteBlobErrors::blobTooLarge(BlobTableComponent, "get", blobId);
    }
    return SQLiteCells::readCell(connection, BlobTable, statement.columnInt64(0));
}

std::vector<std::shared_ptr<BlobData>> SQLiteTableBlob::datas(const std::shared_ptr<SQLite>& connection,
                                                              const std::set<BlobId>& blobIds) {
    connection->checkOpen(BlobTableComponent, "datas");
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT rowId, chunked, layout FROM zl_blob WHERE identifier=? AND start=0");
    std::vector<std::shared_ptr<BlobData>> found;
    for (const BlobId& blobId : blobIds) {
        statement.bindText(1, blobId);
        if (statement.step()) {
            if (statement.columnInt64(1) != 0) {
                throw SQLiteBlobErrors::blobTooLarge(BlobTableComponent, "datas", blobId);
            }
            const BlobLayout layout = statement.columnBlobLayout(2);
            found.push_back(
                BlobData::make(blobId, layout, SQLiteCells::readCell(connection, BlobTable, statement.columnInt64(0))));
        }
        statement.reset();
    }
    // Smallest first; blobs of equal size come in no fixed order, since std::sort is not stable.
    std::sort(found.begin(), found.end(), [](const std::shared_ptr<BlobData>& a, const std::shared_ptr<BlobData>& b) {
        return a->blob().size() < b->blob().size();
    });
    return found;
}

std::shared_ptr<BlobStatistics> SQLiteTableBlob::statistics(const std::shared_ptr<SQLite>& connection) {
    connection->checkOpen(BlobTableComponent, "statistics");
    SQLiteStatement statement(*connection);
    statement.prepare("select COUNT(size), SUM(size), MIN(size), MAX(size) from zl_blob WHERE start=0 and frozen=1");
    // An aggregate without grouping yields exactly one row, even for an empty table, where SUM,
    // MIN and MAX are NULL and convert to 0.
    statement.step();
    return BlobStatistics::make(static_cast<std::uint64_t>(statement.columnInt64(0)),
                                static_cast<std::uint64_t>(statement.columnInt64(1)),
                                static_cast<std::uint64_t>(statement.columnInt64(2)),
                                static_cast<std::uint64_t>(statement.columnInt64(3)));
}

bool SQLiteTableBlob::del(const std::shared_ptr<SQLite>& connection, const BlobId& blobId) {
    return blobTableChangeRows(connection, "del", "DELETE FROM zl_blob WHERE identifier=?", blobId.representation());
}

void SQLiteTableBlob::blobRead(const std::shared_ptr<SQLite>& connection, std::int64_t rowId, std::uint8_t* buffer,
                               std::uint64_t size) {
    connection->checkOpen(BlobTableComponent, "blobRead");
    if (size > RowLimit) {
        throw SQLiteBlobErrors::blobAtRowIdTooLarge(BlobTableComponent, "blobRead", rowId);
    }
    SQLiteBlob cell(*connection);
    cell.open(BlobTable, "data", rowId, 0);
    const std::int32_t found = cell.bytes();
    // The size must match the cell exactly: a shorter or longer request throws rather than reading
    // a part.
    if (found != static_cast<std::int32_t>(size)) {
        throw SQLiteErrors::blobSizeMismatch(BlobTableComponent, "blobRead", rowId, static_cast<std::uint64_t>(found),
                                             size);
    }
    cell.read(buffer, found, 0);
}

void SQLiteTableBlob::read(const std::shared_ptr<SQLite>& connection, const BlobId& blobId, std::uint8_t* buffer,
                           std::uint64_t size, std::uint64_t offset) {
    connection->checkOpen(BlobTableComponent, "read");
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "read", "size", size);
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "read", "offset", offset);
    const std::string identifier = blobId.representation();
    SQLiteStatement statement(*connection);
    statement.prepare(BlobTableLocate);
    const BlobTableRange range = blobTableFirstRow(statement, identifier, offset, "read", identifier);
    // Freezing covers all rows of an id, so the flag of the row found first speaks for the whole
    // blob.
    if (!range.frozen) {
        throw SQLiteBlobErrors::blobNotFrozen(BlobTableComponent, "read", blobId);
    }
    // Both terms are at most 2^63 - 1 after the checks above, so the unsigned sum cannot wrap. A
    // total of 10 with offset 6 allows size 4 and refuses 5.
    if (range.total < size + offset) {
        throw SQLiteBlobErrors::invalidSize(BlobTableComponent, "read", identifier, size, offset, range.total);
    }
    blobTableWalk(connection, statement, identifier, "read", identifier, buffer, nullptr, size, offset);
}

UUId SQLiteTableBlob::streamCreate(const std::shared_ptr<SQLite>& connection, const BlobLayout& blobLayout,
                                   std::uint64_t size) {
    connection->checkOpen(BlobTableComponent, "streamCreate");
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "streamCreate", "size", size);
    const UUId streamId = UUId::create();
    const std::string identifier = streamIdentifier(streamId);
    blobTableCheckDatabaseSize(connection, "streamCreate", identifier, size, false);
    SQLiteStatement statement(*connection);
    statement.prepare(
        "INSERT INTO zl_blob (identifier, layout, size, chunked, start, end, frozen, stream, data) VALUES (?, ?, ?, "
        "?, ?, ?, ?, ?, ?)");
    // All rows exist from here on, so streamWrite may fill them in any order, and bytes it leaves
    // out stay zero.
    blobTableReserve(statement, identifier, blobLayout, size, true);
    return streamId;
}

void SQLiteTableBlob::streamWrite(const std::shared_ptr<SQLite>& connection, const UUId& streamId,
                                  const std::uint8_t* data, std::uint64_t size, std::uint64_t offset) {
    connection->checkOpen(BlobTableComponent, "streamWrite");
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "streamWrite", "size", size);
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "streamWrite", "offset", offset);
    blobTableCheckDatabaseSize(connection, "streamWrite", streamId.toString(), offset + size, false);
    const std::string identifier = streamIdentifier(streamId);
    const std::string braced = streamId.representation();
    SQLiteStatement statement(*connection);
    statement.prepare(BlobTableLocateStream);
    // A closed or deleted stream has no matching row, so it fails here with invalidOffset, just as
    // an offset past the end does.
    const BlobTableRange range = blobTableFirstRow(statement, identifier, offset, "streamWrite", braced);
    if (range.frozen) {
        throw SQLiteBlobErrors::blobFrozen(BlobTableComponent, "streamWrite", braced);
    }
    if (range.total < offset + size) {
        throw SQLiteBlobErrors::invalidSize(BlobTableComponent, "streamWrite", streamId.toString(), size, offset,
                                            range.total);
    }
    blobTableWalk(connection, statement, identifier, "streamWrite", braced, nullptr, data, size, offset);
}

void SQLiteTableBlob::streamClose(const std::shared_ptr<SQLite>& connection, const UUId& streamId,
                                  const BlobId& blobId) {
    connection->checkOpen(BlobTableComponent, "streamClose");
    const std::string identifier = streamIdentifier(streamId);
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT frozen from zl_blob WHERE identifier=? AND start=0");
    statement.bindText(1, blobId);
    const bool exists = statement.step();
    const bool stored = exists && statement.columnInt32(0) != 0;
    statement.finalize();
    if (stored) {
        statement.prepare(BlobTableDeleteIdentifier);
        statement.bindText(1, identifier);
        statement.step();
        return;
    }
    if (exists) {
        // A zero-filled blob of this id that is still being written: the complete stream
        // takes its place rather than being dropped for an unfinished blob.
        statement.prepare(BlobTableDeleteIdentifier);
        statement.bindText(1, blobId);
        statement.step();
        statement.finalize();
    }
    // Renames and freezes all rows of the stream in one statement without copying the data through
    // this code, so the blob appears complete at once. Rows left under the blob id would collide
    // on the primary key, hence the delete before.
    statement.prepare("UPDATE zl_blob SET identifier=?, frozen=1, stream=0 WHERE identifier=?");
    statement.bindText(1, blobId);
    statement.bindText(2, identifier);
    statement.step();
}

void SQLiteTableBlob::streamDelete(const std::shared_ptr<SQLite>& connection, const UUId& streamId) {
    // The result is dropped: deleting an unknown stream is no error, and a stream already closed
    // has lost this identifier, so its blob is untouched.
    blobTableChangeRows(connection, "streamDelete", BlobTableDeleteIdentifier, streamIdentifier(streamId));
}

bool SQLiteTableBlob::createZero(const std::shared_ptr<SQLite>& connection, const BlobId& blobId,
                                 const BlobLayout& blobLayout, std::uint64_t size) {
    connection->checkOpen(BlobTableComponent, "createZero");
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "createZero", "size", size);
    const std::string identifier = blobId.representation();
    blobTableCheckDatabaseSize(connection, "createZero", identifier, size, false);
    SQLiteStatement statement(*connection);
    // Rows of this id, stored or being written, are never added to: a reservation of
    // another size would mix rows of two sizes under one id.
    statement.prepare("SELECT rowid FROM zl_blob WHERE identifier=?");
    statement.bindText(1, identifier);
    if (statement.step()) {
        return false;
    }
    statement.prepare(
        "INSERT OR IGNORE INTO zl_blob (identifier, layout, size, chunked, start, end, frozen, data) VALUES (?, ?, ?, "
        "?, ?, ?, ?, ?)");
    blobTableReserve(statement, identifier, blobLayout, size, false);
    return connection->changes() != 0;
}

void SQLiteTableBlob::write(const std::shared_ptr<SQLite>& connection, const BlobId& blobId, const std::uint8_t* data,
                            std::uint64_t size, std::uint64_t offset) {
    connection->checkOpen(BlobTableComponent, "write");
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "write", "size", size);
    SQLiteBlobErrors::checkFitsInt64(BlobTableComponent, "write", "offset", offset);
    const std::string identifier = blobId.representation();
    // Only the offset is compared here, and one equal to the maximum is refused; the end of the
    // range is tested against the blob's total below.
    blobTableCheckDatabaseSize(connection, "write", identifier, offset, true);
    SQLiteStatement statement(*connection);
    statement.prepare(BlobTableLocate);
    const BlobTableRange range = blobTableFirstRow(statement, identifier, offset, "write", identifier);
    if (range.frozen) {
        throw SQLiteBlobErrors::blobFrozen(BlobTableComponent, "write", identifier);
    }
    if (range.total < offset + size) {
        throw SQLiteBlobErrors::invalidSize(BlobTableComponent, "write", identifier, size, offset, range.total);
    }
    blobTableWalk(connection, statement, identifier, "write", identifier, nullptr, data, size, offset);
}

// SQLite counts matched rows as changed even when the value stays the same, so freezing twice
// returns true both times; false means that no row has the id.
bool SQLiteTableBlob::freeze(const std::shared_ptr<SQLite>& connection, const BlobId& blobId) {
    return blobTableChangeRows(connection, "freeze", "UPDATE zl_blob SET frozen = 1 WHERE identifier=?",
                               blobId.representation());
}

// streamWrite, streamClose and streamDelete rebuild this text to find the rows streamCreate made,
// so another prefix would cut off streams already open in a file.
std::string SQLiteTableBlob::streamIdentifier(const UUId& streamId) { return "sid-" + streamId.toString(); }

}  // namespace Zorun
