#include "core/storage/Zorun_SQLite.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_ForcedUnwind.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteFork.h"
#include "core/storage/Zorun_SQLiteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>
#include <string_view>
#include <thread>

namespace Zorun {

namespace {

const std::string SQLiteComponent = "Zorun.SQLite";
const std::string SQLiteMainSchemaCookie = "PRAGMA main.schema_version";
const std::string SQLiteTempSchemaCookie = "PRAGMA temp.schema_version";
const std::string SQLiteDataVersion = "PRAGMA data_version";
// The transaction of a read that waits for no lock (readWithoutWaiting).
const std::string SQLiteBegin = "BEGIN TRANSACTION";
const std::string SQLiteCommit = "COMMIT";
const std::string SQLiteBusyTimeout = "busy_timeout";
// The busy time-out of a new connection.
constexpr std::int32_t SQLiteDefaultBusyTimeout = 10000;
// The first sleep of a wait on the file, and the longest: short at first (most locks
// on a file last a moment), never near the interruption interval.
constexpr auto SQLiteFirstBusySleep = std::chrono::milliseconds(1);
constexpr auto SQLiteLongestBusySleep = std::chrono::milliseconds(20);
static_assert(SQLiteLongestBusySleep.count() < Zorun::BlockingWait::InterruptionIntervalMilliseconds);
const std::string SQLiteTriggersOfTable =
    "SELECT 1 FROM sqlite_schema WHERE type='trigger' AND tbl_name=?1 COLLATE NOCASE UNION ALL "
    "SELECT 1 FROM sqlite_temp_schema WHERE type='trigger' AND tbl_name=?1 COLLATE NOCASE";

bool sqliteNameStart(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool sqliteNameChar(char c) noexcept { return sqliteNameStart(c) || (c >= '0' && c <= '9'); }

// A bare SQL name: a letter or "_", then letters, digits and "_".
bool isSqliteName(std::string_view text) noexcept {
    if (text.empty() || !sqliteNameStart(text.front())) {
        return false;
    }
    for (const char c : text) {
        if (!sqliteNameChar(c)) {
            return false;
        }
    }
    return true;
}

// A name, optionally behind a schema name and ".".
bool isSqlitePragmaName(std::string_view text) noexcept {
    const auto dot = text.find('.');
    if (dot == std::string_view::npos) {
        return isSqliteName(text);
    }
    return isSqliteName(text.substr(0, dot)) && isSqliteName(text.substr(dot + 1));
}

// A signed decimal number, with an optional fraction.
bool isSqliteNumber(std::string_view text) noexcept {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        text.remove_prefix(1);
    }
    const auto dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (whole.empty() || (dot != std::string_view::npos && fraction.empty())) {
        return false;
    }
    for (const std::string_view digits : {whole, fraction}) {
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                return false;
            }
        }
    }
    return true;
}

// One single-quoted literal in which every quote inside is doubled, and no zero byte.
bool isSqliteQuotedLiteral(std::string_view text) noexcept {
    if (text.size() < 2 || text.front() != '\'' || text.back() != '\'') {
        return false;
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\0') {
            return false;
        }
        if (inner[i] == '\'') {
            if (i + 1 >= inner.size() || inner[i + 1] != '\'') {
                return false;
            }
            ++i;
        }
    }
    return true;
}

bool isSqlitePragmaValue(std::string_view text) noexcept {
    return isSqliteNumber(text) || isSqliteName(text) || isSqliteQuotedLiteral(text);
}

// The text without the blanks at either end.
std::string_view sqliteTrimmedBlanks(std::string_view text) noexcept {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// "name", "name(value)" or the assignment "name=value" (blanks around "=" allowed).
bool isSqlitePragmaQuery(std::string_view text) noexcept {
    const auto open = text.find('(');
    const auto equals = text.find('=');
    if (equals != std::string_view::npos && (open == std::string_view::npos || equals < open)) {
        return isSqlitePragmaName(sqliteTrimmedBlanks(text.substr(0, equals))) &&
               isSqlitePragmaValue(sqliteTrimmedBlanks(text.substr(equals + 1)));
    }
    if (open == std::string_view::npos) {
        return isSqlitePragmaName(text);
    }
    if (text.back() != ')') {
        return false;
    }
    return isSqlitePragmaName(text.substr(0, open)) &&
           isSqlitePragmaValue(text.substr(open + 1, text.size() - open - 2));
}

std::string quotedSqliteName(const std::string& name) { return "\"" + name + "\""; }

char sqliteLower(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The statement text after its leading blanks and comments.
const char* sqliteFirstWord(const char* text) noexcept {
    for (;;) {
        while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f') {
            ++text;
        }
        if (text[0] == '-' && text[1] == '-') {
            while (*text != '\0' && *text != '\n') {
                ++text;
            }
        } else if (text[0] == '/' && text[1] == '*') {
            text += 2;
            while (*text != '\0' && !(text[0] == '*' && text[1] == '/')) {
                ++text;
            }
            if (*text != '\0') {
                text += 2;
            }
        } else {
            return text;
        }
    }
}

// Whether the word begins with the keyword (lower case) as a whole word.
bool sqliteWordIs(const char* word, std::string_view keyword) noexcept {
    for (const char c : keyword) {
        if (sqliteLower(*word) != c) {
            return false;
        }
        ++word;
    }
    return !sqliteNameChar(*word);
}

}  // namespace

