// The SQLite connection, its prepared statements and incremental blob handles.

#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteBlob.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteStatement.h"
#include "database/DatabaseTestSupport.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace Zorun {
namespace {

using Testing::memoryConnection;
using Testing::queryTexts;

// These names are compared with the component an error carries, which tells the layer that raised
// it. One call on the connection can fail under either name: opening a file that is no database is
// reported by the statement layer, a missing file by the connection.
const std::string Connection = "Zorun.SQLite";
const std::string Statement = "Zorun.SQLiteStatement";
const std::string BlobHandle = "Zorun.SQLiteBlob";

// Searching backwards from position 0 leaves index 0 as the only place a match can start, so this
// is a prefix test that does not scan the whole text. An empty prefix matches every text.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Expects the SQLiteErrors error of a failed library call: its code, the component and
// the message up to the library's own text, which differs between versions.
void expectLibraryFailure(const std::function<void()>& call, const std::string& component, std::int64_t code,
                          const std::string& messageStart) {
    // A call that returns normally reaches ADD_FAILURE, which marks the test as failed but lets it
    // run on. An exception that is not an Error is not caught here and ends the test through
    // GoogleTest.
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), component);
        EXPECT_EQ(error.domain(), "SQLiteErrors");
        EXPECT_EQ(error.code(), code);
        EXPECT_TRUE(startsWith(error.message(), messageStart)) << error.message();
    }
}

TEST(SQLiteConnection, CreateConfiguresTheConnectionAndCachesTheLimits) {
    auto connection = SQLite::make("InMemory");
    EXPECT_TRUE(connection->isClosed());
    // The limits are read while the connection is being opened, so before the first create the
    // cached length is still 0.
    EXPECT_EQ(connection->maxLength(), 0u);
    connection->create(true);
    EXPECT_FALSE(connection->isClosed());
    EXPECT_NE(connection->handle(), nullptr);
    EXPECT_EQ(connection->busyTimeout(), 10000);
    EXPECT_EQ(connection->maxLength(), 2147483645u);
    EXPECT_EQ(connection->pageSize(), 4096);
    EXPECT_EQ(connection->maxPageCount(), 4294967294);
    // The size is the page size times the page count: 4096 * 4294967294 = 17592186036224 bytes. A
    // change to either value above has to change this one too.
    EXPECT_EQ(connection->maxDatabaseSize(), 17592186036224u);
    // With create(true) the name is not used as a path, so no file called InMemory may appear in
    // the working directory.
    EXPECT_FALSE(std::filesystem::exists("InMemory"));

    const auto options = connection->compileOptions();
    EXPECT_EQ(options.at("THREADSAFE"), "1");
    EXPECT_EQ(options.at("MAX_LENGTH"), "2147483645");

    // An open connection refuses both create and open with the same error, before the handle could
    // be replaced and the first one lost.
    EXPECT_ZORUN_ERROR(connection->create(true), Connection, "SQLiteErrors", 2, "The database is already opened.");
    EXPECT_ZORUN_ERROR(connection->open(false), Connection, "SQLiteErrors", 2, "The database is already opened.");

    connection->close();
    EXPECT_TRUE(connection->isClosed());
    EXPECT_EQ(connection->handle(), nullptr);
    EXPECT_EQ(connection->maxLength(), 2147483645u);
    EXPECT_EQ(connection->pageSize(), 4096);
    // A second close must do nothing and raise nothing, so that an owner can close without asking
    // first.
    connection->close();
}

TEST(SQLiteConnection, OpenOfAMissingFileFailsWithTheLibraryMessage) {
    Testing::TemporaryFolder folder;
    const auto path = folder / "missing.db";
    auto connection = SQLite::make(path);
    // A failed open carries code 0 and names the path, unlike the other failing library functions
    // here, which carry code 30, or 31 when the database is busy.
    expectLibraryFailure([&] { connection->open(true); }, Connection, 0, "open " + path.string() + " failed with error ");
    // Opening must not create the file as a side effect; only create may do that.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SQLiteConnection, AFileThatIsNoDatabaseFailsWhileConfiguring) {
    Testing::TemporaryFolder folder;
    const auto path = folder.write("text.db", std::string(4096, 'x'));
    auto connection = SQLite::make(path);
    // SQLite does not read the file's content when it makes the handle. The 4096 bytes of text are
    // noticed only when the first statement that needs the file is prepared, so the error comes
    // from the statement's prepare and not from the open.
    expectLibraryFailure([&] { connection->open(false); }, Statement, 30, "SQLite function prepare failed with error ");
    // The handle the library made stays until the owner closes it.
    EXPECT_FALSE(connection->isClosed());
    EXPECT_ZORUN_ERROR(connection->open(false), Connection, "SQLiteErrors", 2, "The database is already opened.");
    connection->close();
    EXPECT_TRUE(connection->isClosed());
}

TEST(SQLiteConnection, GuardedOperationsRefuseAClosedConnection) {
    auto connection = SQLite::make("InMemory");
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"beginTransaction", [&] { connection->beginTransaction(0); }},
        {"commit", [&] { connection->commit(); }},
        {"rollback", [&] { connection->rollback(); }},
        {"setPragma", [&] { connection->setPragma("user_version", "1"); }},
        {"setPragma", [&] { connection->setBusyTimeout(5); }},
        {"getPragma", [&] { connection->getPragma("user_version"); }},
        {"getPragma", [&] { connection->dataVersion(); }},
        {"getPragma", [&] { connection->busyTimeout(); }},
        {"getPragma", [&] { connection->compileOptions(); }},
        {"tables", [&] { connection->tables(); }},
    };
    for (const auto& [operation, call] : cases) {
        EXPECT_ZORUN_ERROR(call(), Connection, "SQLiteErrors", 1, "The database in closed [" + operation + "]");
    }
    // This query is the exception among the transaction methods: on a closed connection it answers
    // false instead of raising an error.
    EXPECT_FALSE(connection->inTransaction());
}

