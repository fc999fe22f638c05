#pragma once

#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_ForkGeneration.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteStatement.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace Zorun {

// One connection to one SQLite database, a file or a private in-memory database. Every
// open configures a busy time-out of 10000 ms and caches the library's maximum length,
// the page size and the maximum page count. Errors carry the component "Zorun.SQLite"
// and the domain "SQLiteErrors"; a guarded operation on a closed connection throws
// databaseClosed (code 1) naming itself.
//
// Calls from several threads share it through its lock (callLock): each guarded
// operation holds it for its whole run, and so do the databases built on it (through a
// Call) for each of theirs; the operations that only they use on every commit
// (cachedStatement, totalChanges, changeMarker, hasTriggers) expect it held.
//
// A statement that meets another connection's lock on the file waits for it up to the
// busy time-out, in short sleeps, each a blocking wait (Zorun::BlockingWait: an
// embedding gives its own lock up meanwhile) during which the lock is marked waited on
// (CallLock::Wait), so that the same thread's calls are refused as reentrant. When the
// embedding ends such a wait, the statement is reset and WaitInterrupted is thrown; the
// connection stays open. A connection opened before a fork is closed in the child: its
// guarded operations throw databaseClosed, its close leaves the parent's handle as it
// is, and its files are let go there without a write (SQLiteFork).
class SQLite {
    struct Token {};
    struct TriggerLookup;

public:
    // Transaction modes of beginTransaction.
    static constexpr std::int32_t Deferred = 0;
    static constexpr std::int32_t Immediate = 1;
    static constexpr std::int32_t Exclusive = 2;

    // A caller's own way back to the cached statement of one SQL text (see cachedStatement),
    // taken again after the connection closed. Use one handle for one text only.
    class StatementHandle {
        friend class SQLite;
        SQLiteStatement* statement_ = nullptr;
        std::uint64_t serial_ = 0;
    };
    // A caller's own way back to what hasTriggers found for one table, taken again after
    // the connection closed. Use one handle for one table only.
    class TriggerLookupHandle {
        friend class SQLite;
        std::pair<const std::string, TriggerLookup>* lookup_ = nullptr;
        std::uint64_t serial_ = 0;
    };

    // Holds the connection's lock for its lifetime (nesting on one thread). A close that
    // came while the holding thread waited on the file (from a signal handler) closes the
    // connection as the outermost Call ends.
    class Call {
    public:
        explicit Call(SQLite& connection) : connection_(connection), scope_(connection.lock_) {
            ++connection.callDepth_;
        }
        ~Call() {
            if (--connection_.callDepth_ == 0 && connection_.closePending_) [[unlikely]] {
                connection_.release();
            }
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        SQLite& connection_;
        const CallLock::Scope scope_;
    };

    // Called by make only.
    SQLite(Token, std::filesystem::path path) noexcept
        : path_(std::move(path)), serial_(nextSerial()), generation_(ForkGeneration::current()) {}
    ~SQLite();
    SQLite(const SQLite&) = delete;
    SQLite& operator=(const SQLite&) = delete;

    // A closed connection to the path; opens nothing.
    static std::shared_ptr<SQLite> make(std::filesystem::path path);