std::shared_ptr<SQLite> SQLite::make(std::filesystem::path path) {
    return std::make_shared<SQLite>(Token{}, std::move(path));
}

SQLite::~SQLite() {
    // No other thread can be inside a call of an object that is going.
    if (ForkGeneration::inherited(generation_)) {
        forgetInherited();
    } else {
        release();
    }
}

void SQLite::create(bool inMemory) {
    openWith(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0));
}

void SQLite::open(bool readOnly) { openWith(readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE); }

void SQLite::openWith(int flags) {
    const Call call(*this);
    if (ForkGeneration::inherited(generation_)) {
        forgetInherited();
    }
    if (handle_ != nullptr) {
        throw SQLiteErrors::alreadyOpened(SQLiteComponent);
    }
    generation_ = ForkGeneration::current();
    // A connection serves one thread at a time, so the library's lock around every call
    // on it is left out; the library stays thread-safe for separate connections.
    sqlite3* opened = nullptr;
    const int status =
        sqlite3_open_v2(path_.native().c_str(), &opened, flags | SQLITE_OPEN_NOMUTEX, SQLiteFork::vfsName());
    handle_ = opened;
    if (status != SQLITE_OK) {
        throw SQLiteErrors::openFailed(SQLiteComponent, path_, errorMessage());
    }
    configure();
}

void SQLite::configure() {
    sqlite3_commit_hook(handle_, &SQLite::onCommit, this);
    sqlite3_rollback_hook(handle_, &SQLite::onRollback, this);
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &SQLite::onStatement, this);
    sqlite3_busy_handler(handle_, &SQLite::onBusy, this);
    busyLimitMilliseconds_ = SQLiteDefaultBusyTimeout;
    maxLength_ = std::stoull(compileOptions().at("MAX_LENGTH"));
    pageSize_ = std::stoll(getPragma("PAGE_SIZE").at(0));
    maxPageCount_ = std::stoll(getPragma("MAX_PAGE_COUNT").at(0));
}

bool SQLite::keepJournalFile() {
    const Call call(*this);
    const std::int32_t timeout = busyTimeout();
    setBusyTimeout(0);
    bool kept = false;
    try {
        kept = getPragma("journal_mode=PERSIST").at(0) == "persist";
    } catch (const Error&) {
        // The file keeps the journal mode it had.
    }
    setBusyTimeout(timeout);
    keepsJournalFile_ = keepsJournalFile_ || kept;
    return kept;
}

std::uint64_t SQLite::nextSerial() noexcept {
    static std::atomic<std::uint64_t> serials{1};
    return serials.fetch_add(1, std::memory_order_relaxed);
}

void SQLite::close() {
    if (ForkGeneration::inherited(generation_)) {
        forgetInherited();
        return;
    }
    if (lock_.waitedOnByThisThread()) {
        closePending_ = true;
        return;
    }
    // Ends a wait on the file of the call that holds the lock, which would otherwise hold
    // this close up to the busy time-out.
    closeRequested_.store(true, std::memory_order_relaxed);
    try {
        const CallLock::Scope held(lock_, CallLock::Scope::UnlessAbandoned{});
        if (!held.held()) {
            // The holder was parked for good (at the interpreter's exit) inside a call:
            // the connection is forgotten, and nothing it uses is released under it.
            forgetInherited();
            return;
        }
        release();
    } catch (...) {
        closeRequested_.store(false, std::memory_order_relaxed);
        throw;
    }
}