TEST(SQLiteConnection, TransactionsCommitRollBackAndRefuseNesting) {
    auto connection = memoryConnection();
    connection->exec("CREATE TABLE t (x INTEGER)");
    // A mode outside the three known ones starts no transaction and raises no error, so a caller
    // that passes a wrong number goes on without a transaction.
    for (const std::int32_t mode : {3, -1}) {
        connection->beginTransaction(mode);
        EXPECT_FALSE(connection->inTransaction());
    }
    for (const std::int32_t mode : {SQLite::Deferred, SQLite::Immediate, SQLite::Exclusive}) {
        connection->beginTransaction(mode);
        EXPECT_TRUE(connection->inTransaction());
        connection->exec("INSERT INTO t VALUES (" + std::to_string(mode) + ")");
        // The nested begin fails in the library and leaves the outer transaction open; otherwise
        // the commit or rollback that follows would fail as well.
        expectLibraryFailure([&] { connection->beginTransaction(0); }, Connection, 30,
                             "SQLite function exec failed with error ");
        if (mode == SQLite::Immediate) {
            connection->rollback();
        } else {
            connection->commit();
        }
        EXPECT_FALSE(connection->inTransaction());
    }
    // Each round inserted the number of its mode. The Immediate round was rolled back, so its row
    // 1 is missing and 0 and 2 remain.
    EXPECT_EQ(queryTexts(connection, "SELECT x FROM t ORDER BY x"), (std::vector<std::string>{"0", "2"}));
    // Ending a transaction that was never begun is an error and not a silent no-op, so callers
    // have to keep begin and end paired.
    expectLibraryFailure([&] { connection->commit(); }, Connection, 30, "SQLite function exec failed with error ");
    expectLibraryFailure([&] { connection->rollback(); }, Connection, 30, "SQLite function exec failed with error ");
}

TEST(SQLiteConnection, SetPragmaRunsOneStatementOfAcceptedTexts) {
    auto connection = memoryConnection();
    connection->setPragma("user_version", "42");
    EXPECT_EQ(connection->getPragma("user_version"), (std::vector<std::string>{"42"}));
    // One schema prefix and a signed number are accepted. The sign is gone when the value is read
    // back, because SQLite stores user_version as an integer; the quoted '13' below becomes 13 for
    // the same reason.
    connection->setPragma("main.user_version", "+7");
    EXPECT_EQ(connection->getPragma("main.user_version"), (std::vector<std::string>{"7"}));
    connection->setPragma("user_version", "'13'");
    EXPECT_EQ(connection->getPragma("user_version"), (std::vector<std::string>{"13"}));
    connection->setPragma("synchronous", "OFF");
    // The keyword OFF reads back as its number, 0.
    EXPECT_EQ(connection->getPragma("synchronous"), (std::vector<std::string>{"0"}));

    // Accepted values are a single number, word or quoted text. These cases break that rule in
    // turn: a second statement after a number or a quoted text, a quote inside the quotes, no
    // text, two decimal points, two words, a sign without digits, and a NUL byte. The explicit
    // length 5 is what keeps the NUL and the characters after it in the last string.
    const std::vector<std::pair<std::string, std::string>> refusedValues = {
        {"user_version", "1; CREATE TABLE evil(x)"}, {"user_version", "'a'; CREATE TABLE evil(x)"},
        {"user_version", "'it's'"},                 {"user_version", ""},
        {"user_version", "1.5.2"},                  {"user_version", "ON OFF"},
        {"user_version", "-"},                      {"user_version", std::string("'a\0b'", 5)},
    };
    for (const auto& [name, value] : refusedValues) {
        EXPECT_ZORUN_ERROR(connection->setPragma(name, value), Connection, "SQLiteErrors", 60,
                           "the pragma value " + value + " is refused in SQL [setPragma].");
    }
    // An accepted name is one identifier with at most one schema prefix. Empty parts, three parts,
    // a leading digit and a blank are refused, as is SQL hidden behind an assignment.
    for (const std::string name : {"user_version=1; CREATE TABLE evil(x); PRAGMA user_version", "", "main.",
                                   ".user_version", "a.b.c", "1abc", "user version"}) {
        EXPECT_ZORUN_ERROR(connection->setPragma(name, "1"), Connection, "SQLiteErrors", 60,
                           "the pragma name " + name + " is refused in SQL [setPragma].");
    }
    // The refusals must come before any SQL runs: no table was made and user_version still has the
    // last accepted value, 13.
    EXPECT_EQ(connection->tables().count("evil"), 0u);
    EXPECT_EQ(connection->getPragma("user_version"), (std::vector<std::string>{"13"}));
}

TEST(SQLiteConnection, PrepareSingleRefusesTextAfterTheStatement) {
    auto connection = memoryConnection();
    SQLiteStatement statement(*connection);
    // One closing semicolon and the white space after it belong to the statement. The object is
    // prepared again in each round although the earlier statement still has its row pending.
    for (const std::string sql : {"SELECT 1", "SELECT 1;", "SELECT 1; \n\t"}) {
        statement.prepareSingle(sql);
        EXPECT_TRUE(statement.step());
        EXPECT_EQ(statement.columnInt32(0), 1);
    }
    // A second semicolon already counts as text after the statement. Empty and blank texts are
    // refused too, since they hold no statement that could be stepped.
    for (const std::string sql : {"SELECT 1; CREATE TABLE evil(x)", "SELECT 1;;", "", "  "}) {
        EXPECT_ZORUN_ERROR(statement.prepareSingle(sql), Statement, "SQLiteErrors", 60,
                           "the statement " + sql + " is refused in SQL [prepareSingle].");
    }
    EXPECT_EQ(connection->tables().count("evil"), 0u);
}