    // Opens read-write, creating a missing file, or a new in-memory database, then
    // configures. alreadyOpened (code 2) while a handle is held, openFailed (code 0)
    // when the library cannot open; a failure leaves whatever handle the library made.
    void create(bool inMemory);
    // Opens an existing file read-only or read-write, then configures; errors as create.
    void open(bool readOnly);
    // Releases the handle, which rolls back a transaction still open; nothing on a
    // closed connection. After keepJournalFile it first rolls back and removes the
    // journal's file unless another connection is writing, waiting for no lock (a later
    // writer's close, or its commit in the deleted journal, then removes it). Waits for
    // another thread's call to end (WaitInterrupted when the embedding ends that wait);
    // a call of another thread that waits on the file meanwhile ends its wait at once,
    // its statement failing with databaseClosed. Called by the thread that waits on the
    // file inside a call (a signal handler), it returns at once: the wait ends, its
    // statement fails with databaseClosed and the connection closes as the call ends. In a forked child it forgets the parent's
    // handle and statements without releasing them (no rollback, nothing written), and
    // so it does when the thread in a call is parked for good (CallLock::noteThreadParked:
    // at the interpreter's exit), which never lets go.
    void close();
    // Keeps the rollback journal's file between write transactions, its header zeroed
    // as each ends, instead of deleting it each time: at the full sync level the zeroed
    // header is synced too, so that a commit is durable when the call returns (a deleted
    // journal's removal is synced only at the extra level), and the journal's pages are
    // written over blocks the file already has. Every commit is in the file itself once
    // it ends; the journal's file keeps the size of the largest transaction's journal
    // until close, and while it is there every connection's read transaction opens it
    // to read its first byte. Returns the file from a write-ahead log first, waiting
    // for no lock: false when the file kept its journal mode (another connection held
    // its log, say). Expects an open connection.
    bool keepJournalFile();
    // Whether closed, or opened before a fork whose child this is.
    bool isClosed() const noexcept { return handle_ == nullptr || ForkGeneration::inherited(generation_); }
    // The library's handle, null while closed.
    sqlite3* handle() const noexcept { return handle_; }
    const std::filesystem::path& path() const noexcept { return path_; }
    // The lock of the connection's calls, which the databases built on it share.
    CallLock& callLock() noexcept { return lock_; }
    // Whether something ended the connection's last wait on the file early (the
    // embedding's WaitInterrupted, a close meanwhile, another error of the wait), and
    // throwing it, once (nothing when nothing did). The statement layer asks after a
    // library call failed.
    bool waitEnded() const noexcept { return waitEnd_ != nullptr; }
    void throwWaitEnd() {
        if (waitEnd_) [[unlikely]] {
            std::rethrow_exception(std::exchange(waitEnd_, nullptr));
        }
    }

    // The statement of the program's own SQL text (one statement), prepared at its first
    // use on this open connection and kept until close; use it through an
    // SQLiteStatementLease, which resets it after the use. The prepare errors of
    // SQLiteStatement; expects an open connection.
    SQLiteStatement& cachedStatement(const std::string& sql);
    // The same, through the caller's handle for the text: no look-up while the handle
    // holds the statement of this connection since its last close.
    SQLiteStatement& cachedStatement(const std::string& sql, StatementHandle& handle) {
        if (handle.serial_ == serial_ && handle.statement_ != nullptr) [[likely]] {
            return *handle.statement_;
        }
        return takeStatement(sql, handle);
    }
    // Runs look (reads through this connection) in one read transaction that waits for
    // no other connection's lock on the file (inside a transaction already open, in
    // that one, which stays open): false when such a lock stood in the way of a read,
    // which look then let out as busy (code 31) and whatever look did before it stays
    // done, else true. look's other errors pass through, the read transaction ended;
    // the busy time-out is the one before. On a closed connection look runs as it comes.
    template <typename Look>
    bool readWithoutWaiting(Look&& look);
    // Runs every statement of the program's own SQL text; functionFailed (code 30) or
    // busy (code 31) naming "exec", or what ended its wait on the file (throwWaitEnd).
    // Expects an open connection.
    void exec(const std::string& sql);
    // Runs the cached statement of the program's own SQL text (one statement) to its
    // end, with the errors of exec. Expects an open connection.
    void execCached(const std::string& sql);
    // Begins a deferred (0), immediate (1) or exclusive (2) transaction; any other mode
    // runs nothing.
    void beginTransaction(std::int32_t mode);
    void commit();
    void rollback();
    // Whether a transaction is open; false on a closed connection.
    bool inTransaction() const noexcept;

