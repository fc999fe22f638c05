/*
 * Checks how commit records are written to, read from and deleted from the zl_commit table through
 * the static functions of SQLiteTableCommit. Tests on the fixture start from a fresh in-memory
 * connection that already has the table, insert records built by record() with ids from idOf(),
 * and read the result back through the class or with raw SQL. Insertion order matters, because row
 * numbers decide which commit counts as first and how the full list is ordered. The last tests
 * make their own connections, for partial schemas, damaged rows and a closed database.
 */
#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/commits/Zorun_SQLiteTableCommit.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteTableBlob.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"

#include <set>
#include <vector>

namespace Zorun {
namespace {

using CommitTesting::expectError;
using CommitTesting::idOf;
using CommitTesting::record;

// The component name that errors raised by the table class itself must carry; expectError compares
// against it.
const std::string CommitTable = "Zorun.SQLiteTableCommit";

// Googletest builds a new fixture object for each test, so no rows, triggers or open transactions
// pass from one test to the next.
class SQLiteTableCommitTest : public ::testing::Test {
protected:
    // The connection is declared further down but has a default initializer, and member
    // initializers run before the constructor body, so it is ready here.
    SQLiteTableCommitTest() { SQLiteTableCommit::createTable(connection); }

    // A fatal assertion needs a function returning void, and it leaves only this helper: after a
    // failed store the calling test still runs on. Use it only for ids not stored yet, since a
    // duplicate makes createCommitData return false.
    void store(const std::shared_ptr<CommitData>& data) { ASSERT_TRUE(SQLiteTableCommit::createCommitData(connection, data)); }

    // Returns a vector rather than a set so that the order of the records can be compared too.
    std::vector<CommitId> idsOf(const std::vector<std::shared_ptr<CommitData>>& records) const {
        std::vector<CommitId> ids;
        for (const auto& data : records) {
            ids.push_back(data->header->commit_id);
        }
        return ids;
    }