TEST(SQLiteConnection, CachedStatementsArePreparedOnceAndResetAfterEachLease) {
    auto connection = memoryConnection();
    connection->exec("CREATE TABLE t (x INTEGER)");
    connection->exec("INSERT INTO t VALUES (1), (2)");
    const std::string sql = "SELECT x FROM t ORDER BY x";
    SQLiteStatement* first = nullptr;
    for (int use = 0; use < 2; ++use) {
        // The lease is a local of the loop body, so it ends with each round, before the same text
        // is asked for again.
        const SQLiteStatementLease statement(connection->cachedStatement(sql));
        // The first round stores the statement's address and the second compares with it: the same
        // address means that the cached statement was handed out again and not prepared anew.
        first = use == 0 ? &*statement : first;
        EXPECT_EQ(&*statement, first);
        ASSERT_TRUE(statement->step());
        // Only the first of two rows is read in each round. Without the reset at the end of the
        // lease, the second round would go on with the row 2.
        EXPECT_EQ(statement->columnInt32(0), 1);
    }
    // The leases ended with a row pending; a statement still pending would lock the table.
    connection->exec("DROP TABLE t");
    connection->exec("CREATE TABLE t (x INTEGER)");
    {
        // The cached statement was prepared against the dropped table. SQLite prepares it again by
        // itself when the schema has changed, and the new table is empty, so the step finds no
        // row.
        const SQLiteStatementLease statement(connection->cachedStatement(sql));
        EXPECT_FALSE(statement->step());
    }
    // Closing drops the cache: the new database has no table t to prepare against.
    connection->close();
    // An in-memory database vanishes with its connection, so this create starts with an empty
    // schema. A statement kept from before would hide the prepare error expected next.
    connection->create(true);
    expectLibraryFailure([&] { connection->cachedStatement(sql); }, Statement, 30,
                         "SQLite function prepare failed with error ");
}

