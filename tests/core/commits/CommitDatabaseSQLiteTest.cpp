/*
 * Tests CommitDatabaseSQLite, the driver that keeps commits, blobs and metadata in one SQLite
 * database. The first group works on files, covering creation, opening, refusals and several
 * connections; the fixture tests use a database in memory. The driver stores what it is given:
 * rows come from record with made-up ids, and neither parents nor digests are checked here. It
 * also reports absence by a null pointer, an empty optional or false in many places, and raises
 * errors for refused transactions, unreadable data and a closed database.
 */
#include "CommitTestSupport.h"
#include "database/DatabaseTestSupport.h"
#include "paths/OpcodeTestValues.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/database/Zorun_DatabaseSQLite.h"
#include "core/foundation/Zorun_BlobId.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteHelper.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/values/Zorun_ValueDigestId.h"

#include <set>
#include <vector>

namespace Zorun {
namespace {

using CommitTesting::blobData;
using CommitTesting::Bytes;
using CommitTesting::expectError;
using CommitTesting::idsOf;
using CommitTesting::idOf;
using CommitTesting::record;

// The component expected in the errors that the driver raises itself.
const std::string CommitDriver = "Zorun.CommitDatabaseSQLite";

// The encoded opcode list of one DocumentSet whose document is the blob id.
Blob opcodesUsing(const BlobId& blobId) {
    const ValueOpcodes opcodes{ValueOpcodeDocumentSet::make(Testing::testOpcodeKey(), ValueBlobId::make(blobId))};
    return ValueOpcode::encode(opcodes, StreamBinaryCodec::instance());
}

// Everything is read back through a second handle, opened after the first is gone, so the values
// come from the file and not from memory.
TEST(CommitDatabaseSQLiteFiles, CreateMakesAnEmptyDatabaseThatOpenFindsAgain) {
    const Testing::TemporaryFolder folder;
    const auto path = folder / "commits.db";
    UUId uuid;
    {
        const auto made = CommitDatabaseSQLite::create(path, "");
        uuid = made->uuid();
        EXPECT_EQ(made->path(), path);
    }
    const auto opened = CommitDatabaseSQLite::open(path, true);
    EXPECT_TRUE(opened->commitIds().empty());
    EXPECT_TRUE(opened->blobIds().empty());
    EXPECT_EQ(opened->codecName(), "StreamBinary");
    // The empty text given to create is replaced by this default, while a text that is not empty,
    // as for other.db below, is stored as it stands.
    EXPECT_EQ(opened->documentation(), "not documented.");
    EXPECT_EQ(opened->definitionsHexDigest(), Definitions::make()->hexdigest());
    EXPECT_EQ(opened->definitions()->hexdigest(), Definitions::make()->hexdigest());
    EXPECT_EQ(opened->uuid(), uuid);
    EXPECT_EQ(SQLiteHelper::version(SQLiteHelper::openSQLite(path, true)), "1.2");
    EXPECT_EQ(SQliteTableMetadata::ids(SQLiteHelper::openSQLite(path, true)),
              (std::set<std::string>{"CodecName", "Definitions", "DefinitionsHexDigest", "Documentation", "UUID",
                                     "Version"}));
    // Ordering by rowid lists the tables as they were entered in the schema, so the expectation
    // fixes their order as well as their names.
    EXPECT_EQ(Testing::queryTexts(SQLiteHelper::openSQLite(path, true),
                                  "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
              (std::vector<std::string>{"zl_metadata", "zl_blob", "zl_commit"}));
    EXPECT_EQ(CommitDatabaseSQLite::create(folder / "other.db", "my notes")->documentation(), "my notes");
    EXPECT_TRUE(CommitDatabaseSQLite::isCompatible(path));
}

TEST(CommitDatabaseSQLiteFiles, FactoriesRefuseWhatIsNotACommitDatabase) {
    const Testing::TemporaryFolder folder;
    const auto existing = folder.write("existing", "text");
    std::filesystem::create_directories(folder / "directory");
    // A directory blocks creation just as a file does, and with the same message.
    for (const auto& path : {existing, std::filesystem::path(folder / "directory")}) {
        expectError([&] { CommitDatabaseSQLite::create(path, ""); }, CommitDriver, "DatabaseErrors", 0,
                    "file " + path.string() + " exists [create].");
    }
    const auto missing = folder / "missing.db";
    expectError([&] { CommitDatabaseSQLite::open(missing, false); }, CommitDriver, "DatabaseErrors", 1,
                "no such file " + missing.string() + " [open].");
    // The compatibility check answers false for a missing file and for one that is no database,
    // where open raises an error.
    EXPECT_FALSE(CommitDatabaseSQLite::isCompatible(missing));
    EXPECT_FALSE(CommitDatabaseSQLite::isCompatible(existing));

    const auto documents = folder / "documents.db";
    // A valid SQLite database made by the document driver, so what is refused is its schema and
    // not the file format.
    DatabaseSQLite::create(documents, "");
    expectError([&] { CommitDatabaseSQLite::open(documents, true); }, CommitDriver, "SQLiteCommitErrors", 0,
                "The SQL schema of " + documents.string() + " is not compatible with commit [open].");
    EXPECT_FALSE(CommitDatabaseSQLite::isCompatible(documents));

    const auto older = folder / "older.db";
    CommitDatabaseSQLite::create(older, "");
    // The schema stays that of a commit database and only the stored version differs. This gets
    // past the schema check and reaches the version check, which has its own domain and code.
    SQliteTableMetadata::set(SQLiteHelper::openSQLite(older, false), "Version", blobFromString("1.1"));
    expectError([&] { CommitDatabaseSQLite::open(older, false); }, CommitDriver, "DatabaseErrors", 20,
                "expected database version 1.2, got 1.1 [open].");
}

TEST(CommitDatabaseSQLiteFiles, AReadOnlyDatabaseRefusesWrites) {
    const Testing::TemporaryFolder folder;
    const auto path = folder / "commits.db";
    CommitDatabaseSQLite::create(path, "");
    const auto readOnly = CommitDatabaseSQLite::open(path, true);
    // Domain and code are compared and the message is left open, hence the try block instead of
    // expectError.
    try {
        readOnly->createCommitData(record(idOf(1), CommitId::invalid()));
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "SQLiteErrors");
        EXPECT_EQ(error.code(), 30);
    }
    EXPECT_TRUE(readOnly->commitIds().empty());
    // The refused write must not leave a transaction open on the connection, or later calls that
    // start their own would fail.
    EXPECT_FALSE(readOnly->inTransaction());
}

TEST(CommitDatabaseSQLiteFiles, DataVersionChangesWithEveryConnectionsWrites) {
    const Testing::TemporaryFolder folder;
    const auto path = folder / "commits.db";
    const auto first = CommitDatabaseSQLite::create(path, "");
    const auto second = CommitDatabaseSQLite::open(path, false);
    const std::int64_t before = first->dataVersion();
    // A read must not move the version; a cache keyed on it would otherwise be dropped at each
    // lookup.
    first->commitIds();
    EXPECT_EQ(first->dataVersion(), before);
    // The connection's own writes move it as well as another connection's commits.
    first->createCommitData(record(idOf(1), CommitId::invalid()));
    const std::int64_t afterOwn = first->dataVersion();
    EXPECT_NE(afterOwn, before);
    // Each connection has its own starting value, and versions are compared only within one
    // connection, never between the two.
    const std::int64_t secondBefore = second->dataVersion();
    // One write by the second connection has to show in both: as another connection's commit in
    // first, and as its own write in second.
    second->createCommitData(record(idOf(2), idOf(1)));
    EXPECT_NE(first->dataVersion(), afterOwn);
    EXPECT_NE(second->dataVersion(), secondBefore);
    EXPECT_EQ(first->commitIds(), (std::set<CommitId>{idOf(1), idOf(2)}));
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty database
// of its own.
class CommitDatabaseSQLiteTest : public ::testing::Test {
protected:
    std::shared_ptr<CommitDatabaseSQLite> database = CommitDatabaseSQLite::createInMemory();
};

TEST_F(CommitDatabaseSQLiteTest, InMemoryDatabasesAreTheirOwn) {
    EXPECT_EQ(database->path(), "InMemory");
    EXPECT_EQ(database->documentation(), "In Memory");
    database->createCommitData(record(idOf(1), CommitId::invalid()));
    const auto other = CommitDatabaseSQLite::createInMemory();
    EXPECT_TRUE(other->commitIds().empty());
    EXPECT_NE(other->uuid(), database->uuid());
}

TEST_F(CommitDatabaseSQLiteTest, TransactionsCommitAndRollBack) {
    for (const std::int32_t mode : {0, 1, 2}) {
        database->beginTransaction(mode);
        EXPECT_TRUE(database->inTransaction()) << mode;
        database->createCommitData(record(idOf(static_cast<std::uint8_t>(mode + 1)), CommitId::invalid()));
        // Modes 0 and 2 commit and mode 1 rolls back. The id is mode + 1, so 1 and 3 remain and 2
        // is gone.
        mode == 1 ? database->rollback() : database->commit();
        EXPECT_FALSE(database->inTransaction());
    }
    EXPECT_EQ(database->commitIds(), (std::set<CommitId>{idOf(1), idOf(3)}));
    // A mode outside 0 to 2 opens no transaction and raises no error, so a caller can't take the
    // return of this call as proof that one is open.
    database->beginTransaction(3);
    EXPECT_FALSE(database->inTransaction());
}

// Builds a small graph: c and b are children of a, and m has b as parent and c as target. The rows
// are inserted as a, c, b, m, which differs from the id order and so tells the two orders apart in
// the results.
TEST_F(CommitDatabaseSQLiteTest, CommitOperationsReachTheTable) {
    const CommitId a = idOf(1), b = idOf(2), c = idOf(3), m = idOf(4);
    EXPECT_EQ(database->firstCommitId(), std::nullopt);
    EXPECT_EQ(database->lastCommitId(), std::nullopt);
    EXPECT_TRUE(database->createCommitData(record(a, CommitId::invalid(), 0, CommitId::invalid(), {7}, "a", 1.0)));
    // A second row under a known id is refused by returning false, and the first one stays: label
    // "a" and data {7} are read back below.
    EXPECT_FALSE(database->createCommitData(record(a, CommitId::invalid(), 0, CommitId::invalid(), {}, "again", 9.0)));
    database->createCommitData(record(c, a, 0, CommitId::invalid(), {}, "c", 2.0));
    database->createCommitData(record(b, a, 0, CommitId::invalid(), {}, "b", 2.0));
    database->createCommitData(record(m, b, 3, c, {}, "m", 1.5));
    EXPECT_EQ(database->commitIds(), (std::set<CommitId>{a, b, c, m}));
    // c has no child, but m names it as target, so it does not count as a head.
    EXPECT_EQ(database->headCommitIds(), std::set<CommitId>{m});
    EXPECT_EQ(database->childrenCommitIds(a), (std::set<CommitId>{b, c}));
    // Nephews are found through the target, children through the parent: m is a nephew of c and a
    // child of b.
    EXPECT_EQ(database->nephewCommitIds(c), std::set<CommitId>{m});
    EXPECT_EQ(database->firstCommitId(), a);
    // The number passed last to record decides before insertion does: m was inserted last but has
    // 1.5. c and b tie at 2.0, and b is taken, which has the smaller id and was inserted later.
    EXPECT_EQ(database->lastCommitId(), b);
    EXPECT_TRUE(database->commitExists(m));
    EXPECT_EQ(database->commitHeader(a)->label, "a");
    // An unknown id gives a null pointer here, where the facade raises an error.
    EXPECT_EQ(database->commitHeader(idOf(9)), nullptr);
    EXPECT_EQ(database->commitData(a)->data, Blob{7});
    EXPECT_EQ(database->commitData(idOf(9)), nullptr);
    // The unknown id is skipped without an error, so the result may be shorter than the request.
    EXPECT_EQ(idsOf(database->commitDatas({m, idOf(9), b})), (std::vector<CommitId>{b, m}));
    // Rows come in insertion order, so c stands before b although its id is greater.
    EXPECT_EQ(idsOf(database->commitDatas()), (std::vector<CommitId>{a, c, b, m}));

    const auto sync = database->syncData({m, idOf(9), a});
    EXPECT_EQ(sync->codec_name(), "StreamBinary");
    EXPECT_EQ(sync->definitions_hexdigest(), database->definitionsHexDigest());
    // The synchronisation data leaves out the unknown id too, and a request with no known id still
    // gives an object, with an empty list.
    EXPECT_EQ(idsOf(sync->commit_datas()), (std::vector<CommitId>{a, m}));
    EXPECT_TRUE(database->syncData({idOf(9)})->commit_datas().empty());
    EXPECT_TRUE(database->syncData({})->commit_datas().empty());

    // The driver deletes b although m names it as parent; refusing to delete anything but a head
    // is left to the facade. Deleting an unknown id does nothing.
    database->deleteCommit(b);
    database->deleteCommit(idOf(9));
    EXPECT_EQ(database->commitIds(), (std::set<CommitId>{a, c, m}));
    EXPECT_EQ(database->headCommitIds(), std::set<CommitId>{m});
}

TEST_F(CommitDatabaseSQLiteTest, BlobOperationsReachTheBlobTable) {
    const Blob bytes{1, 2, 3, 4};
    const BlobId id = BlobId::fromContent(Bytes, bytes);
    EXPECT_TRUE(database->createBlob(id, Bytes, bytes));
    EXPECT_FALSE(database->createBlob(id, Bytes, bytes));
    EXPECT_EQ(database->blobIds(), std::set<BlobId>{id});
    EXPECT_EQ(database->blob(id), bytes);
    // An absent blob is an empty optional, which keeps it apart from a stored blob of no bytes.
    EXPECT_EQ(database->blob(BlobId::invalid()), std::nullopt);
    const auto info = database->blobInfo(id);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->blobId(), id);
    Blob whole(4);
    // Reads by the row id taken from the blob's info, while readBlob below goes by blob id and
    // takes an offset.
    database->blobRead(info->rowId(), whole.data(), whole.size());
    EXPECT_EQ(whole, bytes);
    Blob part(2);
    // Two bytes from offset 1 of {1, 2, 3, 4} are {2, 3}.
    database->readBlob(id, part.data(), part.size(), 1);
    EXPECT_EQ(part, (Blob{2, 3}));
    EXPECT_EQ(database->blobInfos({id, BlobId::fromContent(Bytes, {9})}).size(), 1U);
    EXPECT_EQ(database->blobStatistics()->count(), 1U);

    // A zero-filled blob is not stored until it is frozen.
    const Blob later{5, 6};
    const BlobId laterId = BlobId::fromContent(Bytes, later);
    EXPECT_TRUE(database->createZeroBlob(laterId, Bytes, later.size()));
    // The id is taken as soon as the zero-filled row exists, even though its content has not been
    // written.
    EXPECT_FALSE(database->createZeroBlob(laterId, Bytes, later.size()));
    // A blob counts as unknown until it is frozen, so a caller asking what it still has to send is
    // told to send this one.
    EXPECT_EQ(database->unknownBlobIds({id, laterId}), std::set<BlobId>{laterId});
    database->writeBlob(laterId, later.data(), later.size(), 0);
    // Freezing comes last, after the content is written; from then on the blob is reported as
    // known.
    EXPECT_TRUE(database->freezeBlob(laterId));
    EXPECT_TRUE(database->unknownBlobIds({id, laterId}).empty());
    EXPECT_TRUE(database->unknownBlobIds({}).empty());

    const Blob streamed{7, 8, 9};
    const BlobId streamedId = BlobId::fromContent(Bytes, streamed);
    const UUId stream = database->blobStreamCreate(Bytes, streamed.size());
    database->blobStreamWrite(stream, streamed.data(), streamed.size(), 0);
    // The id is handed over at the close, not at the creation, so content can be streamed before
    // its digest is known.
    database->blobStreamClose(stream, streamedId);
    const UUId dropped = database->blobStreamCreate(Bytes, 5);
    // A deleted stream leaves no blob behind, so the id set below has three entries for four
    // uploads begun.
    database->blobStreamDelete(dropped);
    EXPECT_EQ(database->blobIds(), (std::set<BlobId>{id, laterId, streamedId}));

    // Three ids are asked for and two are stored; the missing one is left out, and the result is
    // in ascending id order.
    const auto datas = database->blobDatas({streamedId, id, BlobId::fromContent(Bytes, {9})});
    ASSERT_EQ(datas.size(), 2U);
    EXPECT_LT(datas[0]->blobId(), datas[1]->blobId());
}

TEST_F(CommitDatabaseSQLiteTest, CreateBlobsStoresEachNewBlobOnce) {
    const auto x = blobData({1}), y = blobData({2});
    // x is listed twice and stored once. The result holds the ids that were new, so the same blobs
    // sent again give an empty set.
    EXPECT_EQ(database->createBlobs({x, y, x}), (std::set<BlobId>{x->blobId(), y->blobId()}));
    EXPECT_TRUE(database->createBlobs({y, x}).empty());
    EXPECT_TRUE(database->createBlobs({}).empty());
    // createBlobs works in a transaction of its own, which must be closed on return.
    EXPECT_FALSE(database->inTransaction());
}

// createBlobs and extendDefinitions each need a transaction of their own. Called inside one they
// refuse, and the refusal must not end the caller's transaction by a rollback, which would lose
// the commit written before it.
TEST_F(CommitDatabaseSQLiteTest, OwnTransactionsRefuseToNestAndLeaveTheCallersOpen) {
    database->beginTransaction(0);
    database->createCommitData(record(idOf(1), CommitId::invalid()));
    const auto x = blobData({1});
    expectError([&] { database->createBlobs({x}); }, CommitDriver, "SQLiteErrors", 20,
                "Start a transaction while a transaction is already in progress [createBlobs].");
    expectError([&] { database->extendDefinitions(Definitions::make()); }, CommitDriver, "SQLiteErrors", 20,
                "Start a transaction while a transaction is already in progress [extendDefinitions].");
    // The caller's transaction and its work are untouched.
    EXPECT_TRUE(database->inTransaction());
    database->commit();
    EXPECT_EQ(database->commitIds(), std::set<CommitId>{idOf(1)});
    // The refusal came before any blob was stored, otherwise the commit above would have kept it.
    EXPECT_TRUE(database->blobIds().empty());
}

TEST_F(CommitDatabaseSQLiteTest, ExtendDefinitionsRewritesTheStoredDefinitions) {
    const std::string empty = database->definitionsHexDigest();
    // Extending by empty definitions is allowed, adds nothing and leaves the stored digest as it
    // was.
    const DefinitionsExtendInfo none = database->extendDefinitions(Definitions::make());
    EXPECT_EQ(none.count(), 0U);
    EXPECT_EQ(database->definitionsHexDigest(), empty);

    const Testing::PathTestTypes types;
    const DefinitionsExtendInfo added = database->extendDefinitions(types.definitions);
    EXPECT_EQ(added.structures.size(), 2U);
    EXPECT_EQ(added.enumerations.size(), 1U);
    // The database held no definitions before, so after the extension its digest is that of the
    // added ones. The stored digest and the digest of the definitions read back must agree, as
    // they are separate metadata entries.
    EXPECT_EQ(database->definitionsHexDigest(), types.definitions->hexdigest());
    EXPECT_EQ(database->definitions()->hexdigest(), types.definitions->hexdigest());
    EXPECT_FALSE(database->inTransaction());
    // Definitions already present are not added again, so the call can be repeated and reports a
    // count of 0.
    EXPECT_EQ(database->extendDefinitions(types.definitions).count(), 0U);
}

// Commits 1, 2 and 3 form a chain, and only the data of commit 1 names a blob, x. The reset
// removes 2 and 3 and then the stored blobs that the remaining commit does not use, here y.
TEST_F(CommitDatabaseSQLiteTest, ResetKeepsTheFirstCommitAndItsBlobs) {
    // On a database with no commits the reset has nothing to keep and must simply return.
    database->resetCommits();
    const auto x = blobData({1}), y = blobData({2});
    database->createBlobs({x, y});
    const BlobId pending = BlobId::fromContent(Bytes, {3});
    database->createZeroBlob(pending, Bytes, 1);
    database->createCommitData(record(idOf(1), CommitId::invalid(), 0, CommitId::invalid(), opcodesUsing(x->blobId())));
    database->createCommitData(record(idOf(2), idOf(1)));
    database->createCommitData(record(idOf(3), idOf(2)));
    // The blob ids are found by decoding the commit's data, which is how the reset knows what to
    // keep.
    EXPECT_EQ(database->collectCommitBlobIds(*database->commitData(idOf(1))), std::set<BlobId>{x->blobId()});
    database->resetCommits();
    EXPECT_EQ(database->commitIds(), std::set<CommitId>{idOf(1)});
    EXPECT_EQ(database->blobIds(), std::set<BlobId>{x->blobId()});
    // A blob still being written is not deleted.
    EXPECT_TRUE(database->freezeBlob(pending));
}

TEST_F(CommitDatabaseSQLiteTest, ResetKeepsTheOldestCommitLeftOnceRowOneIsGone) {
    const auto x = blobData({1}), y = blobData({2});
    database->createBlobs({x, y});
    database->createCommitData(record(idOf(1), CommitId::invalid()));
    // It has no parent, so it stands on its own once commit 1 is deleted, and it is the one that
    // uses y.
    database->createCommitData(record(idOf(2), CommitId::invalid(), 0, CommitId::invalid(), opcodesUsing(y->blobId())));
    database->createCommitData(record(idOf(3), idOf(2)));
    database->deleteCommit(idOf(1));
    // The commit to keep is the oldest row still there and not a fixed row number. Looking for row
    // 1 would find nothing, although commit 2 has to stay with its blob.
    database->resetCommits();
    EXPECT_EQ(database->commitIds(), std::set<CommitId>{idOf(2)});
    EXPECT_EQ(database->blobIds(), std::set<BlobId>{y->blobId()});
}

TEST_F(CommitDatabaseSQLiteTest, ResetKeepsEveryBlobWhenTheFirstCommitUsesNone) {
    const auto x = blobData({1}), y = blobData({2});
    database->createBlobs({x, y});
    // Eight zero bytes are the encoding of an empty program, a 64-bit count of 0, so this data
    // decodes well and names no blob.
    database->createCommitData(record(idOf(1), CommitId::invalid(), 0, CommitId::invalid(), Blob(8, 0)));
    database->createCommitData(record(idOf(2), idOf(1)));
    database->resetCommits();
    EXPECT_EQ(database->commitIds(), std::set<CommitId>{idOf(1)});
    // When the commit that is kept uses no blob, the blob table is left alone altogether; y is
    // deleted in the test with a used blob, but here both stay.
    EXPECT_EQ(database->blobIds(), (std::set<BlobId>{x->blobId(), y->blobId()}));
}

TEST_F(CommitDatabaseSQLiteTest, ResetWithUndecodableFirstDataKeepsTheBlobs) {
    const auto x = blobData({1});
    database->createBlobs({x});
    // Two bytes are too few for the 64-bit count at the start of the data, so decoding fails.
    database->createCommitData(record(idOf(1), CommitId::invalid(), 0, CommitId::invalid(), Blob{0xff, 0xff}));
    database->createCommitData(record(idOf(2), idOf(1)));
    try {
        database->resetCommits();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), "StreamErrors");
    }
    // Commit 2 is gone although the call raised an error: the removal of commits stands when the
    // decoding after it fails. The blobs stay, since it can't be told which of them are in use.
    EXPECT_EQ(database->commitIds(), std::set<CommitId>{idOf(1)});
    EXPECT_EQ(database->blobIds(), std::set<BlobId>{x->blobId()});
}