    std::shared_ptr<SQLite> connection = Testing::memoryConnection();
};

TEST_F(SQLiteTableCommitTest, TheTableHasTheExactSchema) {
    const std::string expected =
        "CREATE TABLE IF NOT EXISTS zl_commit (commit_id TEXT PRIMARY KEY, parent_id TEXT, timestamp REAL, "
        "label TEXT, type INTEGER, target_id TEXT, data BLOB) STRICT";
    // The statement text is pinned as well as its effect, so even a change of spacing or column
    // order in it fails here.
    EXPECT_EQ(SQLiteTableCommit::createStatement(), expected);
    EXPECT_EQ(expected.size(), 157U);
    // SQLite keeps the CREATE text in its schema table without the IF NOT EXISTS clause, hence a
    // second expected string that differs from the first only there.
    EXPECT_EQ(Testing::schemaOf(connection, "zl_commit"),
              "CREATE TABLE zl_commit (commit_id TEXT PRIMARY KEY, parent_id TEXT, timestamp REAL, "
              "label TEXT, type INTEGER, target_id TEXT, data BLOB) STRICT");
    store(record(idOf(1), CommitId::invalid()));
    // Creating the table again over a stored row must do nothing; the next check would see an
    // empty set if the table had been replaced.
    SQLiteTableCommit::createTable(connection);
    EXPECT_EQ(SQLiteTableCommit::commitIds(connection), std::set<CommitId>{idOf(1)});
    // No index beyond the primary key's own.
    EXPECT_EQ(Testing::queryTexts(connection, "SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL"),
              std::vector<std::string>{});
}

TEST_F(SQLiteTableCommitTest, ARowHoldsTheRecordAsStored) {
    // The arguments after the id are parent, type, target, data, label and timestamp. idOf(10) is
    // the hex digit a repeated forty times, idOf(11) the digit b, and so on.
    store(record(idOf(10), idOf(11), 3, idOf(12), Blob{0xde, 0xad}, "merged", 1234.567));
    // The sparse case: invalid ids are stored as forty zeros and empty data as a blob of length
    // zero, not as NULL. In SQL a NULL operand turns a whole || chain into NULL, so the row text
    // below would vanish if a column held one.
    store(record(idOf(13), CommitId::invalid(), 0, CommitId::invalid(), {}, "", 2.0));
    EXPECT_EQ(Testing::queryTexts(connection,
                                  "SELECT rowid || '|' || commit_id || '|' || parent_id || '|' || printf('%.3f', "
                                  "timestamp) || '|' || label || '|' || type || '|' || target_id || '|' || hex(data) "
                                  "|| '|' || typeof(data) FROM zl_commit ORDER BY rowid"),
              (std::vector<std::string>{
                  "1|" + std::string(40, 'a') + "|" + std::string(40, 'b') + "|1234.567|merged|3|" +
                      std::string(40, 'c') + "|DEAD|blob",
                  "2|" + std::string(40, 'd') + "|" + std::string(40, '0') + "|2.000||0|" + std::string(40, '0') +
                      "||blob",
              }));
    // The same row is now read through the class, which must turn the text columns back into ids
    // and the blob back into bytes.
    const auto back = SQLiteTableCommit::commitData(connection, idOf(10));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->header->commit_id, idOf(10));
    EXPECT_EQ(back->header->parent_commit_id, idOf(11));
    // Exact equality works because the REAL column holds the same 64-bit double that was bound,
    // with no detour through text.
    EXPECT_EQ(back->header->timestamp, 1234.567);
    EXPECT_EQ(back->header->label, "merged");
    EXPECT_EQ(back->header->commit_type, 3U);
    EXPECT_EQ(back->header->target_commit_id, idOf(12));
    EXPECT_EQ(back->data, (Blob{0xde, 0xad}));
    // The header can be read without the data, and must agree with the header inside the full
    // record.
    const auto header = SQLiteTableCommit::commitHeader(connection, idOf(10));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->parent_commit_id, idOf(11));
    EXPECT_EQ(header->label, "merged");
    EXPECT_EQ(header->commit_type, 3U);
    EXPECT_EQ(header->target_commit_id, idOf(12));
    EXPECT_EQ(header->timestamp, 1234.567);
    // An empty payload comes back as an empty Blob in a real record, whereas an unknown id gives a
    // null pointer and no exception.
    EXPECT_EQ(SQLiteTableCommit::commitData(connection, idOf(13))->data, Blob());
    EXPECT_EQ(SQLiteTableCommit::commitData(connection, idOf(14)), nullptr);
    EXPECT_EQ(SQLiteTableCommit::commitHeader(connection, idOf(14)), nullptr);
    EXPECT_TRUE(SQLiteTableCommit::commitExists(connection, idOf(13)));
    EXPECT_FALSE(SQLiteTableCommit::commitExists(connection, idOf(14)));
}

TEST_F(SQLiteTableCommitTest, ASecondRecordOfAnIdChangesNothing) {
    store(record(idOf(1), CommitId::invalid(), 0, CommitId::invalid(), {1}, "first", 1.0));
    // The second record differs in parent, data, label and timestamp, yet it is refused by a false
    // return value, not by an error. Neither the header nor the two-byte payload may leak into the
    // stored row.
    EXPECT_FALSE(SQLiteTableCommit::createCommitData(
        connection, record(idOf(1), idOf(2), 0, CommitId::invalid(), {2, 2}, "second", 2.0)));
    const auto stored = SQLiteTableCommit::commitData(connection, idOf(1));
    EXPECT_EQ(stored->header->label, "first");
    EXPECT_EQ(stored->header->timestamp, 1.0);
    EXPECT_EQ(stored->data, Blob{1});
}