TEST(SQLiteConnection, GetPragmaRunsOneCheckedStatement) {
    auto connection = memoryConnection();
    connection->exec("CREATE TABLE t (a INTEGER, b TEXT)");
    // The result holds the first column of each row. For table_info that is the column's index, so
    // a table with two columns gives 0 and 1.
    EXPECT_EQ(connection->getPragma("table_info(t)"), (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(connection->getPragma("table_info('t')"), (std::vector<std::string>{"0", "1"}));
    for (const std::string name : {"user_version; CREATE TABLE evil(x)", "user_version=5; CREATE TABLE evil(x)",
                                   "user_version=5 6", "user_version=", "=5", "table_info(t); x", "table_info(t",
                                   "table_info()", "table_info(a b)", "user_version=(5)"}) {
        EXPECT_ZORUN_ERROR(connection->getPragma(name), Connection, "SQLiteErrors", 60,
                           "the pragma name " + name + " is refused in SQL [getPragma].");
    }
    // Several refused texts began with a valid assignment of 5. The value is still 0, so the whole
    // text is checked before any part of it runs.
    EXPECT_EQ(connection->getPragma("user_version"), (std::vector<std::string>{"0"}));
    // The assignment form sets the pragma, as SQLite's syntax allows.
    EXPECT_TRUE(connection->getPragma("user_version=5").empty());
    EXPECT_EQ(connection->getPragma("user_version"), (std::vector<std::string>{"5"}));
    EXPECT_TRUE(connection->getPragma("main.user_version = -7").empty());
    EXPECT_EQ(connection->getPragma("user_version"), (std::vector<std::string>{"-7"}));
    EXPECT_EQ(connection->tables(), (std::set<std::string>{"t"}));
}

TEST(SQLiteConnection, RowIdBindsTheValueAndChecksTheNames) {
    auto connection = memoryConnection();
    connection->exec("CREATE TABLE t (name TEXT)");
    // The rows get the row ids 1 to 4 in this order. The value b is stored twice, as 3 and 4, and
    // the lookup is expected to give the first, 3.
    connection->exec("INSERT INTO t VALUES ('a'), ('it''s'), ('b'), ('b')");
    EXPECT_EQ(connection->rowId("t", "name", "a"), 1);
    EXPECT_EQ(connection->rowId("t", "name", "it's"), 2);
    EXPECT_EQ(connection->rowId("t", "name", "b"), 3);
    // The value is bound as a parameter, so its quotes are plain characters to compare. Pasted
    // into the SQL text, the same value would match every row.
    EXPECT_EQ(connection->rowId("t", "name", "x' OR '1'='1"), std::nullopt);
    EXPECT_EQ(connection->rowId("t", "name", "missing"), std::nullopt);
    // SQLite cannot bind a table or column name, so names have to go into the SQL text and are
    // checked instead. The error says which of the two was refused.
    EXPECT_ZORUN_ERROR(connection->rowId("t' WHERE 1; --", "name", "a"), Connection, "SQLiteErrors", 60,
                       "the table name t' WHERE 1; -- is refused in SQL [rowId].");
    EXPECT_ZORUN_ERROR(connection->rowId("t", "name=name OR 1", "a"), Connection, "SQLiteErrors", 60,
                       "the column name name=name OR 1 is refused in SQL [rowId].");
}

// Two connections on one file that holds the table t: the first creates it, the second
// opens it.
struct SharedFile {
    // The order matters: open does not create a missing file, so the first connection must have
    // created it before the second opens it.
    SharedFile() {
        first->create(false);
        first->exec("CREATE TABLE t (x INTEGER)");
        second->open(false);
    }
    // The folder has to stay the first member. Members are initialised in the order of
    // declaration, and both connections build their path from it; destruction runs the other way,
    // so the connections let go of the file before the folder goes.
    Testing::TemporaryFolder folder;
    std::shared_ptr<SQLite> first = SQLite::make(folder / "shared.db");
    std::shared_ptr<SQLite> second = SQLite::make(folder / "shared.db");
};

TEST(SQLiteConnection, DataVersionChangesWhenAnotherConnectionCommits) {
    SharedFile file;
    const auto& writer = file.first;
    const auto& reader = file.second;
    // SQLite's data_version changes on a connection only for commits made by other connections.
    // That is why one connection writes here and the other one looks.
    const std::int32_t before = reader->dataVersion();
    writer->exec("INSERT INTO t VALUES (1)");
    EXPECT_NE(reader->dataVersion(), before);
}

TEST(SQLiteConnection, ChangeMarkerMovesForEveryChangeAndRollbackButNotForReads) {
    SharedFile file;
    const auto& mine = file.first;
    std::int64_t marker = mine->changeMarker();
    // Each call compares with the marker of the previous call and then keeps the new one. The
    // expectations below therefore depend on their order, and an extra call would swallow a
    // change.
    const auto moved = [&] {
        const std::int64_t now = mine->changeMarker();
        const bool changed = now != marker;
        marker = now;
        return changed;
    };
    mine->exec("SELECT count(*) FROM t");
    EXPECT_FALSE(moved());
    mine->exec("INSERT INTO t VALUES (1)");
    EXPECT_TRUE(moved());
    file.second->exec("INSERT INTO t VALUES (2)");
    EXPECT_TRUE(moved()) << "another connection's commit";

    mine->beginTransaction(0);
    // Beginning a transaction changes no data, so the marker has to stay.
    EXPECT_FALSE(moved());
    mine->exec("INSERT INTO t VALUES (3), (4)");
    // Two rows were inserted, hence plus 2. The marker is read directly here, without moved(), so
    // the stored value stays old and the next line still sees the change.
    EXPECT_EQ(mine->changeMarker(), marker + 2) << "inside a transaction a row moves it by one";
    EXPECT_TRUE(moved());
    mine->exec("SAVEPOINT s");
    mine->exec("DELETE FROM t WHERE x = 1");
    EXPECT_TRUE(moved());
    mine->exec("ROLLBACK TO s");
    // A rollback changes what a read returns just as a write does. If the marker stayed where the
    // DELETE had put it, results read before the rollback would look current.
    EXPECT_TRUE(moved()) << "a savepoint rolled back";
    mine->rollback();
    EXPECT_TRUE(moved()) << "a transaction rolled back";
    // The rows 3 and 4 went with the transaction, and the deleted 1 had already come back with the
    // savepoint.
    EXPECT_EQ(queryTexts(mine, "SELECT x FROM t ORDER BY x"), (std::vector<std::string>{"1", "2"}));

    // A write transaction that ended lets other connections' commits show again.
    mine->beginTransaction(1);
    mine->exec("INSERT INTO t VALUES (5)");
    EXPECT_TRUE(moved());
    mine->commit();
    // The test makes no claim on whether the commit itself moves the marker. The call only takes
    // the current value as the new starting point, so that the next check sees the other
    // connection's commit alone.
    moved();
    file.second->exec("INSERT INTO t VALUES (6)");
    EXPECT_TRUE(moved()) << "another connection's commit after this one's";
    mine->close();
    EXPECT_THROW(mine->changeMarker(), Error);
}

TEST(SQLiteConnection, HasTriggersFollowsSchemaChangesOfEveryConnection) {
    SharedFile file;
    const auto& mine = file.first;
    EXPECT_FALSE(mine->hasTriggers("t"));
    file.second->exec("CREATE TRIGGER added AFTER INSERT ON t BEGIN SELECT 1; END");
    // The trigger was made by the other connection after this one had already answered false, so
    // that answer may not be kept. The capital T checks that table names are matched without
    // regard to case, as SQLite does.
    EXPECT_TRUE(mine->hasTriggers("T"));

    mine->beginTransaction(0);
    EXPECT_TRUE(mine->hasTriggers("t"));
    mine->exec("SAVEPOINT s");
    // The text opens with a comment and writes drop in lower case. The schema change must be
    // noticed all the same, or the answer true from the same transaction would be given again.
    mine->exec("/* gone */ drop TRIGGER added");
    EXPECT_FALSE(mine->hasTriggers("t"));
    // Rolling back to the savepoint restores the trigger, so the answer false found after the drop
    // must not survive either.
    mine->exec("ROLLBACK TO s");
    EXPECT_TRUE(mine->hasTriggers("t"));
    mine->commit();

    file.second->exec("DROP TRIGGER added");
    EXPECT_FALSE(mine->hasTriggers("t"));
    mine->beginTransaction(0);
    EXPECT_FALSE(mine->hasTriggers("t"));
    // A temporary trigger is stored in this connection's own temp schema and not in the file,
    // though it watches a table of main. The lookup has to cover both schemas to find it.
    mine->exec("-- on this connection\n CREATE TEMP TRIGGER mine AFTER DELETE ON main.t BEGIN SELECT 1; END");
    EXPECT_TRUE(mine->hasTriggers("t"));
    mine->rollback();
    EXPECT_FALSE(mine->hasTriggers("t"));
}

// Each table keeps its own answer while the lookups alternate between tables, and a
// rename (ALTER) inside a transaction moves the trigger with its table.
TEST(SQLiteConnection, HasTriggersAnswersEachTableAsTheLookupsAlternate) {
    SharedFile file;
    const auto& mine = file.first;
    mine->exec("CREATE TABLE plain (x INTEGER)");
    mine->exec("CREATE TRIGGER watched AFTER INSERT ON t BEGIN SELECT 1; END");
    // The rounds alternate between a table with a trigger and one without, so an answer kept for
    // one table would show up as a wrong answer for the other.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(mine->hasTriggers("t")) << round;
        EXPECT_FALSE(mine->hasTriggers("plain")) << round;
    }
    mine->beginTransaction(0);
    EXPECT_TRUE(mine->hasTriggers("t"));
    // Leading blanks and the lower-case keyword must not hide the change. After the rename the old
    // name has no trigger and the new one has; the rollback below turns both answers round again.
    mine->exec("  alter TABLE t RENAME TO moved");
    EXPECT_FALSE(mine->hasTriggers("t"));
    EXPECT_TRUE(mine->hasTriggers("moved"));
    mine->rollback();
    EXPECT_TRUE(mine->hasTriggers("t"));
    EXPECT_FALSE(mine->hasTriggers("moved"));
    // A closed and reopened connection looks again.
    mine->close();
    mine->open(false);
    // The trigger goes while this connection has been reopened but not yet asked, so the answer
    // true from before the close would now be wrong.
    file.second->exec("DROP TRIGGER watched");
    EXPECT_FALSE(mine->hasTriggers("t"));
}

TEST(SQLiteConnection, AWriterWaitsForALockOnlyAsLongAsItIsHeld) {
    SharedFile file;
    const auto& holder = file.first;
    const auto& waiter = file.second;
    // The lock is taken before the thread starts, so the waiter is certain to meet it unless the
    // 30 ms have already passed.
    holder->beginTransaction(SQLite::Exclusive);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        holder->commit();
    });
    const auto start = std::chrono::steady_clock::now();
    // The write's lock alone is timed: its commit's writes to the disk, which a loaded
    // machine may hold up, come after.
    waiter->beginTransaction(SQLite::Immediate);
    const auto waited = std::chrono::steady_clock::now() - start;
    waiter->exec("INSERT INTO t VALUES (1)");
    waiter->commit();
    // The thread uses the holder's connection, so it has to be joined before this thread reads
    // through the same connection below.
    release.join();
    // The busy wait retries within milliseconds, not once a second.
    EXPECT_LT(waited, std::chrono::milliseconds(600));
    EXPECT_EQ(queryTexts(holder, "SELECT x FROM t"), std::vector<std::string>{"1"});
}