    // Runs "PRAGMA <name>=<value>". The name must be an SQL name, optionally behind a
    // schema name and "."; the value a signed number, a name or keyword, or one quoted
    // literal with every "'" doubled. SQLiteErrors code 60 refuses anything else, so
    // that exactly one statement runs.
    void setPragma(const std::string& name, const std::string& value);
    // The rows of "PRAGMA <name>", first column as text. The name is checked as for
    // setPragma and may carry one argument in parentheses, "name(value)", or an
    // assignment, "name=value" (blanks around "=" allowed), each value checked as for
    // setPragma; code 60 refuses anything else.
    std::vector<std::string> getPragma(const std::string& name);
    // The longest wait for another connection's lock on the file, in milliseconds (0:
    // none; a negative value sets 0). The pragma busy_timeout reads and sets the same.
    void setBusyTimeout(std::int32_t milliseconds);
    std::int32_t busyTimeout();
    // The data version pragma: changes when another connection commits to the file.
    std::int32_t dataVersion();
    // The rows this connection has inserted, changed or deleted since it was opened.
    std::int64_t totalChanges();
    // A marker of the main database as this connection sees it, for caches of what it
    // read there: it moves whenever a commit changed the file (this connection's or
    // another's), this connection changed a row, or a transaction or savepoint of this
    // connection was rolled back. Its parts only grow, so the sum moves when any does;
    // the rows a statement changed move it by exactly their count. Outside a
    // transaction it opens a read transaction for a moment, so that the library takes
    // notice of other connections' commits. Changes through an incremental blob handle
    // are not counted. Expects an open connection.
    std::int64_t changeMarker();
    // The library's compile options: "KEY=VALUE" as KEY -> VALUE, "KEY" as KEY -> "on".
    std::unordered_map<std::string, std::string> compileOptions();
    // The cached limits of the last open (kept after close).
    std::uint64_t maxLength() const noexcept { return maxLength_; }
    std::int64_t maxPageCount() const noexcept { return maxPageCount_; }
    std::int64_t pageSize() const noexcept { return pageSize_; }
    // maxPageCount times pageSize: the largest size the file may reach.
    std::uint64_t maxDatabaseSize() const noexcept;

    // The rowid of the last insert; 0 on a closed connection.
    std::int64_t lastInsertRowId() const noexcept;
    // Rows changed by the last completed statement; 0 on a closed connection.
    std::int64_t changes() const noexcept;
    // Rows changed since the open, by statements and their triggers; 0 on a closed connection.
    std::int64_t totalChanges() const noexcept;
    // The rowid of the first row whose column equals the value (bound, never spliced),
    // or nothing. The table and column must be SQL names (code 60 otherwise).
    std::optional<std::int64_t> rowId(const std::string& table, const std::string& column, const std::string& value);
    // The names of the tables of the main database.
    std::set<std::string> tables();
    // Whether a trigger of the main or temp schema names the table (an SQL name,
    // compared without case). Looked up again only when a schema cookie changed, so
    // that inside a transaction the answer holds until the schema changes; the cookies
    // are read again only after a commit to the file, a rollback, or a statement of
    // this connection that may change a schema (CREATE, DROP, ALTER).
    bool hasTriggers(const std::string& table);
    // The same answer, through the caller's handle for the table: no look-up while the
    // handle holds this connection's entry for it and the schema marker has not moved.
    bool hasTriggers(const std::string& table, TriggerLookupHandle& handle);
    std::string errorMessage() const;
    // Throws databaseClosed (component, operation) when closed (isClosed).
    void checkOpen(const std::string& component, std::string_view operation) const {
        if (isClosed()) [[unlikely]] {
            closedFailed(component, operation);
        }
    }

    // Whether the file begins with the 16 header bytes of an SQLite database; never throws.
    static bool isSQLiteFile(const std::filesystem::path& path) noexcept;

private:
    // A number no other connection and no earlier open of this one holds.
    static std::uint64_t nextSerial() noexcept;
    SQLiteStatement& takeStatement(const std::string& sql, StatementHandle& handle);
    // Moves with every commit to the file, rollback and schema statement of this connection.
    std::int64_t schemaMarker();
    [[noreturn]] static void closedFailed(const std::string& component, std::string_view operation);
    void openWith(int flags);
    void configure();
    // Releases the handle and what the connection keeps (close's work, the lock held).
    void release() noexcept;
    // Forgets the handle and the statements of a forked parent, releasing neither.
    void forgetInherited() noexcept;
    // The read transaction of readWithoutWaiting for its lifetime: the busy time-out 0
    // and, outside a transaction, a deferred one begun; both undone as it ends (the
    // transaction committed, which moves no change marker as a rollback would).
    class ReadWithoutWaiting {
    public:
        explicit ReadWithoutWaiting(SQLite& connection);
        ~ReadWithoutWaiting();
        ReadWithoutWaiting(const ReadWithoutWaiting&) = delete;
        ReadWithoutWaiting& operator=(const ReadWithoutWaiting&) = delete;