TEST_F(SQLiteTableCommitTest, AFailedDataWriteLeavesNoRow) {
    // A trigger that shrinks the reserved cell makes the data write meet another size.
    connection->exec("CREATE TRIGGER shrink AFTER INSERT ON zl_commit BEGIN "
                     "UPDATE zl_commit SET data = x'00' WHERE rowid = new.rowid; END");
    // The row is inserted with a cell of 3 bytes, the trigger cuts that cell to the single byte
    // 00, and the data write that follows then finds 1 byte where it requires 3. That is why the
    // insert succeeds first and the error names row 1.
    expectError([&] { SQLiteTableCommit::createCommitData(connection, record(idOf(1), CommitId::invalid(), 0,
                                                                             CommitId::invalid(), {1, 2, 3})); },
                CommitTable, "SQLiteErrors", 40, "Blob size mismatch for rowId 1 required 3, got 1 [createCommitData].");
    // No transaction was open here, so the insert must be undone by createCommitData itself.
    EXPECT_TRUE(SQLiteTableCommit::commitIds(connection).empty());

    // Inside the caller's transaction the failure undoes only its own row.
    connection->beginTransaction(SQLite::Deferred);
    store(record(idOf(2), CommitId::invalid()));
    // The trigger is still in place, so this insert fails as before, but now there is a caller's
    // transaction with an earlier row in it.
    EXPECT_THROW(SQLiteTableCommit::createCommitData(
                     connection, record(idOf(3), CommitId::invalid(), 0, CommitId::invalid(), {1, 2, 3})),
                 Error);
    // Rolling back the whole transaction would also remove the row, but it would take the caller's
    // earlier commit with it and end a transaction the caller still has to close.
    EXPECT_TRUE(connection->inTransaction());
    connection->commit();
    EXPECT_EQ(SQLiteTableCommit::commitIds(connection), std::set<CommitId>{idOf(2)});
}

TEST_F(SQLiteTableCommitTest, ATriggerMadeDuringTheCallersTransactionStillGuardsTheRow) {
    // Rows before the trigger go in without a savepoint of their own; the trigger,
    // of the main or the temp schema, must be seen by the next insert all the same.
    const std::string triggers[] = {
        "CREATE TRIGGER shrink AFTER INSERT ON zl_commit BEGIN "
        "UPDATE zl_commit SET data = x'00' WHERE rowid = new.rowid; END",
        "CREATE TEMP TRIGGER shrink AFTER INSERT ON main.zl_commit BEGIN "
        "UPDATE zl_commit SET data = x'00' WHERE rowid = new.rowid; END",
    };
    // Both rounds use the same database and the stored rows stay, so each round needs two unused
    // ids: 1 and 2 first, then 3 and 4.
    std::uint8_t next = 1;
    for (const std::string& trigger : triggers) {
        const CommitId before = idOf(next++);
        const CommitId failing = idOf(next++);
        connection->beginTransaction(SQLite::Deferred);
        // This insert happens while no trigger exists. Anything the class concludes from that
        // about later inserts is out of date after the next statement.
        store(record(before, CommitId::invalid(), 0, CommitId::invalid(), {7, 7, 7}));
        connection->exec(trigger);
        // The write must fail and also take back its row, although the insert before it in the
        // same transaction had nothing to guard against.
        EXPECT_THROW(SQLiteTableCommit::createCommitData(
                         connection, record(failing, CommitId::invalid(), 0, CommitId::invalid(), {1, 2, 3})),
                     Error)
            << trigger;
        EXPECT_TRUE(connection->inTransaction());
        // Dropped inside the transaction, so that the next round can create a trigger of the same
        // name.
        connection->exec("DROP TRIGGER shrink");
        connection->commit();
        // The transaction was committed, not rolled back, so the failing row can only be absent if
        // its own insert was undone. The earlier row keeps its three sevens because the trigger
        // touches just the new row.
        EXPECT_FALSE(SQLiteTableCommit::commitExists(connection, failing)) << trigger;
        EXPECT_EQ(SQLiteTableCommit::commitData(connection, before)->data, (Blob{7, 7, 7})) << trigger;
    }
}

TEST_F(SQLiteTableCommitTest, ACellATriggerChangedToTheSameSizeHoldsTheRecord) {
    // The replacement is also three bytes long, so the size check passes, unlike with a trigger
    // that shrinks the cell.
    connection->exec("CREATE TRIGGER blank AFTER INSERT ON zl_commit BEGIN "
                     "UPDATE zl_commit SET data = x'000000' WHERE rowid = new.rowid; END");
    EXPECT_TRUE(SQLiteTableCommit::createCommitData(
        connection, record(idOf(1), CommitId::invalid(), 0, CommitId::invalid(), {1, 2, 3})));
    // The bytes are written after the trigger has run, so 1, 2, 3 replace its zeros. Data bound
    // directly in the INSERT would have been blanked instead.
    EXPECT_EQ(SQLiteTableCommit::commitData(connection, idOf(1))->data, (Blob{1, 2, 3}));
}