// A read that waits for no lock runs its reads in one transaction of its own, or in the
// caller's; another connection's lock on the file refuses it at once (false, the busy
// read's results not there), and its other errors pass through; the time-out stays.
TEST(SQLiteConnection, ReadWithoutWaitingGivesUpAtOnceWhereAnotherConnectionLocksTheFile) {
    SharedFile file;
    const auto& holder = file.first;
    const auto& reader = file.second;
    // The odd value differs from the default of 10000, so a time-out that was reset to the default
    // instead of being restored would be noticed.
    reader->setBusyTimeout(1234);
    std::vector<std::string> counted;
    bool inTransaction = false;
    // Besides the row count, the callback records whether it ran inside a transaction; the checks
    // after the call can only see the state once that has ended.
    const auto count = [&] {
        counted = queryTexts(reader, "SELECT count(*) FROM t");
        inTransaction = reader->inTransaction();
    };
    EXPECT_TRUE(reader->readWithoutWaiting(count));
    EXPECT_EQ(counted, std::vector<std::string>{"0"});
    EXPECT_TRUE(inTransaction);
    EXPECT_FALSE(reader->inTransaction());

    holder->exec("INSERT INTO t VALUES (1)");
    holder->beginTransaction(SQLite::Exclusive);
    // The count of the first read is removed, so that an old result cannot pass for one of the
    // refused read.
    counted.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(reader->readWithoutWaiting(count));
    // The limit of 600 ms lies below the reader's time-out of 1234 ms, so a read that sat out the
    // time-out would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
    EXPECT_TRUE(counted.empty());
    EXPECT_FALSE(reader->inTransaction());
    EXPECT_EQ(reader->busyTimeout(), 1234);
    // An error with code 30 is not a busy file, so it reaches the caller instead of becoming
    // false. The transaction opened for the read is ended and the time-out restored on this path
    // too.
    expectLibraryFailure(
        [&] { reader->readWithoutWaiting([] { throw SQLiteErrors::functionFailed(Connection, "look", "failed"); }); },
        Connection, 30, "SQLite function look failed with error failed");
    EXPECT_FALSE(reader->inTransaction());
    EXPECT_EQ(reader->busyTimeout(), 1234);
    holder->commit();

    reader->beginTransaction(SQLite::Deferred);
    EXPECT_TRUE(reader->readWithoutWaiting(count));
    EXPECT_EQ(counted, std::vector<std::string>{"1"});
    // The caller's transaction was used and must stay open; ending it is left to the caller, who
    // rolls it back next.
    EXPECT_TRUE(reader->inTransaction());
    reader->rollback();
}

// Another thread's close ends a statement's wait on the file at once, rather than after
// the busy time-out, and the statement leaves nothing.
TEST(SQLiteConnection, ACloseFromAnotherThreadEndsAWaitOnTheFile) {
    SharedFile file;
    const auto& holder = file.first;
    const auto& waiter = file.second;
    holder->beginTransaction(SQLite::Exclusive);
    // The closing thread writes this value and the test reads it only after the join, which makes
    // the plain variable sufficient.
    std::chrono::steady_clock::duration closing{};
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = std::chrono::steady_clock::now();
        waiter->close();
        closing = std::chrono::steady_clock::now() - start;
    });
    std::string raised;
    try {
        // As the databases built on the connection run a statement.
        const SQLite::Call call(*waiter);
        waiter->exec("INSERT INTO t VALUES (1)");
    } catch (const Error& error) {
        // An error other than the expected one keeps its message, so a failing test shows what
        // came instead. If no error is raised at all, the text stays empty.
        raised = SQLiteErrors::isDatabaseClosed(error) ? "closed" : error.message();
    }
    // The holder commits only after the close has returned. The lock is thus held during the whole
    // wait, and the commit cannot be what ended it.
    closer.join();
    holder->commit();
    EXPECT_EQ(raised, "closed");
    // The limit is far below the 10000 ms a created connection has as its time-out, so a close
    // that waited for the statement to time out would be caught.
    EXPECT_LT(closing, std::chrono::seconds(2));
    EXPECT_TRUE(waiter->isClosed());
    EXPECT_TRUE(queryTexts(holder, "SELECT x FROM t").empty());
    // Opened again, it waits for the file as before.
    waiter->open(false);
    waiter->exec("INSERT INTO t VALUES (2)");
    EXPECT_EQ(queryTexts(holder, "SELECT x FROM t"), std::vector<std::string>{"2"});
}

// A new read-only connection first reads the file as it prepares a pragma that needs
// the schema, and meets a journal that looks like a crashed writer's (a copy of a file
// and its journal, synced as the small page cache spilled, taken inside a transaction):
// it tries again until a writer has rolled the journal back.
TEST(SQLiteConnection, AReadOnlyOpenTriesAgainWhileTheJournalLooksHot) {
    SharedFile file;
    file.first->exec("INSERT INTO t VALUES (1)");
    file.first->setPragma("cache_size", "2");
    file.first->beginTransaction(SQLite::Immediate);
    file.first->exec("UPDATE t SET x = 2");
    // Three blobs of 3000 bytes make 9000 bytes, more than the two cached pages of 4096 bytes
    // (8192). SQLite must write changed pages to the file before the commit, and it syncs the
    // journal before that.
    file.first->exec("INSERT INTO t SELECT randomblob(3000) FROM (SELECT 1 UNION SELECT 2 UNION SELECT 3)");
    const std::filesystem::path copy = file.folder / "copy.db";
    std::filesystem::copy_file(file.folder / "shared.db", copy);
    // SQLite finds a journal by the database's name with -journal added, so the copy has to be
    // renamed in the same way to belong to copy.db.
    std::filesystem::copy_file(file.folder / "shared.db-journal", file.folder / "copy.db-journal");
    file.first->rollback();
    // A read-only connection cannot roll a journal back itself. This thread opens the copy for
    // writing after 100 ms, and its first read of the file makes SQLite play the journal back,
    // which lets the waiting open succeed.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        auto rollsBack = SQLite::make(copy);
        rollsBack->open(false);
        rollsBack->tables();
    });
    auto reader = SQLite::make(copy);
    EXPECT_NO_THROW(reader->open(true));
    writer.join();
    // Only the committed row is left: the update to 2 and the three blobs were undone by the
    // journal.
    EXPECT_EQ(queryTexts(reader, "SELECT x FROM t"), std::vector<std::string>{"1"});
}

