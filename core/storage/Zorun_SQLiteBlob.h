#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_blob;

namespace Zorun {

class SQLite;

// One incremental blob handle on one cell of the main database, on a connection's
// handle that it borrows and must not outlive. Failing calls throw SQLiteErrors
// functionFailed (code 30, component "Zorun.SQLiteBlob") naming "open", "read" or
// "write"; an open whose wait on the file ended early throws what ended it
// (SQLite::throwWaitEnd). Use it under the connection's lock. Not copyable.
class SQLiteBlob {
public:
    // On the connection's handle as it is now.
    explicit SQLiteBlob(SQLite& connection) noexcept;
    ~SQLiteBlob();
    SQLiteBlob(const SQLiteBlob&) = delete;
    SQLiteBlob& operator=(const SQLiteBlob&) = delete;

    // Opens the cell (table, column, row id); flags 0 for reading only, any other value
    // for reading and writing. A failed open leaves no handle.
    void open(const std::string& table, const std::string& column, std::int64_t rowId, std::int32_t flags);
    // The size of the open cell in bytes.
    std::int32_t bytes() const;
    // Copies count bytes from the cell at offset into the buffer; nothing for count 0.
    void read(void* buffer, std::int32_t count, std::int32_t offset);
    // Copies count bytes into the cell at offset; nothing for count 0. A cell cannot grow.
    void write(const void* bytes, std::int32_t count, std::int32_t offset);
    // Releases the handle.
    void close() noexcept;

    // The connection's last error message.
    std::string errorMessage() const;

private:
    SQLite& owner_;
    sqlite3* const connection_;
    sqlite3_blob* blob_ = nullptr;
};

}  // namespace Zorun