    private:
        SQLite& connection_;
        const std::int32_t busyLimitMilliseconds_;
        // The cached COMMIT of the transaction begun, prepared before it began.
        SQLiteStatement* commit_ = nullptr;
    };
    // Whether the pragma name (behind an optional schema) is busy_timeout.
    static bool namesBusyTimeout(std::string_view name) noexcept;
    // Runs a busy_timeout pragma that sets a value through the library, which reads the
    // value as it does, and takes the time-out it then has as the wait's.
    void setBusyTimeoutPragma(const std::string& pragma);
    // The library's busy handler: whether to try the lock on the file again, after a
    // sleep (see the class).
    static int onBusy(void* connection, int attempts);
    bool waitForFile(int attempts);
    // The library's hooks, which count the rollbacks of transactions and savepoints and
    // see the end of every write transaction.
    static int onCommit(void* connection) noexcept;
    static void onRollback(void* connection) noexcept;
    static int onStatement(unsigned event, void* connection, void* statement, void* text) noexcept;
    // The pager's counter of changes to the file, up to date with other connections'
    // commits (see changeMarker).
    std::int64_t fileVersion() {
        return writeTransactionVersion_ ? *writeTransactionVersion_ : readFileVersion();
    }
    // The counter as the library has it, taken as the write transaction's once inside one.
    std::int64_t readFileVersion();

    const std::filesystem::path path_;
    CallLock lock_{"Zorun.SQLite", "SQLite connection"};
    // Atomic (as the generation) for isClosed, which another thread may ask while a
    // close runs; every other use is under the lock.
    std::atomic<sqlite3*> handle_{nullptr};
    // The nesting of Calls on the holding thread.
    unsigned callDepth_ = 0;
    // A close asked for by the thread while it waited on the file, made as its call ends.
    bool closePending_ = false;
    // Set by another thread's close while it waits for the lock: a wait on the file ends.
    std::atomic<bool> closeRequested_{false};
    // What ended the last wait on the file early, for throwWaitEnd.
    std::exception_ptr waitEnd_;
    // The busy time-out, and when the current wait on the file began.
    std::int32_t busyLimitMilliseconds_ = 0;
    std::chrono::steady_clock::time_point waitStart_;
    std::unordered_map<std::string, std::unique_ptr<SQLiteStatement>> statements_;
    // The entry of the last statement looked up, which a run of one statement (the
    // insert of every commit) finds again by comparing its text instead of hashing it.
    const std::pair<const std::string, std::unique_ptr<SQLiteStatement>>* lastStatement_ = nullptr;
    // The cached statements and trigger lookups, and the handles to them, hold while
    // this stays as it is: close takes a new one.
    std::uint64_t serial_;
    // The fork generation of the last open.
    std::atomic<std::uint64_t> generation_;
    // What hasTriggers found for a table, with the main and temp schema cookies then.
    struct TriggerLookup {
        std::int64_t mainCookie = 0;
        std::int64_t tempCookie = 0;
        bool found = false;
        // The schema marker then: the pager's counter, rollbacks and schema statements.
        std::int64_t schemaMarker = -1;
    };
    std::unordered_map<std::string, TriggerLookup> triggerLookups_;
    // The entry of the last table looked up (the commit table, before every commit's
    // insert), found again by comparing its name instead of hashing it.
    std::pair<const std::string, TriggerLookup>* lastTriggerLookup_ = nullptr;
    // Rollbacks of transactions and savepoints seen by the hooks since the first open.
    std::int64_t rollbacks_ = 0;
    // The pager's counter read inside the write transaction still open: it cannot move
    // before that transaction commits or rolls back, which the hooks see.
    std::optional<std::int64_t> writeTransactionVersion_;
    // Whether keepJournalFile kept the journal's file, for close to remove it.
    bool keepsJournalFile_ = false;
    // Statements of this connection that may change a schema, seen by the hook.
    std::int64_t schemaStatements_ = 0;
    // The caches of readWithoutWaiting's BEGIN and COMMIT.
    StatementHandle readBegin_;
    StatementHandle readCommit_;
    std::uint64_t maxLength_ = 0;
    std::int64_t maxPageCount_ = 0;
    std::int64_t pageSize_ = 0;
};

template <typename Look>
bool SQLite::readWithoutWaiting(Look&& look) {
    const Call call(*this);
    if (isClosed()) {
        look();
        return true;
    }
    const ReadWithoutWaiting reading(*this);
    try {
        look();
    } catch (const Error& error) {
        if (!SQLiteErrors::isBusy(error)) {
            throw;
        }
        return false;
    }
    return true;
}

}  // namespace Zorun
