#include "CommitDocumentFixture.h"
#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_SQLiteTableCommit.h"
#include "core/foundation/Zorun_CommitType.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteHelper.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"

// The driver answers the definitions hexdigest, the heads and the existence of recent commits
// from what it read or wrote before, as long as the connection's change marker stays
// put: every change below, of this connection or of another one on the file, and
// every rollback, must show in the next answer.
namespace Zorun {
namespace {

using CommitTesting::CommitDocuments;
using CommitTesting::idOf;
using CommitTesting::record;

struct ReadCacheFile {
    Testing::TemporaryFolder folder;
    std::shared_ptr<CommitDatabaseSQLite> mine = CommitDatabaseSQLite::create(folder / "cache.db", "");
    std::shared_ptr<CommitDatabaseSQLite> other = CommitDatabaseSQLite::open(folder / "cache.db", false);
};

TEST(SQLiteCommitReadCache, ExistenceFollowsOtherConnectionsDeletionsAndRollbacks) {
    ReadCacheFile file;
    auto& mine = *file.mine;
    mine.createCommitData(record(idOf(1), CommitId::invalid()));
    EXPECT_TRUE(mine.commitExists(idOf(1)));
    file.other->deleteCommit(idOf(1));
    EXPECT_FALSE(mine.commitExists(idOf(1)));
    // The data of an empty program, which a reset decodes.
    file.other->createCommitData(record(idOf(1), CommitId::invalid(), 0, CommitId::invalid(), Blob(8, 0)));
    EXPECT_TRUE(mine.commitExists(idOf(1)));

    // Rows written inside a transaction are known until it is rolled back.
    mine.beginTransaction(0);
    mine.createCommitData(record(idOf(2), idOf(1)));
    mine.createCommitData(record(idOf(3), idOf(2)));
    EXPECT_TRUE(mine.commitExists(idOf(2)));
    EXPECT_TRUE(mine.commitExists(idOf(3)));
    mine.rollback();
    EXPECT_FALSE(mine.commitExists(idOf(2)));
    EXPECT_FALSE(mine.commitExists(idOf(3)));

    // So is a savepoint of the caller's, in whatever case and behind whatever comment.
    for (const std::string undo : {"ROLLBACK TO caller", "  /* undo */ -- the row\n rollback transaction to caller"}) {
        mine.beginTransaction(0);
        mine.sqlite()->exec("SAVEPOINT caller");
        mine.createCommitData(record(idOf(4), idOf(1)));
        EXPECT_TRUE(mine.commitExists(idOf(4)));
        mine.sqlite()->exec(undo);
        EXPECT_FALSE(mine.commitExists(idOf(4))) << undo;
        mine.commit();
    }

    // A trigger that takes the new row away again.
    mine.sqlite()->exec("CREATE TRIGGER vanish AFTER INSERT ON zl_commit BEGIN "
                        "DELETE FROM zl_commit WHERE commit_id = NEW.commit_id; END");
    mine.beginTransaction(0);
    EXPECT_TRUE(mine.createCommitData(record(idOf(7), idOf(1))));
    EXPECT_FALSE(mine.commitExists(idOf(7)));
    mine.commit();
    mine.sqlite()->exec("DROP TRIGGER vanish");

    // This connection's own deletions, inside a transaction and outside.
    mine.beginTransaction(2);
    mine.createCommitData(record(idOf(5), idOf(1)));
    mine.createCommitData(record(idOf(6), idOf(5)));
    EXPECT_TRUE(mine.commitExists(idOf(6)));
    mine.deleteCommit(idOf(6));
    EXPECT_FALSE(mine.commitExists(idOf(6)));
    mine.commit();
    EXPECT_TRUE(mine.commitExists(idOf(5)));
    mine.resetCommits();
    EXPECT_FALSE(mine.commitExists(idOf(5)));
    EXPECT_TRUE(mine.commitExists(idOf(1)));
}

TEST(SQLiteCommitReadCache, HeadsFollowEveryChangeOfTheCommits) {
    ReadCacheFile file;
    auto& mine = *file.mine;
    // Each change, then the heads the driver answers against those the table reads.
    const auto expectHeads = [&](const char* after) {
        EXPECT_EQ(mine.headCommitIds(), SQLiteTableCommit::headCommitIds(mine.sqlite())) << after;
    };
    const auto merge = static_cast<std::uint32_t>(CommitType::Merge);
    expectHeads("nothing");
    mine.createCommitData(record(idOf(1), CommitId::invalid()));
    expectHeads("a root written outside a transaction");
    mine.createCommitData(record(idOf(2), idOf(1)));
    mine.createCommitData(record(idOf(3), idOf(1)));
    EXPECT_EQ(mine.headCommitIds(), (std::set<CommitId>{idOf(2), idOf(3)}));
    file.other->createCommitData(record(idOf(4), idOf(2), merge, idOf(3)));
    expectHeads("another connection's merge");
    EXPECT_EQ(mine.headCommitIds(), std::set<CommitId>{idOf(4)});

    mine.beginTransaction(0);
    mine.createCommitData(record(idOf(5), idOf(4)));
    expectHeads("a row inside a transaction");
    mine.createCommitData(record(idOf(6), idOf(4)));
    expectHeads("a second row inside it");
    mine.rollback();
    expectHeads("a rollback");

    mine.beginTransaction(0);
    mine.sqlite()->exec("SAVEPOINT caller");
    mine.createCommitData(record(idOf(5), idOf(4)));
    expectHeads("a row after a savepoint");
    mine.sqlite()->exec("ROLLBACK TO caller");
    expectHeads("the savepoint rolled back");
    mine.commit();

    file.other->deleteCommit(idOf(4));
    expectHeads("another connection's deletion");
    // The third row (commit 3) put on the second (commit 2).
    mine.sqlite()->exec("UPDATE zl_commit SET parent_id = (SELECT commit_id FROM zl_commit WHERE rowid = 2) "
                        "WHERE rowid = 3");
    EXPECT_EQ(mine.headCommitIds(), std::set<CommitId>{idOf(3)});
    expectHeads("this connection's own SQL");
    mine.close();
    EXPECT_THROW(mine.headCommitIds(), Error);
}

TEST(SQLiteCommitReadCache, DefinitionsHexDigestFollowsEveryChangeOfTheMetadata) {
    ReadCacheFile file;
    auto& mine = *file.mine;
    const std::string empty = mine.definitionsHexDigest();
    const CommitDocuments documents;
    file.other->extendDefinitions(documents.definitions);
    const std::string extended = documents.definitions->hexdigest();
    ASSERT_NE(extended, empty);
    EXPECT_EQ(mine.definitionsHexDigest(), extended);

    // Written on this connection inside a transaction and undone by a rollback.
    const auto codec = StreamBinaryCodec::instance();
    mine.beginTransaction(0);
    mine.createCommitData(record(idOf(1), CommitId::invalid()));
    SQLiteHelper::setDefinitions(mine.sqlite(), codec, Definitions::make());
    EXPECT_EQ(mine.definitionsHexDigest(), empty);
    mine.rollback();
    EXPECT_EQ(mine.definitionsHexDigest(), extended);

    mine.beginTransaction(0);
    EXPECT_EQ(mine.definitionsHexDigest(), extended);
    mine.sqlite()->exec("SAVEPOINT caller");
    SQLiteHelper::setDefinitions(mine.sqlite(), codec, Definitions::make());
    EXPECT_EQ(mine.definitionsHexDigest(), empty);
    mine.sqlite()->exec("ROLLBACK TO caller");
    EXPECT_EQ(mine.definitionsHexDigest(), extended);
    mine.commit();

    // A commit row written inside a transaction keeps the digest known; the closed
    // connection answers as the helper does.
    mine.beginTransaction(0);
    mine.createCommitData(record(idOf(2), CommitId::invalid()));
    EXPECT_EQ(mine.definitionsHexDigest(), extended);
    mine.commit();
    mine.close();
    EXPECT_THROW(mine.definitionsHexDigest(), Error);
    EXPECT_THROW(mine.commitExists(idOf(2)), Error);
}

TEST(SQLiteCommitReadCache, RowsInATransactionMeetTriggersMadeAfterTheFirstRowAndSurviveAReopen) {
    ReadCacheFile file;
    auto& mine = *file.mine;
    // A trigger that shrinks the cell makes the data write fail; only the insert's own
    // savepoint then takes the row away again.
    const std::string shrink = "TRIGGER shrink AFTER INSERT ON main.zl_commit BEGIN "
                               "UPDATE zl_commit SET data = x'00' WHERE rowid = new.rowid; END";
    struct Case {
        const char* name;
        std::shared_ptr<SQLite> maker;
        std::string create;
    };
    const Case cases[] = {
        {"this connection's", mine.sqlite(), "CREATE " + shrink},
        {"this connection's temp", mine.sqlite(), "CREATE TEMP " + shrink},
        {"another connection's", file.other->sqlite(), "CREATE " + shrink},
    };
    std::uint8_t next = 1;
    for (const Case& trigger : cases) {
        const CommitId before = idOf(next++);
        const CommitId failing = idOf(next++);
        const bool sameConnection = trigger.maker == mine.sqlite();
        mine.beginTransaction(0);
        EXPECT_TRUE(mine.createCommitData(record(before, CommitId::invalid(), 0, CommitId::invalid(), {7, 7, 7})));
        if (!sameConnection) {
            mine.commit();
        }
        trigger.maker->exec(trigger.create);
        if (!sameConnection) {
            mine.beginTransaction(0);
        }
        EXPECT_THROW(mine.createCommitData(record(failing, CommitId::invalid(), 0, CommitId::invalid(), {1, 2, 3})),
                     Error)
            << trigger.name;
        EXPECT_TRUE(mine.inTransaction()) << trigger.name;
        mine.commit();
        trigger.maker->exec("DROP TRIGGER shrink");
        EXPECT_FALSE(mine.commitExists(failing)) << trigger.name;
        EXPECT_EQ(mine.commitData(before)->data, (Blob{7, 7, 7})) << trigger.name;
    }

    // The statements of a closed connection are gone; a reopened one prepares its own.
    mine.sqlite()->close();
    mine.sqlite()->open(false);
    mine.beginTransaction(0);
    EXPECT_TRUE(mine.createCommitData(record(idOf(next), CommitId::invalid(), 0, CommitId::invalid(), {1, 2, 3})));
    mine.commit();
    EXPECT_EQ(mine.commitData(idOf(next))->data, (Blob{1, 2, 3}));
}

}  // namespace
}  // namespace Zorun