TEST_F(SQLiteTableCommitTest, HeadsAreCommitsNoParentOrMergeNames) {
    EXPECT_TRUE(SQLiteTableCommit::headCommitIds(connection).empty());
    // The graph built here: a is a root, b and c are its children, m merges c into b, t is a
    // second root, and d follows m and targets t.
    const CommitId a = idOf(1), b = idOf(2), c = idOf(3), m = idOf(4), d = idOf(5), t = idOf(6);
    store(record(a, CommitId::invalid()));
    EXPECT_EQ(SQLiteTableCommit::headCommitIds(connection), std::set<CommitId>{a});
    store(record(b, a));
    store(record(c, a));
    // Two commits now name a as their parent, so a stops being a head while both branches are
    // heads.
    EXPECT_EQ(SQLiteTableCommit::headCommitIds(connection), (std::set<CommitId>{b, c}));
    // Type 3 is a merge: b is named as parent and c as merge target, so this single commit takes
    // both out of the heads.
    store(record(m, b, 3, c));
    EXPECT_EQ(SQLiteTableCommit::headCommitIds(connection), std::set<CommitId>{m});
    // A Disable commit's target stays a head.
    store(record(t, CommitId::invalid()));
    store(record(d, m, 1, t));
    EXPECT_EQ(SQLiteTableCommit::headCommitIds(connection), (std::set<CommitId>{d, t}));

    EXPECT_EQ(SQLiteTableCommit::childrenCommitIds(connection, a), (std::set<CommitId>{b, c}));
    EXPECT_TRUE(SQLiteTableCommit::childrenCommitIds(connection, d).empty());
    // Nephews are found through the target of a merge. c has m; t is targeted only by a type 1
    // commit and b is only a parent, so both have none.
    EXPECT_EQ(SQLiteTableCommit::nephewCommitIds(connection, c), std::set<CommitId>{m});
    EXPECT_TRUE(SQLiteTableCommit::nephewCommitIds(connection, t).empty());
    EXPECT_TRUE(SQLiteTableCommit::nephewCommitIds(connection, b).empty());
}

TEST_F(SQLiteTableCommitTest, FirstAndLastFollowRowsAndTimestamps) {
    EXPECT_EQ(SQLiteTableCommit::firstCommitId(connection), std::nullopt);
    EXPECT_EQ(SQLiteTableCommit::lastCommitId(connection), std::nullopt);
    // Row order and time order are made to disagree: the row inserted last has timestamp 6.0,
    // below the two rows at 7.0.
    store(record(idOf(9), CommitId::invalid(), 0, CommitId::invalid(), {}, "", 5.0));
    store(record(idOf(3), idOf(9), 0, CommitId::invalid(), {}, "", 7.0));
    store(record(idOf(1), idOf(9), 0, CommitId::invalid(), {}, "", 7.0));
    store(record(idOf(2), idOf(9), 0, CommitId::invalid(), {}, "", 6.0));
    EXPECT_EQ(SQLiteTableCommit::firstCommitId(connection), idOf(9));
    // The highest timestamp wins, not the last row. Of the two at 7.0 the one inserted later is
    // expected.
    EXPECT_EQ(SQLiteTableCommit::lastCommitId(connection), idOf(1));
    SQLiteTableCommit::deleteCommit(connection, idOf(9));
    // Deleting an id that is not stored is accepted silently.
    SQLiteTableCommit::deleteCommit(connection, idOf(15));
    // First means row 1, not the lowest row left: three commits remain, but with row 1 deleted
    // there is no first commit.
    EXPECT_EQ(SQLiteTableCommit::firstCommitId(connection), std::nullopt);
    EXPECT_EQ(SQLiteTableCommit::commitIds(connection), (std::set<CommitId>{idOf(1), idOf(2), idOf(3)}));
}

