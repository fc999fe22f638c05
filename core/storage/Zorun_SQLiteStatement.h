#pragma once

#include "core/blobs/Zorun_BlobLayout.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/foundation/Zorun_CommitId.h"
#include "core/foundation/Zorun_UUId.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Zorun {

class SQLite;

// One prepared SQL statement on a connection's handle, which it borrows and must not
// outlive. Parameters count from 1, columns from 0. Every failing library call throws
// SQLiteErrors (component "Zorun.SQLiteStatement"): functionFailed (code 30) naming the
// call, busy (code 31) when step meets a lock; a prepare or a step whose wait on the
// file ended early throws what ended it (SQLite::throwWaitEnd), the statement reset.
// Use it under the connection's lock. Not copyable.
class SQLiteStatement {
public:
    // On the connection's handle as it is now.
    explicit SQLiteStatement(SQLite& connection) noexcept;
    ~SQLiteStatement();
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    // Prepares the first statement of the text, replacing one held before; "prepare" on
    // failure, which leaves no statement held. A read-only connection that takes the
    // journal of a writer just beginning for a crashed writer's tries again for up to a
    // second, as step does.
    void prepare(const std::string& sql);
    // Prepares the text as exactly one statement: SQLiteErrors code 60 ("prepareSingle")
    // when anything but blanks follows the end of the first statement, or when the text
    // holds no statement; then no statement is held.
    void prepareSingle(const std::string& sql);
    // Runs the statement one step: true when a row is ready, false when it is done.
    bool step();
    // Makes the statement ready to run again; the bindings stay, but for those made in
    // place, after which every binding is dropped (each parameter NULL).
    void reset() noexcept;
    // Releases the statement.
    void finalize() noexcept;
    // Forgets the statement without releasing it: its connection is a forked parent's.
    void abandon() noexcept { statement_ = nullptr; }

    // The binders, each named after itself on failure. Texts are bound up to their
    // first zero byte; ids as their lower-case text, a layout as "<type>-<components>".
    void bindInt32(int index, std::int32_t value);
    void bindInt64(int index, std::int64_t value);
    void bindDouble(int index, double value);
    void bindText(int index, const std::string& text);
    void bindText(int index, const CommitId& id);
    void bindText(int index, const UUId& id);
    void bindText(int index, const BlobId& id);
    void bindText(int index, const BlobLayout& layout);
    // A blob of size zero bytes, to be filled through an incremental blob handle.
    void bindZeroBlob(int index, std::uint64_t size);
    // The bytes, copied by the library; at most 2^31 - 1 of them (the caller checks).
    // No bytes bind a zero-length blob, never NULL (bytes may then be null).
    void bindBlob(int index, const std::uint8_t* bytes, std::int32_t size);
    // The lower-case text of a commit id, for bindTextInPlace.
    using IdDigits = std::array<char, 40>;
    static IdDigits digitsOf(const CommitId& id) noexcept;
    // As bindText and bindBlob, but without a copy: the text or bytes must stay valid
    // and unchanged until the statement is reset.
    void bindTextInPlace(int index, const std::string& text);
    void bindTextInPlace(int index, const IdDigits& digits);
    void bindBlobInPlace(int index, const std::uint8_t* bytes, std::int32_t size);

    // The column of the current row, converted as the library converts.
    std::int32_t columnInt32(int column) const;
    std::int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    // The text up to its first zero byte; SQLiteErrors code 61 for a NULL cell.
    std::string columnText(int column) const;
    // Whether the cell holds a blob (not NULL, a number or a text).
    bool columnIsBlob(int column) const;
    // The bytes of a blob cell, valid until the next step or reset; empty for an empty
    // or NULL cell.
    std::span<const std::uint8_t> columnBlobView(int column) const;
    // The bytes of the cell, empty for an empty or NULL cell.
    std::vector<std::uint8_t> columnBlob(int column) const;
    // The text parsed; the parse errors of the id or layout pass through.
    BlobId columnBlobId(int column) const;
    CommitId columnCommitId(int column) const;
    UUId columnUUId(int column) const;
    BlobLayout columnBlobLayout(int column) const;

    // The connection's last error message.
    std::string errorMessage() const;

private:
    void checkBound(int status, const char* function) const {
        if (status != 0 /* SQLITE_OK */) [[unlikely]] {
            bindFailed(function);
        }
    }
    // Throws functionFailed naming the bind function, with the library's message.
    [[noreturn]] void bindFailed(const char* function) const;

    // Throws what ended the wait on the file of the failed call, if anything did.
    void throwWaitEnd();

    SQLite& owner_;
    sqlite3* const connection_;
    sqlite3_stmt* statement_ = nullptr;
    // Whether a binding made in place must be dropped at the next reset.
    bool boundInPlace_ = false;
};

// A statement of a connection's cache (SQLite::cachedStatement) for the lifetime of
// one use: reset when the lease ends, also while an exception unwinds, so that no
// statement stays pending between uses.
class SQLiteStatementLease {
public:
    explicit SQLiteStatementLease(SQLiteStatement& statement) noexcept : statement_(statement) {}
    ~SQLiteStatementLease() { statement_.reset(); }
    SQLiteStatementLease(const SQLiteStatementLease&) = delete;
    SQLiteStatementLease& operator=(const SQLiteStatementLease&) = delete;

    SQLiteStatement& operator*() const noexcept { return statement_; }
    SQLiteStatement* operator->() const noexcept { return &statement_; }

private:
    SQLiteStatement& statement_;
};

}  // namespace Zorun