// Closing twice is allowed, and isClosed, path and inTransaction still answer. The calls in the
// list must each raise the same error, so that no method reaches the closed connection.
TEST_F(CommitDatabaseSQLiteTest, AClosedDatabaseRefusesAllButPathAndClose) {
    database->close();
    EXPECT_TRUE(database->isClosed());
    database->close();
    EXPECT_EQ(database->path(), "InMemory");
    // Several entries pass empty sets on purpose: on an open database these calls return an empty
    // result, but the closed check has to come before that.
    const std::vector<std::function<void()>> calls = {
        [&] { database->beginTransaction(0); },
        [&] { database->commit(); },
        [&] { database->rollback(); },
        [&] { database->dataVersion(); },
        [&] { database->codecName(); },
        [&] { database->uuid(); },
        [&] { database->documentation(); },
        [&] { database->definitions(); },
        [&] { database->extendDefinitions(Definitions::make()); },
        [&] { database->definitionsHexDigest(); },
        [&] { database->blobStatistics(); },
        [&] { database->blobIds(); },
        [&] { database->blob(BlobId::invalid()); },
        [&] { database->unknownBlobIds({}); },
        [&] { database->blobDatas({}); },
        [&] { database->createBlobs({}); },
        [&] { database->commitIds(); },
        [&] { database->headCommitIds(); },
        [&] { database->firstCommitId(); },
        [&] { database->commitExists(idOf(1)); },
        [&] { database->commitData(idOf(1)); },
        [&] { database->createCommitData(record(idOf(1), CommitId::invalid())); },
        [&] { database->deleteCommit(idOf(1)); },
        [&] { database->resetCommits(); },
        [&] { database->syncData({}); },
    };
    // Each call has a try block of its own, so one that fails to throw is reported by its index
    // and the rest still run.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        try {
            calls[i]();
            ADD_FAILURE() << "call " << i << " did not throw";
        } catch (const Error& error) {
            EXPECT_EQ(error.domain(), "SQLiteErrors") << i;
            EXPECT_EQ(error.code(), 1) << i;
        }
    }
    EXPECT_FALSE(database->inTransaction());
}

}  // namespace
}  // namespace Zorun