TEST_F(SQLiteTableCommitTest, RecordListsKeepTheirOrder) {
    store(record(idOf(7), CommitId::invalid()));
    store(record(idOf(2), idOf(7), 0, CommitId::invalid(), {4, 5}));
    store(record(idOf(5), idOf(7)));
    // A lookup by ids answers in id order, 2, 5, 7, whatever order they are listed or were
    // inserted in, and leaves out the unknown id 1.
    EXPECT_EQ(idsOf(SQLiteTableCommit::commitDatas(connection, {idOf(5), idOf(1), idOf(7), idOf(2)})),
              (std::vector<CommitId>{idOf(2), idOf(5), idOf(7)}));
    EXPECT_EQ(idsOf(SQLiteTableCommit::commitDatas(connection, {idOf(1), idOf(2)})), std::vector<CommitId>{idOf(2)});
    EXPECT_EQ(SQLiteTableCommit::commitDatas(connection, {idOf(2)}).front()->data, (Blob{4, 5}));
    const auto all = SQLiteTableCommit::commitDatas(connection);
    // Without ids the records come in insertion order, so idOf(2) is the second element, and its
    // payload and parent must be its own.
    EXPECT_EQ(idsOf(all), (std::vector<CommitId>{idOf(7), idOf(2), idOf(5)}));
    EXPECT_EQ(all[1]->data, (Blob{4, 5}));
    EXPECT_EQ(all[1]->header->parent_commit_id, idOf(7));
}

TEST_F(SQLiteTableCommitTest, DeleteAllButFirstKeepsRowOne) {
    // On an empty table there is nothing to keep, and the call must simply return.
    SQLiteTableCommit::deleteAllButFirst(connection);
    store(record(idOf(8), CommitId::invalid()));
    SQLiteTableCommit::deleteAllButFirst(connection);
    EXPECT_EQ(SQLiteTableCommit::commitIds(connection), std::set<CommitId>{idOf(8)});
    store(record(idOf(1), idOf(8)));
    store(record(idOf(2), idOf(1)));
    // The id of the surviving commit is returned. It is 8, the largest id here, so the choice
    // follows rows and not ids.
    EXPECT_EQ(SQLiteTableCommit::deleteAllButFirst(connection), idOf(8));
    EXPECT_EQ(SQLiteTableCommit::commitIds(connection), std::set<CommitId>{idOf(8)});
}

TEST_F(SQLiteTableCommitTest, DeleteAllButFirstKeepsTheOldestRowLeftOnceRowOneIsGone) {
    store(record(idOf(8), CommitId::invalid()));
    store(record(idOf(3), CommitId::invalid()));
    store(record(idOf(1), idOf(3)));
    store(record(idOf(2), idOf(1)));
    SQLiteTableCommit::deleteCommit(connection, idOf(8));
    EXPECT_EQ(SQLiteTableCommit::firstCommitId(connection), std::nullopt);
    // Here the oldest remaining row is kept, which is row 2 with idOf(3), even though
    // firstCommitId has just reported none. Code that deletes must not take the kept commit from
    // firstCommitId.
    EXPECT_EQ(SQLiteTableCommit::deleteAllButFirst(connection), idOf(3));
    EXPECT_EQ(SQLiteTableCommit::commitIds(connection), std::set<CommitId>{idOf(3)});
}

TEST(SQLiteTableCommitSchema, HasTablesNeedsAllThree) {
    struct Case {
        std::vector<std::string> tables;
        bool compatible;
    };
    // Additional tables do no harm, but leaving out one of the required names does, and
    // zl_attachment is no substitute for zl_commit.
    const Case cases[] = {
        {{"zl_metadata", "zl_blob", "zl_commit"}, true},
        {{"zl_metadata", "zl_blob", "zl_commit", "other"}, true},
        {{"zl_blob", "zl_commit"}, false},
        {{"zl_metadata", "zl_commit"}, false},
        {{"zl_metadata", "zl_blob", "zl_attachment"}, false},
    };
    for (const Case& c : cases) {
        const auto connection = Testing::memoryConnection();
        for (const std::string& table : c.tables) {
            // A single dummy column is enough, because the check looks at table names and not at
            // their columns.
            connection->exec("CREATE TABLE " + table + " (x)");
        }
        EXPECT_EQ(SQLiteTableCommit::hasTables(connection), c.compatible) << Zorun::join(c.tables, ",");
    }
}