void SQLite::forgetInherited() noexcept {
    for (auto& [sql, statement] : statements_) {
        statement->abandon();
    }
    statements_.clear();
    lastStatement_ = nullptr;
    triggerLookups_.clear();
    lastTriggerLookup_ = nullptr;
    writeTransactionVersion_.reset();
    keepsJournalFile_ = false;
    closePending_ = false;
    // A close the parent's thread was making as it forked has no thread here.
    closeRequested_.store(false, std::memory_order_relaxed);
    waitEnd_ = nullptr;
    handle_ = nullptr;
}

void SQLite::release() noexcept {
    closePending_ = false;
    closeRequested_.store(false, std::memory_order_relaxed);
    writeTransactionVersion_.reset();
    serial_ = nextSerial();
    lastStatement_ = nullptr;
    statements_.clear();
    lastTriggerLookup_ = nullptr;
    triggerLookups_.clear();
    if (handle_ != nullptr && keepsJournalFile_) {
        // Back in the deleted journal the library removes the journal's file under a
        // write lock, which it does not wait for: a connection writing keeps its file.
        busyLimitMilliseconds_ = 0;
        if (sqlite3_get_autocommit(handle_) == 0) {
            sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_exec(handle_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    keepsJournalFile_ = false;
    if (handle_ != nullptr) {
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    waitEnd_ = nullptr;
}

int SQLite::onBusy(void* connection, int attempts) {
    return static_cast<SQLite*>(connection)->waitForFile(attempts) ? 1 : 0;
}

bool SQLite::waitForFile(int attempts) {
    // Nothing may be thrown through the library's frames: what ends the wait is kept
    // for the statement layer (throwWaitEnd), and the library gives up with SQLITE_BUSY.
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0) {
        waitStart_ = now;
    }
    const auto left = waitStart_ + std::chrono::milliseconds(busyLimitMilliseconds_) - now;
    // In a forked child (a signal handler forked inside the wait) the statement of the
    // parent's connection goes no further.
    if (closeRequested_.load(std::memory_order_relaxed) || ForkGeneration::inherited(generation_)) {
        waitEnd_ = std::make_exception_ptr(SQLiteErrors::databaseClosed(SQLiteComponent, "wait for the file"));
        return false;
    }
    if (left <= std::chrono::steady_clock::duration::zero() || closePending_) {
        return false;
    }
    const auto sleep = std::min<std::chrono::steady_clock::duration>(
        {SQLiteFirstBusySleep * (1 << std::min(attempts, 5)), SQLiteLongestBusySleep, left});
    try {
        // Held already by the call that runs the statement; taken here for a statement
        // that runs outside any (a nested take costs a compare).
        const CallLock::Scope held(lock_);
        const CallLock::Wait waiting(lock_);
        const BlockingWait blocking;
        std::this_thread::sleep_for(sleep);
        BlockingWait::checkInterruption();
    } catch (...) {
        // A thread that is being ended (an embedding that is finalising, a cancellation)
        // unwinds: such an unwind cannot be kept for later, as the runtime aborts the
        // process when it is caught and not thrown on. So it goes on through the
        // library's frames, between two tries of the file's lock, where the connection
        // (which runs without a mutex of its own) holds no mutex of the library.
        if (handlingForcedUnwind()) throw;
        waitEnd_ = std::current_exception();
        return false;
    }
    if (closePending_ || closeRequested_.load(std::memory_order_relaxed) || ForkGeneration::inherited(generation_)) {
        waitEnd_ = std::make_exception_ptr(SQLiteErrors::databaseClosed(SQLiteComponent, "wait for the file"));
        return false;
    }
    return true;
}

SQLiteStatement& SQLite::cachedStatement(const std::string& sql) {
    if (lastStatement_ != nullptr && lastStatement_->first == sql) {
        return *lastStatement_->second;
    }
    auto entry = statements_.try_emplace(sql).first;
    if (!entry->second) {
        auto statement = std::make_unique<SQLiteStatement>(*this);
        statement->prepare(sql);
        entry->second = std::move(statement);
    }
    lastStatement_ = &*entry;
    return *entry->second;
}

SQLiteStatement& SQLite::takeStatement(const std::string& sql, StatementHandle& handle) {
    SQLiteStatement& statement = cachedStatement(sql);
    handle.statement_ = &statement;
    handle.serial_ = serial_;
    return statement;
}

void SQLite::exec(const std::string& sql) {
    const int status = sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr);
    if (status == SQLITE_OK) {
        return;
    }
    throwWaitEnd();
    if (status == SQLITE_BUSY) {
        throw SQLiteErrors::busy(SQLiteComponent, "exec", errorMessage());
    }
    throw SQLiteErrors::functionFailed(SQLiteComponent, "exec", errorMessage());
}

void SQLite::execCached(const std::string& sql) {
    const SQLiteStatementLease statement(cachedStatement(sql));
    try {
        while (statement->step()) {
        }
    } catch (const Error& error) {
        // A close that ended the statement's wait on the file is reported as it is.
        if (SQLiteErrors::isDatabaseClosed(error)) {
            throw;
        }
        // Reported as exec reports, with the library's own message of the failed step.
        if (sqlite3_errcode(handle_) == SQLITE_BUSY) {
            throw SQLiteErrors::busy(SQLiteComponent, "exec", errorMessage());
        }
        throw SQLiteErrors::functionFailed(SQLiteComponent, "exec", errorMessage());
    }
}

SQLite::ReadWithoutWaiting::ReadWithoutWaiting(SQLite& connection)
    : connection_(connection), busyLimitMilliseconds_(std::exchange(connection.busyLimitMilliseconds_, 0)) {
    if (connection_.inTransaction()) {
        return;
    }
    try {
        SQLiteStatement& commit = connection_.cachedStatement(SQLiteCommit, connection_.readCommit_);
        const SQLiteStatementLease begin(connection_.cachedStatement(SQLiteBegin, connection_.readBegin_));
        begin->step();
        commit_ = &commit;
    } catch (...) {
        connection_.busyLimitMilliseconds_ = busyLimitMilliseconds_;
        throw;
    }
}

SQLite::ReadWithoutWaiting::~ReadWithoutWaiting() {
    // A read transaction ends without a lock to wait for; a close meanwhile ended it.
    if (commit_ != nullptr && connection_.inTransaction()) {
        try {
            const SQLiteStatementLease commit(*commit_);
            commit->step();
        } catch (const Error&) {
            sqlite3_exec(connection_.handle_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    connection_.busyLimitMilliseconds_ = busyLimitMilliseconds_;
}

void SQLite::beginTransaction(std::int32_t mode) {
    const Call call(*this);
    checkOpen(SQLiteComponent, "beginTransaction");
    switch (mode) {
        case Deferred:
            exec("BEGIN TRANSACTION");
            break;
        case Immediate:
            exec("BEGIN IMMEDIATE TRANSACTION");
            break;
        case Exclusive:
            exec("BEGIN EXCLUSIVE TRANSACTION");
            break;
        default:
            break;
    }
}

void SQLite::commit() {
    const Call call(*this);
    checkOpen(SQLiteComponent, "commit");
    exec("COMMIT");
}

void SQLite::rollback() {
    const Call call(*this);
    checkOpen(SQLiteComponent, "rollback");
    exec("ROLLBACK");
}

bool SQLite::inTransaction() const noexcept { return !isClosed() && sqlite3_get_autocommit(handle_) == 0; }

void SQLite::setPragma(const std::string& name, const std::string& value) {
    const Call call(*this);
    checkOpen(SQLiteComponent, "setPragma");
    if (!isSqlitePragmaName(name)) {
        throw SQLiteErrors::refusedSqlText(SQLiteComponent, "setPragma", "pragma name", name);
    }
    if (!isSqlitePragmaValue(value)) {
        throw SQLiteErrors::refusedSqlText(SQLiteComponent, "setPragma", "pragma value", value);
    }
    if (namesBusyTimeout(name)) {
        return setBusyTimeoutPragma("PRAGMA " + name + "=" + value);
    }
    SQLiteStatement statement(*this);
    statement.prepareSingle("PRAGMA " + name + "=" + value);
    while (statement.step()) {
    }
}

bool SQLite::namesBusyTimeout(std::string_view name) noexcept {
    name = sqliteTrimmedBlanks(name);
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        name.remove_prefix(dot + 1);
    }
    if (name.size() != SQLiteBusyTimeout.size()) {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (sqliteLower(name[i]) != SQLiteBusyTimeout[i]) {
            return false;
        }
    }
    return true;
}

void SQLite::setBusyTimeoutPragma(const std::string& pragma) {
    // The library installs its own handler and keeps the time-out it read; the
    // connection's handler goes back in, which sets the library's time-out to 0.
    SQLiteStatement statement(*this);
    statement.prepareSingle(pragma);
    std::int32_t timeout = 0;
    while (statement.step()) {
        timeout = statement.columnInt32(0);
    }
    statement.finalize();
    sqlite3_busy_handler(handle_, &SQLite::onBusy, this);
    busyLimitMilliseconds_ = std::max(timeout, 0);
}

std::vector<std::string> SQLite::getPragma(const std::string& name) {
    const Call call(*this);
    checkOpen(SQLiteComponent, "getPragma");
    if (!isSqlitePragmaQuery(name)) {
        throw SQLiteErrors::refusedSqlText(SQLiteComponent, "getPragma", "pragma name", name);
    }
    if (namesBusyTimeout(name.substr(0, name.find_first_of("(=")))) {
        if (name.find_first_of("(=") != std::string::npos) {
            setBusyTimeoutPragma("PRAGMA " + name);
        }
        return {std::to_string(busyLimitMilliseconds_)};
    }
    SQLiteStatement statement(*this);
    statement.prepareSingle("PRAGMA " + name);
    std::vector<std::string> rows;
    while (statement.step()) {
        rows.push_back(statement.columnText(0));
    }
    return rows;
}

void SQLite::setBusyTimeout(std::int32_t milliseconds) {
    const Call call(*this);
    checkOpen(SQLiteComponent, "setPragma");
    busyLimitMilliseconds_ = std::max(milliseconds, 0);
}

std::int32_t SQLite::busyTimeout() {
    const Call call(*this);
    checkOpen(SQLiteComponent, "getPragma");
    return busyLimitMilliseconds_;
}

std::int32_t SQLite::dataVersion() { return std::stoi(getPragma("data_version").at(0)); }

std::int64_t SQLite::totalChanges() {
    checkOpen(SQLiteComponent, "totalChanges");
    return sqlite3_total_changes64(handle_);
}

std::int64_t SQLite::readFileVersion() {
    const int state = sqlite3_txn_state(handle_, "main");
    if (state == SQLITE_TXN_NONE) {
        const SQLiteStatementLease statement(cachedStatement(SQLiteDataVersion));
        statement->step();
    }
    // The main database's counter (no name needed). Unlike the data version pragma it
    // moves for this connection's commits too; inside a transaction no other
    // connection's commit can reach what this one reads.
    unsigned int version = 0;
    sqlite3_file_control(handle_, nullptr, SQLITE_FCNTL_DATA_VERSION, &version);
    if (state == SQLITE_TXN_WRITE) {
        writeTransactionVersion_ = version;
    }
    return static_cast<std::int64_t>(version);
}

std::int64_t SQLite::changeMarker() {
    checkOpen(SQLiteComponent, "changeMarker");
    return fileVersion() + sqlite3_total_changes64(handle_) + rollbacks_;
}

int SQLite::onCommit(void* connection) noexcept {
    static_cast<SQLite*>(connection)->writeTransactionVersion_.reset();
    return 0;
}

void SQLite::onRollback(void* connection) noexcept {
    SQLite& self = *static_cast<SQLite*>(connection);
    ++self.rollbacks_;
    self.writeTransactionVersion_.reset();
}

int SQLite::onStatement(unsigned event, void* connection, void*, void* text) noexcept {
    if (event != SQLITE_TRACE_STMT || text == nullptr) {
        return 0;
    }
    SQLite& self = *static_cast<SQLite*>(connection);
    // Every statement comes here: the first letter sorts out nearly all of them.
    const char* word = sqliteFirstWord(static_cast<const char*>(text));
    switch (sqliteLower(*word)) {
        case 'r':
            // A ROLLBACK TO undoes the rows of a savepoint and moves no other counter.
            if (sqliteWordIs(word, "rollback")) {
                ++self.rollbacks_;
            }
            break;
        case 'c':
        case 'd':
        case 'a':
            if (sqliteWordIs(word, "create") || sqliteWordIs(word, "drop") || sqliteWordIs(word, "alter")) {
                ++self.schemaStatements_;
            }
            break;
        default: break;
    }
    return 0;
}

std::unordered_map<std::string, std::string> SQLite::compileOptions() {
    const Call call(*this);
    std::unordered_map<std::string, std::string> options;
    for (const std::string& row : getPragma("compile_options")) {
        const std::vector<std::string> pieces = split(row, '=');
        if (pieces.size() == 1) {
            options.emplace(pieces[0], "on");
        } else if (pieces.size() == 2) {
            options.emplace(pieces[0], pieces[1]);
        }
    }
    return options;
}

std::uint64_t SQLite::maxDatabaseSize() const noexcept {
    return static_cast<std::uint64_t>(maxPageCount_) * static_cast<std::uint64_t>(pageSize_);
}

std::int64_t SQLite::lastInsertRowId() const noexcept { return isClosed() ? 0 : sqlite3_last_insert_rowid(handle_); }

std::int64_t SQLite::changes() const noexcept { return isClosed() ? 0 : sqlite3_changes64(handle_); }

std::int64_t SQLite::totalChanges() const noexcept { return isClosed() ? 0 : sqlite3_total_changes64(handle_); }

std::optional<std::int64_t> SQLite::rowId(const std::string& table, const std::string& column,
                                          const std::string& value) {
    const Call call(*this);
    if (!isSqliteName(table)) {
        throw SQLiteErrors::refusedSqlText(SQLiteComponent, "rowId", "table name", table);
    }
    if (!isSqliteName(column)) {
        throw SQLiteErrors::refusedSqlText(SQLiteComponent, "rowId", "column name", column);
    }
    SQLiteStatement statement(*this);
    statement.prepare("SELECT rowid FROM " + quotedSqliteName(table) + " WHERE " + quotedSqliteName(column) + "=?");
    statement.bindText(1, value);
    if (!statement.step()) {
        return std::nullopt;
    }
    return statement.columnInt64(0);
}

std::set<std::string> SQLite::tables() {
    const Call call(*this);
    checkOpen(SQLiteComponent, "tables");
    SQLiteStatement statement(*this);
    statement.prepare("SELECT name FROM 'sqlite_master' WHERE type='table'");
    std::set<std::string> names;
    while (statement.step()) {
        names.insert(statement.columnText(0));
    }
    return names;
}

bool SQLite::hasTriggers(const std::string& table) {
    checkOpen(SQLiteComponent, "hasTriggers");
    const auto cookie = [this](const std::string& pragma) {
        const SQLiteStatementLease statement(cachedStatement(pragma));
        return statement->step() ? statement->columnInt64(0) : 0;
    };
    const std::int64_t schemaMarker = this->schemaMarker();
    std::pair<const std::string, TriggerLookup>* known = nullptr;
    if (lastTriggerLookup_ != nullptr && lastTriggerLookup_->first == table) {
        known = lastTriggerLookup_;
    } else if (const auto found = triggerLookups_.find(table); found != triggerLookups_.end()) {
        known = &*found;
        lastTriggerLookup_ = known;
    }
    if (known != nullptr && known->second.schemaMarker == schemaMarker) {
        return known->second.found;
    }
    const std::int64_t mainCookie = cookie(SQLiteMainSchemaCookie);
    const std::int64_t tempCookie = cookie(SQLiteTempSchemaCookie);
    if (known != nullptr && known->second.mainCookie == mainCookie && known->second.tempCookie == tempCookie) {
        known->second.schemaMarker = schemaMarker;
        return known->second.found;
    }
    const SQLiteStatementLease statement(cachedStatement(SQLiteTriggersOfTable));
    statement->bindText(1, table);
    const bool found = statement->step();
    lastTriggerLookup_ =
        &*triggerLookups_.insert_or_assign(table, TriggerLookup{mainCookie, tempCookie, found, schemaMarker}).first;
    return found;
}

bool SQLite::hasTriggers(const std::string& table, TriggerLookupHandle& handle) {
    checkOpen(SQLiteComponent, "hasTriggers");
    if (handle.serial_ == serial_ && handle.lookup_ != nullptr &&
        handle.lookup_->second.schemaMarker == schemaMarker()) [[likely]] {
        return handle.lookup_->second.found;
    }
    const bool found = hasTriggers(table);
    // Left at the table's entry, which stays in place until close.
    handle.lookup_ = lastTriggerLookup_;
    handle.serial_ = serial_;
    return found;
}

std::int64_t SQLite::schemaMarker() { return fileVersion() + rollbacks_ + schemaStatements_; }

std::string SQLite::errorMessage() const { return sqlite3_errmsg(handle_); }

void SQLite::closedFailed(const std::string& component, std::string_view operation) {
    throw SQLiteErrors::databaseClosed(component, std::string(operation));
}

bool SQLite::isSQLiteFile(const std::filesystem::path& path) noexcept {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            return false;
        }
        std::array<char, 16> header{};
        if (!file.read(header.data(), header.size())) {
            return false;
        }
        return std::memcmp(header.data(), "SQLite format 3", 16) == 0;
    } catch (...) {
        return false;
    }
}

}  // namespace Zorun