// A write transaction on a file in write-ahead-log mode across a fork: a new connection
// of the child finds the parent's lock on the log real (refused at once without a
// busy time-out), then waits for it and commits once the parent commits, and leaves
// the log in place as it closes (the parent still has it open).
TEST(SQLiteConnection, AChildForkedInAWriteTransactionOfTheLogCommitsOnceTheParentHas) {
    SharedFile file;
    const auto& parent = file.first;
    EXPECT_EQ(parent->getPragma("journal_mode=WAL"), std::vector<std::string>{"wal"});
    parent->beginTransaction(SQLite::Immediate);
    parent->exec("INSERT INTO t VALUES (1)");
    // The pipe carries two messages from the child: one byte that says whether its first write was
    // refused, then the eight bytes of the time at which it got the lock.
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The alarm's default action ends the child after 30 seconds, so a child that hangs cannot
        // keep the parent waiting for ever. The parent then sees a child that did not exit
        // normally.
        alarm(30);
        // SQLite connections must not be carried across a fork, so the child opens one of its own
        // and leaves the inherited ones alone.
        auto own = SQLite::make(file.folder / "shared.db");
        own->open(false);
        own->setBusyTimeout(0);
        char refused = 'n';
        try {
            own->exec("INSERT INTO t VALUES (2)");
        } catch (const Error& error) {
            // The byte turns to y only for an error that speaks of a lock. A write that went
            // through, or that failed for another reason, leaves it at n.
            if (error.message().find("locked") != std::string::npos) refused = 'y';
        }
        own->setBusyTimeout(10000);
        // This byte also releases the parent, which commits only after reading it. The lock is
        // therefore certainly held while the first write is tried.
        static_cast<void>(::write(pipe[1], &refused, 1));
        // When the write took the lock: its commit's writes to the disk, which a loaded
        // machine may hold up, come after.
        std::int64_t locked = -1;
        try {
            own->beginTransaction(SQLite::Immediate);
            locked = std::chrono::steady_clock::now().time_since_epoch().count();
            own->exec("INSERT INTO t VALUES (2)");
            own->commit();
        } catch (const Error&) {
            // The time may already be set when the insert or the commit fails, so it is put back
            // to -1, the mark for a transaction that did not complete.
            locked = -1;
        }
        // The connection is closed before the time is sent, so by the time the parent looks for
        // the log file, the child's close has already happened. The child then leaves with _exit,
        // which runs no destructors and so does not touch the inherited connections.
        own->close();
        static_cast<void>(::write(pipe[1], &locked, sizeof locked));
        ::_exit(0);
    }
    ::close(pipe[1]);
    // The parent has closed its own writing end just above. Without that, a read after the child's
    // early death would wait for ever instead of reporting the end of the pipe.
    char refused = 0;
    ASSERT_EQ(::read(pipe[0], &refused, 1), 1);
    parent->commit();
    const std::int64_t ended = std::chrono::steady_clock::now().time_since_epoch().count();
    std::int64_t locked = -1;
    EXPECT_EQ(::read(pipe[0], &locked, sizeof locked), static_cast<ssize_t>(sizeof locked));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(refused, 'y');
    ASSERT_NE(locked, -1);
    // The child may get the lock before the parent has read its clock, which makes the difference
    // negative; that passes as well. Only a lock taken a second or more after the parent's commit
    // fails.
    EXPECT_LT(std::chrono::steady_clock::duration(locked - ended), std::chrono::seconds(1));
    EXPECT_TRUE(std::filesystem::exists(file.folder / "shared.db-wal"));
    EXPECT_EQ(queryTexts(parent, "SELECT x FROM t ORDER BY x"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(queryTexts(parent, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST(SQLiteConnection, IsSQLiteFileLooksAtTheSixteenHeaderBytes) {
    Testing::TemporaryFolder folder;
    auto database = SQLite::make(folder / "real.db");
    database->create(false);
    database->exec("CREATE TABLE t (x INTEGER)");
    database->close();
    // The header is the 15 characters of the text and a closing NUL, 16 bytes in all. The short
    // file lacks the NUL, and the next one has an x in its place. Sixteen right bytes are enough
    // even with no database behind them, while a missing file and a folder give false and no
    // error.
    const std::vector<std::pair<std::filesystem::path, bool>> cases = {
        {folder / "missing", false},
        {folder.write("empty.db", ""), false},
        {folder.write("short.db", std::string("SQLite format 3")), false},
        {folder.write("nonzero.db", std::string("SQLite format 3x and more")), false},
        {folder.write("header.db", std::string("SQLite format 3\0", 16)), true},
        {folder / "real.db", true},
        {folder.path(), false},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(SQLite::isSQLiteFile(path), expected) << path;
    }
}

TEST(SQLiteStatementTest, StepsRowsAndBindsIdentifiersAsText) {
    auto connection = memoryConnection();
    SQLiteStatement statement(*connection);
    statement.prepare("CREATE TABLE t (x TEXT)");
    // A step returns true when a row is ready and false when the statement has finished, so
    // statements without results give false at once.
    EXPECT_FALSE(statement.step());
    statement.prepare("INSERT INTO t VALUES (?)");
    const UUId uuid("0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f");
    const BlobId blobId = BlobId::parse("8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36");
    const CommitId commitId = CommitId::parse("DA00D2F84A3BCB021EC994552296C29990144151");
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
    // comes first. Each call adds one row, which gives the row ids 1 to 5 that the queries below
    // rely on.
    const auto insert = [&](const std::function<void()>& bind) {
        statement.reset();
        bind();
        EXPECT_FALSE(statement.step());
    };
    insert([&] { statement.bindText(1, uuid); });
    insert([&] { statement.bindText(1, blobId); });
    insert([&] { statement.bindText(1, commitId); });
    insert([&] { statement.bindText(1, BlobLayout(BlobLayout::Float, 3)); });
    insert([&] { statement.bindText(1, std::string("ab\0cd", 5)); });
    // The upper-case commit id is stored in lower case, and the text with a NUL inside reads back
    // only up to it, as ab.
    EXPECT_EQ(queryTexts(connection, "SELECT x FROM t"),
              (std::vector<std::string>{"0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f",
                                        "8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36",
                                        "da00d2f84a3bcb021ec994552296c29990144151", "float-3", "ab"}));

    statement.prepare("SELECT x FROM t WHERE rowid <= 2 ORDER BY rowid");
    EXPECT_TRUE(statement.step());
    EXPECT_EQ(statement.columnUUId(0), uuid);
    EXPECT_TRUE(statement.step());
    EXPECT_EQ(statement.columnBlobId(0), blobId);
    EXPECT_FALSE(statement.step());

    statement.prepare("SELECT x FROM t WHERE rowid IN (3, 4) ORDER BY rowid");
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.columnCommitId(0), commitId);
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.columnBlobLayout(0), BlobLayout(BlobLayout::Float, 3));
}

// A commit id column reads as the parser reads its text: the 40 lower-case digits the
// table stores, and every other text (other case, other characters, other lengths),
// which the parser accepts or refuses with its own error.
TEST(SQLiteStatementTest, CommitIdColumnsReadAsTheParserReadsTheirText) {
    auto connection = memoryConnection();
    SQLiteStatement statement(*connection);
    const std::string digits = "0123456789abcdef0123456789abcdef01234567";
    // The changed characters sit right beside the valid ranges in ASCII: / before 0, : after 9,
    // the backquote before a, and g after f. With \xff, a byte above ASCII, and the lengths 39 and
    // 41, they catch a digit check that is off by one.
    const std::vector<std::string> texts = {
        digits,
        "ffffffffffffffffffffffffffffffffffffffff",
        "0000000000000000000000000000000000000000",
        "DA00D2F84A3BCB021EC994552296C29990144151",
        "da00D2f84a3bcb021ec994552296c29990144151",
        digits.substr(0, 39) + "g",
        "/" + digits.substr(1),
        digits.substr(0, 20) + ":" + digits.substr(21),
        digits.substr(0, 20) + "`" + digits.substr(21),
        digits.substr(0, 20) + "\xff" + digits.substr(21),
        digits.substr(0, 39),
        digits + "0",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The parser itself supplies the expectation, either the id's text or its error message,
        // so the column has to agree with it on accepted and refused texts alike.
        std::string expected;
        try {
            expected = CommitId::parse(text).representation();
        } catch (const Error& error) {
            expected = error.message();
        }
        statement.prepare("SELECT ?");
        statement.bindText(1, text);
        ASSERT_TRUE(statement.step());
        std::string read;
        try {
            read = statement.columnCommitId(0).representation();
        } catch (const Error& error) {
            read = error.message();
        }
        EXPECT_EQ(read, expected);
    }
}

// The digits bound in place are the id's text: the invalid id's zeros, and ids with a
// single byte set at either end.
TEST(SQLiteStatementTest, DigitsOfAnIdAreItsText) {
    for (const std::string text : {std::string(40, '0'), std::string(38, '0') + "01", "01" + std::string(38, '0'),
                                   std::string("da00d2f84a3bcb021ec994552296c29990144151")}) {
        // The parsed id is a temporary that is gone by the next line, so the digits must not
        // depend on it.
        const SQLiteStatement::IdDigits digits = SQLiteStatement::digitsOf(CommitId::parse(text));
        EXPECT_EQ(std::string(digits.begin(), digits.end()), text);
    }
}

// Bindings made in place store what the copying ones store, and are dropped at the
// next reset (so that no parameter points at bytes gone by then), where the copying
// ones stay.
TEST(SQLiteStatementTest, BindingsInPlaceStoreTheSameAndEndAtTheReset) {
    auto connection = memoryConnection();
    SQLiteStatement statement(*connection);
    statement.prepare("CREATE TABLE t (x TEXT, y TEXT, z BLOB)");
    EXPECT_FALSE(statement.step());
    statement.prepare("INSERT INTO t VALUES (?, ?, ?)");
    const CommitId commitId = CommitId::parse("DA00D2F84A3BCB021EC994552296C29990144151");
    const std::string label("ab\0cd", 5);
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 0xff};
    {
        // The digits live only in this block, and an in-place binding points at them. The step and
        // the reset therefore both have to come before the block ends.
        const SQLiteStatement::IdDigits digits = SQLiteStatement::digitsOf(commitId);
        statement.bindTextInPlace(1, digits);
        statement.bindTextInPlace(2, label);
        statement.bindBlobInPlace(3, bytes.data(), static_cast<std::int32_t>(bytes.size()));
        EXPECT_FALSE(statement.step());
        statement.reset();
    }
    // Nothing was bound after the reset, so this step stores a row of NULLs; that is how the
    // dropped bindings become visible.
    EXPECT_FALSE(statement.step());
    statement.reset();
    statement.bindText(1, commitId);
    statement.bindText(2, label);
    statement.bindBlob(3, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    EXPECT_FALSE(statement.step());
    statement.reset();
    // The same step after copying binds repeats the previous row, because a reset leaves those
    // bindings in place.
    EXPECT_FALSE(statement.step());
    // Joining a NULL to a text gives NULL in SQL, so each column is first turned into the word
    // NULL or its value. The rows in order are: bound in place, after the reset, bound by copying,
    // and repeated.
    EXPECT_EQ(queryTexts(connection, "SELECT ifnull(x, 'NULL') || ' ' || ifnull(y, 'NULL') || ' ' || "
                                     "CASE WHEN z IS NULL THEN 'NULL' ELSE hex(z) END FROM t ORDER BY rowid"),
              (std::vector<std::string>{"da00d2f84a3bcb021ec994552296c29990144151 ab 000102FF", "NULL NULL NULL",
                                        "da00d2f84a3bcb021ec994552296c29990144151 ab 000102FF",
                                        "da00d2f84a3bcb021ec994552296c29990144151 ab 000102FF"}));
}

TEST(SQLiteStatementTest, ColumnsReadNumbersAndRefuseANullText) {
    auto connection = memoryConnection();
    SQLiteStatement statement(*connection);
    statement.prepare("SELECT ?, ?, ?, NULL, 'no id'");
    statement.bindInt32(1, -7);
    statement.bindInt64(2, 9223372036854775807);
    statement.bindDouble(3, 2.5);
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.columnInt32(0), -7);
    EXPECT_EQ(statement.columnInt64(1), 9223372036854775807);
    EXPECT_EQ(statement.columnDouble(2), 2.5);
    // SQLite turns a NULL read as a number into 0, so a numeric column cannot tell the two apart.
    // Text columns raise an error instead.
    EXPECT_EQ(statement.columnInt64(3), 0);
    EXPECT_ZORUN_ERROR(statement.columnText(3), Statement, "SQLiteErrors", 61, "the column 3 is NULL [columnText].");
    // The id is read through columnText, so the error names that method.
    EXPECT_ZORUN_ERROR(statement.columnBlobId(3), Statement, "SQLiteErrors", 61, "the column 3 is NULL [columnText].");
    // Column 4 is a text but not an id, so these reads get past the NULL check and fail as the
    // text is parsed.
    EXPECT_THROW(statement.columnBlobId(4), Error);
    EXPECT_THROW(statement.columnUUId(4), Error);
    EXPECT_THROW(statement.columnBlobLayout(4), Error);
}

TEST(SQLiteStatementTest, PreparesOnlyTheFirstStatementAndReportsFailures) {
    auto connection = memoryConnection();
    SQLiteStatement statement(*connection);
    // Unlike prepareSingle, prepare takes the first statement and silently ignores the rest, so
    // only the table a appears.
    statement.prepare("CREATE TABLE a (x INTEGER); CREATE TABLE b (x INTEGER)");
    EXPECT_FALSE(statement.step());
    EXPECT_EQ(connection->tables(), (std::set<std::string>{"a"}));
    expectLibraryFailure([&] { statement.prepare("SELECT FROM nowhere"); }, Statement, 30,
                         "SQLite function prepare failed with error ");
    statement.prepare("INSERT INTO a VALUES (?)");
    // The statement has one parameter, so the index 5 is out of range; the error names the bind
    // method that was called.
    expectLibraryFailure([&] { statement.bindInt32(5, 1); }, Statement, 30,
                         "SQLite function bindInt32 failed with error ");
    connection->exec("CREATE TABLE u (x INTEGER UNIQUE)");
    connection->exec("INSERT INTO u VALUES (1)");
    statement.prepare("INSERT INTO u VALUES (1)");
    expectLibraryFailure([&] { statement.step(); }, Statement, 30, "SQLite function step failed with error ");
}

TEST(SQLiteStatementTest, StepOfALockedDatabaseIsBusy) {
    SharedFile file;
    const auto& holder = file.first;
    const auto& other = file.second;
    // With no time-out the lock is reported at once. The prepare still succeeds, and the lock is
    // met only at the first step, when the table is read.
    other->setBusyTimeout(0);
    holder->beginTransaction(SQLite::Exclusive);
    SQLiteStatement statement(*other);
    statement.prepare("SELECT x FROM t");
    // A busy database has its own code, 31, and its own wording, which sets a passing lock apart
    // from the other failures with code 30.
    expectLibraryFailure([&] { statement.step(); }, Statement, 31, "Database is busy: command step failed with error ");
    expectLibraryFailure([&] { other->exec("INSERT INTO t VALUES (1)"); }, Connection, 31,
                         "Database is busy: command exec failed with error ");
}

TEST(SQLiteBlobTest, ReadsAndWritesACellThatCannotGrow) {
    auto connection = memoryConnection();
    connection->exec("CREATE TABLE t (data BLOB)");
    SQLiteStatement statement(*connection);
    statement.prepare("INSERT INTO t VALUES (?)");
    // An incremental handle can change a blob's bytes but not its size, so the row first reserves
    // six zero bytes.
    statement.bindZeroBlob(1, 6);
    statement.step();

    SQLiteBlob cell(*connection);
    // Reading or writing no bytes is accepted even before a cell is open and with a null pointer.
    cell.read(nullptr, 0, 0);
    cell.write(nullptr, 0, 0);
    expectLibraryFailure([&] { cell.open("t", "data", 99, 0); }, BlobHandle, 30,
                         "SQLite function open failed with error ");
    cell.open("t", "data", 1, 1);
    EXPECT_EQ(cell.bytes(), 6);
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    // Four bytes from offset 2 fill the bytes 2 to 5 and end exactly at the cell's size of 6. From
    // offset 3 they would need 7 bytes, so that write is refused.
    cell.write(bytes, 4, 2);
    expectLibraryFailure([&] { cell.write(bytes, 4, 3); }, BlobHandle, 30, "SQLite function write failed with error ");
    cell.close();
    // The last argument 0 opens the cell for reading only, which is why the write at the end of
    // the test fails although its range would fit.
    cell.open("t", "data", 1, 0);
    std::uint8_t read[6] = {};
    cell.read(read, 6, 0);
    // The first two bytes are still the reserved zeros, and the refused write at offset 3 has left
    // no trace.
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + 6), (std::vector<std::uint8_t>{0, 0, 1, 2, 3, 4}));
    expectLibraryFailure([&] { cell.read(read, 6, 1); }, BlobHandle, 30, "SQLite function read failed with error ");
    expectLibraryFailure([&] { cell.write(bytes, 1, 0); }, BlobHandle, 30, "SQLite function write failed with error ");
}

}  // namespace
}  // namespace Zorun