TEST(SQLiteTableCommitDamage, ForeignRowsGiveClearErrors) {
    // A code of -1 means that the code is not compared, only the domain.
    struct Case {
        const char* insert;
        std::string domain;
        std::int64_t code;
    };
    const std::string a(40, 'a');
    // STRICT checks storage types only, so the table accepts text that is no id and NULL in the
    // label or data column. The damage therefore has to be noticed when reading.
    const Case cases[] = {
        {"INSERT INTO zl_commit VALUES ('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', 'not an id', 1.0, '', 0, "
         "'0000000000000000000000000000000000000000', x'')",
         "CommitIdErrors", -1},
        {"INSERT INTO zl_commit VALUES ('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', "
         "'0000000000000000000000000000000000000000', 1.0, NULL, 0, '0000000000000000000000000000000000000000', x'')",
         "SQLiteErrors", 61},
        {"INSERT INTO zl_commit VALUES ('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa', "
         "'0000000000000000000000000000000000000000', 1.0, '', 0, '0000000000000000000000000000000000000000', NULL)",
         "SQLiteErrors", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        const auto connection = Testing::memoryConnection();
        SQLiteTableCommit::createTable(connection);
        connection->exec(c.insert);
        // The single read, the full list and the lookup by ids must all report the same damage in
        // the same way.
        for (const auto& read : std::vector<std::function<void()>>{
                 [&] { SQLiteTableCommit::commitData(connection, CommitId::parse(a)); },
                 [&] { SQLiteTableCommit::commitDatas(connection); },
                 [&] { SQLiteTableCommit::commitDatas(connection, {CommitId::parse(a)}); }}) {
            try {
                read();
                ADD_FAILURE() << "no error";
            } catch (const Error& error) {
                EXPECT_EQ(error.domain(), c.domain);
                if (c.code >= 0) {
                    EXPECT_EQ(error.code(), c.code);
                }
            }
        }
    }
}

TEST(SQLiteTableCommitClosed, EveryGuardedFunctionNamesItself) {
    const auto connection = Testing::memoryConnection();
    SQLiteTableCommit::createTable(connection);
    connection->close();
    const CommitId id = idOf(1);
    // Pairs in a vector, since a name can occur more than once: the child and nephew lookups
    // report themselves as commitIds.
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"createTable", [&] { SQLiteTableCommit::createTable(connection); }},
        {"hasTables", [&] { SQLiteTableCommit::hasTables(connection); }},
        {"commitExists", [&] { SQLiteTableCommit::commitExists(connection, id); }},
        {"createCommitData", [&] { SQLiteTableCommit::createCommitData(connection, record(id, id)); }},
        {"commitIds", [&] { SQLiteTableCommit::commitIds(connection); }},
        {"commitIds", [&] { SQLiteTableCommit::childrenCommitIds(connection, id); }},
        {"commitIds", [&] { SQLiteTableCommit::nephewCommitIds(connection, id); }},
        {"firstCommitId", [&] { SQLiteTableCommit::firstCommitId(connection); }},
        {"lastCommitId", [&] { SQLiteTableCommit::lastCommitId(connection); }},
        {"commitHeader", [&] { SQLiteTableCommit::commitHeader(connection, id); }},
        {"commitData", [&] { SQLiteTableCommit::commitData(connection, id); }},
        {"commitDatas", [&] { SQLiteTableCommit::commitDatas(connection, {id}); }},
        {"commitDatas", [&] { SQLiteTableCommit::commitDatas(connection); }},
        {"headCommitIds", [&] { SQLiteTableCommit::headCommitIds(connection); }},
        {"deleteCommit", [&] { SQLiteTableCommit::deleteCommit(connection, id); }},
        {"deleteAllButFirst", [&] { SQLiteTableCommit::deleteAllButFirst(connection); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // Each call must stop at its closed-database check and put its name in the message, which
        // is what tells a maintainer where the connection was missing.
        expectError(call, CommitTable, "SQLiteErrors", 1, "The database in closed [" + name + "]");
    }
}

}  // namespace
}  // namespace Zorun
