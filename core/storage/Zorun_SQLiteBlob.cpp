/*
 * Moves bytes in and out of one table cell through SQLite's incremental blob calls, holding at
 * most one handle at a time. A call to open has to come before read or write, and the handle then
 * stays until close, the next open or the destructor releases it. Failures become exceptions whose
 * text is taken from the connection.
 */
#include "core/storage/Zorun_SQLiteBlob.h"

#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteErrors.h"

#include <sqlite3.h>

namespace Zorun {

namespace {
const std::string SQLiteBlobComponent = "Zorun.SQLiteBlob";
}

SQLiteBlob::SQLiteBlob(SQLite& connection) noexcept : owner_(connection), connection_(connection.handle()) {}

SQLiteBlob::~SQLiteBlob() { close(); }

void SQLiteBlob::open(const std::string& table, const std::string& column, std::int64_t rowId, std::int32_t flags) {
    // Without this, opening a second cell would overwrite the earlier handle and leak it.
    close();
    if (sqlite3_blob_open(connection_, "main", table.c_str(), column.c_str(), rowId, flags == 0 ? 0 : 1, &blob_) !=
        SQLITE_OK) {
        // The library leaves a null handle on failure; make sure of it.
        close();
        // Goes first so that a wait cut short is reported by its own cause; only if this returns
        // is the failure thrown as a failed "open".
        owner_.throwWaitEnd();
        throw SQLiteErrors::functionFailed(SQLiteBlobComponent, "open", errorMessage());
    }
}

std::int32_t SQLiteBlob::bytes() const { return blob_ == nullptr ? 0 : sqlite3_blob_bytes(blob_); }

void SQLiteBlob::read(void* buffer, std::int32_t count, std::int32_t offset) {
    if (count == 0) {
        return;
    }
    if (sqlite3_blob_read(blob_, buffer, count, offset) != SQLITE_OK) {
        throw SQLiteErrors::functionFailed(SQLiteBlobComponent, "read", errorMessage());
    }
}

void SQLiteBlob::write(const void* bytes, std::int32_t count, std::int32_t offset) {
    if (count == 0) {
        return;
    }
    if (sqlite3_blob_write(blob_, bytes, count, offset) != SQLITE_OK) {
        throw SQLiteErrors::functionFailed(SQLiteBlobComponent, "write", errorMessage());
    }
}

void SQLiteBlob::close() noexcept {
    if (blob_ != nullptr) {
        sqlite3_blob_close(blob_);
        // The null mark makes a repeated close, such as the destructor's after an explicit one, do
        // nothing.
        blob_ = nullptr;
    }
}

std::string SQLiteBlob::errorMessage() const { return sqlite3_errmsg(connection_); }

}  // namespace Zorun
