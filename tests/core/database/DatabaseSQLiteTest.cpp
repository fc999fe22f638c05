// The SQLite document database driver and the database facade.

#include "DatabaseTestSupport.h"
#include "DocumentTypesSupport.h"
#include "core/blobs/Zorun_BlobStream.h"
#include "core/database/Zorun_Database.h"
#include "core/database/Zorun_DatabaseSQLite.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueDigestId.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueString.h"
#include "registry/RegistryTestSupport.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorun {
namespace {

using Testing::Blog;
using Testing::DocumentTypes;
using Testing::SomeInstance;
using Testing::queryTexts;

// The component carried by errors the driver raises itself. Errors from the layers below keep
// their own component names, so the tests can tell which layer refused a call.
const std::string Driver = "Zorun.DatabaseSQLite";
// SHA-1 of nothing: the digest of a registry without user types.
const std::string EmptyRegistryDigest = "da39a3ee5e6b4b0d3255bfef95601890afd80709";

// The twelve bytes 0 to 11.
Blob twelveBytes() {
    // Each byte equals its offset, so a partial read shows where it began: four bytes from offset
    // 8 must be 8, 9, 10, 11.
    Blob bytes(12);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

// Expects a Zorun::Error of the component, domain and code whose message ends with the text.
void expectErrorEnding(const std::function<void()>& call, const std::string& component, const std::string& domain,
                       std::int64_t code, const std::string& ending) {
    // Meant for messages whose beginning depends on type details; the ending holds the operation
    // name. Only Error is caught, so another exception type escapes and fails the calling test.
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), component);
        EXPECT_EQ(error.domain(), domain);
        EXPECT_EQ(error.code(), code);
        EXPECT_TRUE(error.message().ends_with(ending)) << error.message();
    }
}

// Gives each test a private in-memory database whose registry already knows the attachments of
// DocumentTypes, except the stranger one, which the checks below expect to be refused.
class DatabaseSQLiteTest : public ::testing::Test {
protected:
    // Needed before documents can be used: the driver checks an attachment against its stored
    // definitions. It must run outside a transaction, because extendDefinitions opens its own.
    void SetUp() override { database->extendDefinitions(types.definitions); }

    // Reads the table directly and sorted, so leftover or duplicate rows show up without relying
    // on the driver's own blob functions.
    std::vector<std::string> blobRows() const {
        return queryTexts(database->sqlite(), "SELECT identifier FROM zl_blob ORDER BY identifier");
    }

    DocumentTypes types;
    std::shared_ptr<DatabaseSQLite> database = DatabaseSQLite::createInMemory();
};

TEST(DatabaseSQLiteFiles, CreateMakesADatabaseThatOpenFindsAgain) {
    Testing::TemporaryFolder folder;
    const auto path = folder / "shop.db";
    auto created = DatabaseSQLite::create(path, "Shop records.");
    EXPECT_EQ(created->codecName(), "StreamBinary");
    EXPECT_EQ(created->documentation(), "Shop records.");
    EXPECT_EQ(created->path(), path);
    EXPECT_EQ(created->definitionsHexDigest(), EmptyRegistryDigest);
    // Creation writes its tables and metadata in a transaction, which must be finished by the time
    // the caller gets the driver.
    EXPECT_FALSE(created->inTransaction());
    // The presence of zl_attachment is what marks a document database; a commit database has
    // zl_commit in its place.
    EXPECT_EQ(created->sqlite()->tables(), (std::set<std::string>{"zl_attachment", "zl_blob", "zl_metadata"}));
    // The id is kept from before closing, to prove that it is stored in the file and not generated
    // anew on opening.
    const UUId uuid = created->uuid();
    created->close();
    EXPECT_TRUE(SQLite::isSQLiteFile(path));
    EXPECT_TRUE(DatabaseSQLite::isCompatible(path));

    auto opened = DatabaseSQLite::open(path, false);
    EXPECT_EQ(opened->uuid(), uuid);
    EXPECT_EQ(opened->documentation(), "Shop records.");
    EXPECT_FALSE(opened->inTransaction());

    // Empty documentation is replaced by a fixed text, so readers of the file do not get an empty
    // string.
    EXPECT_EQ(DatabaseSQLite::create(folder / "plain.db", "")->documentation(), "not documented.");
    // An existing path is refused, not overwritten, and a folder counts as existing too.
    EXPECT_ZORUN_ERROR(DatabaseSQLite::create(path, ""), Driver, "DatabaseErrors", 0,
                       "file " + path.string() + " exists [create].");
    EXPECT_ZORUN_ERROR(DatabaseSQLite::create(folder.path(), ""), Driver, "DatabaseErrors", 0,
                       "file " + folder.path().string() + " exists [create].");
    // The database that was open during the refused creation still answers with its old id.
    EXPECT_EQ(opened->uuid(), uuid);
}

TEST(DatabaseSQLiteFiles, AFailedCreateRemovesTheFileItMade) {
    Testing::TemporaryFolder folder;
    const auto path = folder / "broken.db";
    // A folder where the library puts its journal makes the first transaction fail.
    std::filesystem::create_directory(folder / "broken.db-journal");
    // The file comes into being before its first transaction fails, so create has to remove it
    // again. The obstructing folder was not made by create and must stay.
    EXPECT_THROW(DatabaseSQLite::create(path, ""), Error);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "broken.db-journal"));
    std::filesystem::remove(folder / "broken.db-journal");
    // The same path works once the obstacle is gone. A leftover file would have made this call
    // fail with the "exists" error.
    EXPECT_NO_THROW(DatabaseSQLite::create(path, ""));

    // The parent folder does not exist, so the failure comes from opening the connection and
    // carries that layer's component. Only the start of the message is compared, as the rest comes
    // from the library.
    const auto nowhere = folder / "no-such-folder" / "x.db";
    try {
        DatabaseSQLite::create(nowhere, "");
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Zorun.SQLite");
        EXPECT_EQ(error.code(), 0);
        EXPECT_TRUE(error.message().starts_with("open " + nowhere.string() + " failed with error ")) << error.message();
    }
    // Missing parent folders are not created on the way.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

TEST(DatabaseSQLiteFiles, OpenRefusesFilesThatAreNotDocumentDatabases) {
    Testing::TemporaryFolder folder;
    const auto missing = folder / "missing.db";
    EXPECT_ZORUN_ERROR(DatabaseSQLite::open(missing, false), Driver, "DatabaseErrors", 1,
                       "no such file " + missing.string() + " [open].");
    EXPECT_FALSE(DatabaseSQLite::isCompatible(missing));
    // Neither open nor isCompatible may leave an empty file behind when they are given a path that
    // does not exist.
    EXPECT_FALSE(std::filesystem::exists(missing));

    // Has the metadata and blob tables but zl_commit instead of zl_attachment, so the refusal must
    // come from the schema check.
    const auto commits = folder / "commits.db";
    {
        auto connection = SQLite::make(commits);
        connection->create(false);
        SQliteTableMetadata::createTable(connection);
        connection->exec("CREATE TABLE zl_blob (x INTEGER)");
        connection->exec("CREATE TABLE zl_commit (x INTEGER)");
    }
    EXPECT_ZORUN_ERROR(DatabaseSQLite::open(commits, false), Driver, "SQLiteTableAttachmentErrors", 0,
                       "The SQL schema of " + commits.string() + " is not compatible with attachments [open].");
    EXPECT_FALSE(DatabaseSQLite::isCompatible(commits));

    const auto older = folder / "older.db";
    // The returned driver is a temporary and is released at the end of this statement, before the
    // file is opened again below.
    DatabaseSQLite::create(older, "");
    {
        auto connection = SQLite::make(older);
        connection->open(false);
        // Overwrites just the stored version; the tables remain those of a normal document
        // database.
        SQliteTableMetadata::set(connection, "Version", blobFromString("1.1"));
    }
    // isCompatible judges by the tables alone, so it accepts this file, while open also compares
    // the version and refuses 1.1 against 1.2. A true answer is thus no promise that open
    // succeeds.
    EXPECT_TRUE(DatabaseSQLite::isCompatible(older));
    EXPECT_ZORUN_ERROR(DatabaseSQLite::open(older, false), Driver, "DatabaseErrors", 20,
                       "expected database version 1.2, got 1.1 [open].");

    // Long enough to be read as a database header but with the wrong content. Which error results
    // is left open; it only has to be an Error.
    const auto text = folder.write("text.db", std::string(2048, 't'));
    EXPECT_THROW(DatabaseSQLite::open(text, false), Error);
}

TEST(DatabaseSQLiteFiles, AReadOnlyDatabaseRefusesWritesInTheLibrary) {
    Testing::TemporaryFolder folder;
    const auto path = folder / "read.db";
    DatabaseSQLite::create(path, "");
    auto database = DatabaseSQLite::open(path, true);
    EXPECT_EQ(database->codecName(), "StreamBinary");
    // Beginning a transaction works on a read-only database. It is the write that fails, so the
    // driver's own transaction check is passed first.
    database->beginTransaction(0);
    EXPECT_THROW(database->createBlob(BlobLayout(), Blob{1}), Error);
    // The failed write leaves the transaction open, and the caller still has to end it.
    database->rollback();
    EXPECT_TRUE(database->blobIds().empty());
}

TEST(DatabaseSQLiteMemory, EachInMemoryDatabaseIsItsOwn) {
    auto first = DatabaseSQLite::createInMemory();
    auto second = DatabaseSQLite::createInMemory();
    // The path of an in-memory database is only a label; the last check makes sure that no file of
    // that name appears.
    EXPECT_EQ(first->path(), std::filesystem::path("InMemory"));
    EXPECT_EQ(first->documentation(), "In Memory");
    EXPECT_NE(first->uuid(), second->uuid());
    first->beginTransaction(0);
    first->createBlob(BlobLayout(), Blob{1});
    first->commit();
    EXPECT_EQ(first->blobIds().size(), 1u);
    // The blob was committed in the first database, so only separate storage keeps it out of the
    // second.
    EXPECT_TRUE(second->blobIds().empty());
    EXPECT_FALSE(std::filesystem::exists("InMemory"));
}

TEST_F(DatabaseSQLiteTest, TransactionsCommitRollBackAndAreNeededForMutations) {
    EXPECT_ZORUN_ERROR(database->commit(), Driver, "SQLiteErrors", 21, "Commit attempt when no transaction is open.");
    EXPECT_THROW(database->rollback(), Error);
    // An unknown mode starts nothing and raises nothing. Callers learn of it only from
    // inTransaction or from the next mutation.
    database->beginTransaction(3);
    EXPECT_FALSE(database->inTransaction());

    std::uint8_t byte = 1;
    const BlobId someId = BlobId::parse("8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36");
    const UUId streamId = UUId::create();
    // The arguments are deliberately unusable, with null keys, an unknown stream and an id that is
    // not stored. The transaction check must come before any of these is looked at, or another
    // error would appear.
    const std::vector<std::pair<std::string, std::function<void()>>> mutations = {
        {"createBlob", [&] { database->createBlob(BlobLayout(), Blob{1}); }},
        {"blobStreamCreate", [&] { database->blobStreamCreate(BlobLayout(), 1); }},
        {"blobStreamWrite", [&] { database->blobStreamWrite(streamId, &byte, 1, 0); }},
        {"blobStreamClose", [&] { database->blobStreamClose(streamId, someId); }},
        {"createZeroBlob", [&] { database->createZeroBlob(someId, BlobLayout(), 1); }},
        {"writeBlob", [&] { database->writeBlob(someId, &byte, 1, 0); }},
        {"freezeBlob", [&] { database->freezeBlob(someId); }},
        {"delBlob", [&] { database->delBlob(someId); }},
        {"set", [&] { database->set(types.notes, nullptr, nullptr); }},
        {"del", [&] { database->del(types.notes, nullptr); }},
    };
    for (const auto& [operation, call] : mutations) {
        EXPECT_ZORUN_ERROR(call(), Driver, "SQLiteErrors", 22,
                           "attempt to mutate when no transaction is open [" + operation + "].");
    }
    // Dropping a stream is the exception: it needs no transaction and accepts an unknown stream
    // id.
    database->blobStreamDelete(streamId);

    database->beginTransaction(SQLite::Immediate);
    // Transactions do not nest. The refused second begin must leave the first one open, which the
    // rollback below relies on.
    EXPECT_THROW(database->beginTransaction(0), Error);
    EXPECT_TRUE(database->inTransaction());
    const BlobId dropped = database->createBlob(BlobLayout(), Blob{1});
    database->rollback();
    // The id was handed out before the rollback, but the row behind it is gone; an id returned
    // inside a transaction is only lasting after the commit.
    EXPECT_EQ(database->blobInfo(dropped), nullptr);
    database->beginTransaction(SQLite::Exclusive);
    const BlobId kept = database->createBlob(BlobLayout(), Blob{2});
    database->commit();
    EXPECT_NE(database->blobInfo(kept), nullptr);
}

TEST_F(DatabaseSQLiteTest, AClosedDatabaseRefusesWhatNeedsTheConnection) {
    database->close();
    // Closing twice is allowed, so owners need not check first.
    database->close();
    EXPECT_TRUE(database->isClosed());
    // What the driver can answer from memory still works: the transaction state, the path and the
    // definitions.
    EXPECT_FALSE(database->inTransaction());
    EXPECT_EQ(database->path(), std::filesystem::path("InMemory"));
    EXPECT_EQ(database->definitions(), database->definitions());
    // With no transaction open, commit would normally give code 21. The closed check comes first
    // and gives code 1.
    EXPECT_ZORUN_ERROR(database->commit(), Driver, "SQLiteErrors", 1, "The database in closed [commit]");
    EXPECT_ZORUN_ERROR(database->createBlob(BlobLayout(), Blob{}), Driver, "SQLiteErrors", 1,
                       "The database in closed [createBlob]");
    // Likewise the closed check precedes the transaction check, which would give code 22.
    EXPECT_ZORUN_ERROR(database->set(types.notes, types.postKey(), ValueString::make("x")), Driver, "SQLiteErrors", 1,
                       "The database in closed [set]");
    EXPECT_ZORUN_ERROR(database->extendDefinitions(types.definitions), Driver, "SQLiteErrors", 1,
                       "The database in closed [extendDefinitions]");
    // The driver passes reads straight down, so the error names the table class and its function,
    // ids in place of blobIds. The space at the end of the component is part of the compared text.
    EXPECT_ZORUN_ERROR(database->blobIds(), "Zorun.SQLiteTableBlob ", "SQLiteErrors", 1, "The database in closed [ids]");
    // The codec name is not cached; it is read from the metadata table on each call, so it fails
    // once the connection is gone.
    EXPECT_ZORUN_ERROR(database->codecName(), "Zorun.SQliteTableMetadata", "SQLiteErrors", 1,
                       "The database in closed [get]");
    EXPECT_ZORUN_ERROR(database->has(types.notes, types.postKey()), "Zorun.SQLiteTableAttachment", "SQLiteErrors", 1,
                       "The database in closed [has]");
    EXPECT_ZORUN_ERROR(database->beginTransaction(0), "Zorun.SQLite", "SQLiteErrors", 1,
                       "The database in closed [beginTransaction]");
    EXPECT_ZORUN_ERROR(database->dataVersion(), "Zorun.SQLite", "SQLiteErrors", 1, "The database in closed [getPragma]");
}

TEST_F(DatabaseSQLiteTest, ExtendDefinitionsStoresTheMergedRegistryInItsOwnTransaction) {
    Testing::TemporaryFolder folder;
    const auto path = folder / "types.db";
    auto file = DatabaseSQLite::create(path, "");
    // Held to show that extending swaps in a new registry object. Anyone who keeps the old pointer
    // continues to see the old, empty registry.
    const auto before = file->definitions();
    const DefinitionsExtendInfo info = file->extendDefinitions(types.definitions);
    // The result lists what was added. The file started without types, so that is everything in
    // the given definitions, and the digests agree for the same reason.
    EXPECT_EQ(info.concepts, types.definitions->conceptRuntimeIds());
    EXPECT_EQ(info.attachments, types.definitions->attachmentRuntimeIds());
    EXPECT_NE(file->definitions(), before);
    EXPECT_TRUE(before->attachments().empty());
    EXPECT_EQ(file->definitionsHexDigest(), types.definitions->hexdigest());
    EXPECT_NE(file->definitionsHexDigest(), EmptyRegistryDigest);
    EXPECT_FALSE(file->inTransaction());
    // Extending with known definitions adds nothing, so callers may repeat it on every start.
    EXPECT_EQ(file->extendDefinitions(types.definitions).count(), 0u);
    // A second connection sees the new digest, which proves that the change was committed and not
    // just held in memory.
    EXPECT_EQ(DatabaseSQLite::open(path, true)->definitionsHexDigest(), types.definitions->hexdigest());
    file->beginTransaction(0);
    EXPECT_TRUE(file->set(types.notes, types.postKey(), ValueString::make("kept")));
    file->commit();
    // Reading a document back needs both the row and the stored definitions, since the reopened
    // driver has only the file to learn the types from.
    const auto reopened = DatabaseSQLite::open(path, true);
    EXPECT_EQ(ValueString::cast(reopened->get(types.notes, types.postKey())->unwrap())->text(), "kept");
    EXPECT_EQ(reopened->keys(types.notes)->size(), 1u);
    EXPECT_EQ(queryTexts(file->sqlite(), "SELECT CAST(data AS TEXT) FROM zl_metadata WHERE "
                                         "identifier='DefinitionsHexDigest'"),
              std::vector<std::string>{types.definitions->hexdigest()});

    file->beginTransaction(0);
    // Because the call opens its own transaction, it cannot run inside the caller's. It refuses
    // and leaves that transaction untouched.
    EXPECT_ZORUN_ERROR(file->extendDefinitions(types.definitions), Driver, "SQLiteErrors", 20,
                       "Start a transaction while a transaction is already in progress [extendDefinitions].");
    EXPECT_TRUE(file->inTransaction());
    file->rollback();

    // A type that differs from a stored one under the same runtime id.
    auto clash = Definitions::make();
    clash->createClub(Blog, "Post", "");
    const auto held = file->definitions();
    EXPECT_THROW(file->extendDefinitions(clash), Error);
    // A failed merge must close its own transaction, keep the very same registry object and leave
    // the digest in the file unchanged.
    EXPECT_FALSE(file->inTransaction());
    EXPECT_EQ(file->definitions(), held);
    EXPECT_EQ(DatabaseSQLite::open(path, true)->definitionsHexDigest(), types.definitions->hexdigest());
}

TEST_F(DatabaseSQLiteTest, DocumentsAreStoredReadListedAndDeleted) {
    const auto key = types.postKey();
    const auto other = types.postKey(UUId("0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"));
    // A missing document is a nil optional and not a null pointer, so the result can be asked
    // directly.
    EXPECT_TRUE(database->get(types.notes, key)->isNil());
    EXPECT_FALSE(database->has(types.notes, key));
    EXPECT_EQ(database->keys(types.notes)->size(), 0u);

    database->beginTransaction(0);
    // Deleting a missing document is no error; false says that nothing was removed.
    EXPECT_FALSE(database->del(types.notes, key));
    EXPECT_TRUE(database->set(types.notes, key, ValueString::make("draft")));
    // A second set on the same key replaces the document and again returns true. The length 2 of
    // "hi" becomes 02 and seven zero bytes, followed by 68 and 69.
    EXPECT_TRUE(database->set(types.notes, key, ValueString::make("hi")));
    // An empty string is a stored document like any other, so has and keys must report it.
    EXPECT_TRUE(database->set(types.notes, other, ValueString::make("")));
    database->commit();

    // A string in the binary codec: its length as a little-endian uint64, then its bytes.
    EXPECT_EQ(queryTexts(database->sqlite(), "SELECT hex(data) FROM zl_attachment WHERE instance_id='" +
                                                 SomeInstance.toString() + "'"),
              std::vector<std::string>{"02000000000000006869"});
    const auto stored = database->get(types.notes, key);
    ASSERT_FALSE(stored->isNil());
    EXPECT_EQ(ValueString::cast(stored->unwrap())->text(), "hi");
    EXPECT_TRUE(database->has(types.notes, other));
    const auto keys = database->keys(types.notes);
    EXPECT_EQ(keys->size(), 2u);
    EXPECT_TRUE(keys->contains(key));
    EXPECT_TRUE(keys->contains(other));
    // Keys are kept per attachment: the two notes do not show up under images, although both
    // attachments are used with the same kind of key.
    EXPECT_EQ(database->keys(types.images)->size(), 0u);

    database->beginTransaction(0);
    EXPECT_TRUE(database->del(types.notes, key));
    EXPECT_FALSE(database->del(types.notes, key));
    database->commit();
    EXPECT_FALSE(database->has(types.notes, key));
    EXPECT_EQ(database->keys(types.notes)->size(), 1u);
}

TEST_F(DatabaseSQLiteTest, DocumentChecksComeInOrderAndNameTheOperation) {
    const auto key = types.postKey();
    // The type is right but the instance id is nil, so this key passes the type checks and is
    // stopped only by the instance check.
    const auto nilKey = ValueKey::make(types.notes->typeKey(), types.post, UUId());
    EXPECT_ZORUN_ERROR(database->has(types.notes, nullptr), Driver, "ContainerErrors", 0,
                       "Unexpected null value [has].");
    EXPECT_ZORUN_ERROR(database->get(types.notes, nullptr), Driver, "ContainerErrors", 0,
                       "Unexpected null value [get].");
    // The key belongs to notes, yet the unknown attachment is what gets reported: the attachment
    // is checked before the key's type.
    expectErrorEnding([&] { database->has(types.stranger, key); }, Driver, "TypeErrors", 85, " [has].");
    // keys has no key to check and leaves the attachment to the registry, so component and
    // operation are those of the registry.
    expectErrorEnding([&] { database->keys(types.stranger); }, "Zorun.Definitions", "TypeErrors", 85,
                      " [checkAttachment].");
    EXPECT_ZORUN_ERROR(database->get(types.notes, nilKey), Driver, "KeyErrors", 10,
                       "the instanceId of the key is invalid [get].");

    // Without an open transaction set and del would stop with code 22 before reaching the checks
    // tested here.
    database->beginTransaction(0);
    EXPECT_ZORUN_ERROR(database->set(types.notes, key, nullptr), Driver, "ContainerErrors", 0,
                       "Unexpected null value [set].");
    expectErrorEnding([&] { database->set(types.stranger, key, ValueString::make("x")); }, Driver, "TypeErrors", 85,
                      " [set].");
    // A number offered to a string attachment, and next a key typed for another attachment, are
    // both type mismatches and share code 110.
    expectErrorEnding([&] { database->set(types.notes, key, ValueInt32::make(3)); }, Driver, "TypeErrors", 110,
                      " [set].");
    expectErrorEnding([&] { database->set(types.notes, ValueKey::make(types.stranger->typeKey(), types.post, SomeInstance),
                                          ValueString::make("x")); },
                      Driver, "TypeErrors", 110, " [set].");
    EXPECT_ZORUN_ERROR(database->set(types.notes, nilKey, ValueString::make("x")), Driver, "KeyErrors", 10,
                       "the instanceId of the key is invalid [set].");
    EXPECT_ZORUN_ERROR(database->del(types.notes, nilKey), Driver, "KeyErrors", 10,
                       "the instanceId of the key is invalid [del].");
    database->commit();
    // The transaction was committed after all these refusals, so an empty list shows that none of
    // them had written anything first.
    EXPECT_EQ(database->keys(types.notes)->size(), 0u);
}

TEST_F(DatabaseSQLiteTest, ADocumentMayOnlyUseStoredFrozenBlobs) {
    const Blob bytes = blobFromString("hello world");
    // This is the id that "hello world" gets under the default layout, so the reference is right
    // before the blob exists.
    const BlobId id = BlobId::parse("8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36");
    const auto document = ValueBlobId::make(id);
    database->beginTransaction(0);
    EXPECT_ZORUN_ERROR(database->set(types.images, types.postKey(), document), Driver, "DatabaseErrors", 11,
                       "Missing blob 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36.");
    // Reserves the cell under its final id. The row exists from here on, but an unfrozen blob
    // still counts as missing for documents, because its content may change.
    EXPECT_TRUE(database->createZeroBlob(id, BlobLayout(), bytes.size()));
    EXPECT_ZORUN_ERROR(database->set(types.images, types.postKey(), document), Driver, "DatabaseErrors", 11,
                       "Missing blob 8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36.");
    // Content has to be written before freezing; after that the same set call, refused twice
    // above, succeeds.
    database->writeBlob(id, bytes.data(), bytes.size(), 0);
    EXPECT_TRUE(database->freezeBlob(id));
    EXPECT_TRUE(database->set(types.images, types.postKey(), document));
    database->commit();
    EXPECT_EQ(database->get(types.images, types.postKey())->unwrap()->representation(), document->representation());
}

TEST_F(DatabaseSQLiteTest, BlobsAreNamedByTheirContent) {
    // Ids from hashlib: SHA-1 of the layout's data type and component count as
    // little-endian int64, then the bytes.
    const std::vector<std::tuple<BlobLayout, Blob, std::string>> cases = {
        {BlobLayout(), blobFromString("hello world"), "8b9ea239a0bdfc9af6dbde9f3692e515c40b1d36"},
        {BlobLayout(BlobLayout::Float, 3), twelveBytes(), "da00d2f84a3bcb021ec994552296c29990144151"},
        {BlobLayout(), Blob{}, "031ee8071545c35ffdc0aa20da07ce2e36ce543f"},
    };
    database->beginTransaction(0);
    for (const auto& [layout, bytes, expected] : cases) {
        EXPECT_EQ(database->createBlob(layout, bytes).representation(), expected);
        // Storing equal content again returns the same id and adds no row, which the count of 3
        // after six calls confirms.
        EXPECT_EQ(database->createBlob(layout, bytes).representation(), expected);
    }
    database->commit();
    EXPECT_EQ(blobRows().size(), 3u);
    const BlobId floats = BlobId::parse("da00d2f84a3bcb021ec994552296c29990144151");
    const auto info = database->blobInfo(floats);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->size(), 12u);
    EXPECT_EQ(info->blobLayout(), BlobLayout(BlobLayout::Float, 3));
    Blob whole(12);
    // blobRead addresses the blob by row number and fills the whole buffer, while readBlob below
    // takes the id with a size and an offset.
    database->blobRead(info->rowId(), whole.data(), whole.size());
    EXPECT_EQ(whole, twelveBytes());
    Blob part(4);
    database->readBlob(floats, part.data(), 4, 8);
    EXPECT_EQ(part, (Blob{8, 9, 10, 11}));
    EXPECT_EQ(database->blob(floats), twelveBytes());
    const BlobId missing = BlobId::parse("1111111111111111111111111111111111111111");
    // Absence takes the form of the return type: an empty optional for the bytes, a null pointer
    // for the info, and an omitted entry in the list.
    EXPECT_EQ(database->blob(missing), std::nullopt);
    EXPECT_EQ(database->blobInfo(missing), nullptr);
    EXPECT_EQ(database->blobInfos({floats, missing}).size(), 1u);
    // 11 bytes of text, 12 of floats and 0 of the empty blob make 23; repeated creation does not
    // count twice.
    EXPECT_EQ(database->blobStatistics()->totalSize(), 23u);

    database->beginTransaction(0);
    EXPECT_TRUE(database->delBlob(floats));
    EXPECT_FALSE(database->delBlob(floats));
    EXPECT_ZORUN_ERROR(database->createZeroBlob(BlobId::invalid(), BlobLayout(), 1), Driver, "SQLiteBlobErrors", 2,
                       "createZeroBlob attempt to use a invalid blod_id.");
    EXPECT_ZORUN_ERROR(database->freezeBlob(BlobId::invalid()), Driver, "SQLiteBlobErrors", 2,
                       "freezeBlob attempt to use a invalid blod_id.");
    // An invalid id is an error, but a well-formed id that is not stored only gives false.
    EXPECT_FALSE(database->freezeBlob(missing));
    database->commit();
    EXPECT_EQ(database->blobIds().size(), 2u);
}

TEST_F(DatabaseSQLiteTest, StreamsOfTheDriverBecomeBlobs) {
    database->beginTransaction(0);
    // At this level the caller manages the stream: it passes the offset of each write and supplies
    // the id on closing.
    const UUId streamId = database->blobStreamCreate(BlobLayout(), 3);
    const Blob bytes{1, 2, 3};
    database->blobStreamWrite(streamId, bytes.data(), 3, 0);
    const BlobId id = BlobId::fromContent(BlobLayout(), bytes);
    database->blobStreamClose(streamId, id);
    database->commit();
    EXPECT_EQ(database->blob(id), bytes);
    // The finished stream leaves exactly one row, under the content id, and no row under its
    // temporary name.
    EXPECT_EQ(blobRows(), std::vector<std::string>{id.representation()});
}

TEST(DatabaseFacade, ForwardsToItsDriverAndStreamsBlobsUnderTheirContentId) {
    auto driver = DatabaseSQLite::createInMemory();
    auto database = Database::make(driver);
    EXPECT_EQ(database->databasing(), driver);
    EXPECT_TRUE(database->inMemory());
    EXPECT_EQ(database->documentation(), "In Memory");

    const Blob bytes = blobFromString("abcdefghijabcdefghijabcdefghij");
    database->beginTransaction(0);
    const auto stream = database->blobStreamCreate(BlobLayout(), bytes.size());
    // The facade's stream keeps its own position, so the pieces carry no offsets. 7, 20 and 3
    // bytes add up to the announced 30.
    database->blobStreamAppend(stream, bytes.data(), 7);
    database->blobStreamAppend(stream, bytes.data() + 7, 20);
    database->blobStreamAppend(stream, bytes.data() + 27, 3);
    // The facade works out the id from the appended bytes, unlike the driver, which has to be told
    // it.
    const BlobId streamed = database->blobStreamClose(stream);
    database->commit();
    EXPECT_EQ(streamed.representation(), "6dcf11a85fc5e187a4ff8cb8b8c286838793880f");
    database->beginTransaction(0);
    // How the content was cut into pieces must not matter: creating the blob in one go gives the
    // same id.
    EXPECT_EQ(database->createBlob(BlobLayout(), bytes), streamed);
    database->commit();
    EXPECT_EQ(driver->blob(streamed), bytes);

    // The facade can be handed to code that knows only the blob or the document reading interface,
    // and still answers from the same driver.
    const std::shared_ptr<BlobGetting> blobs = database;
    EXPECT_EQ(blobs->blobIds(), std::set<BlobId>{streamed});
    const std::shared_ptr<AttachmentGetting> documents = database;
    EXPECT_EQ(documents->definitions(), driver->definitions());
}

TEST(DatabaseFacade, AFailedStreamLeavesNoRows) {
    auto database = Database::createInMemory();
    // The static cast is valid because Database::createInMemory uses the SQLite driver. The raw
    // count also includes rows of unfinished streams.
    const auto sqlite = std::static_pointer_cast<DatabaseSQLite>(database->databasing())->sqlite();
    const auto rowCount = [&] { return queryTexts(sqlite, "SELECT COUNT(*) FROM zl_blob").at(0); };
    const Blob bytes{1, 2, 3, 4};

    database->beginTransaction(0);
    const auto shortStream = database->blobStreamCreate(BlobLayout(), 4);
    database->blobStreamAppend(shortStream, bytes.data(), 3);
    // With 3 of 4 bytes appended, close fails and discards the stream, so the caller has nothing
    // left to clean up inside the transaction.
    EXPECT_ZORUN_ERROR(database->blobStreamClose(shortStream), "Zorun.BlobStream", "BlobStreamErrors", 2,
                       "missing 1 bytes to close the stream for the expected size of 4 bytes.");
    EXPECT_EQ(rowCount(), "0");
    const auto tooLong = database->blobStreamCreate(BlobLayout(), 2);
    // Four bytes do not fit the announced 2. Here the row goes away at the append, without waiting
    // for a close.
    EXPECT_THROW(database->blobStreamAppend(tooLong, bytes.data(), 4), Error);
    EXPECT_EQ(rowCount(), "0");
    // Left open across the commit on purpose, so that the append below arrives when no transaction
    // is open.
    const auto late = database->blobStreamCreate(BlobLayout(), 4);
    database->commit();

    // The error comes from the driver's write and keeps the driver's component and operation name.
    // The stream's row must be gone afterwards even though no transaction is open.
    EXPECT_ZORUN_ERROR(database->blobStreamAppend(late, bytes.data(), 4), "Zorun.DatabaseSQLite", "SQLiteErrors", 22,
                       "attempt to mutate when no transaction is open [blobStreamWrite].");
    EXPECT_EQ(rowCount(), "0");
}

TEST(DatabaseFacade, FileFactoriesGoThroughTheSQLiteDriver) {
    Testing::TemporaryFolder folder;
    const auto path = folder / "facade.db";
    auto created = Database::create(path, "Facade.");
    // A database made from a path reports itself as file based, in contrast to one from
    // createInMemory.
    EXPECT_FALSE(created->inMemory());
    EXPECT_EQ(created->path(), path);
    const UUId uuid = created->uuid();
    created->close();
    EXPECT_TRUE(created->isClosed());
    EXPECT_TRUE(Database::isCompatible(path));
    // Opened read-only, which is enough for the metadata: id, codec name and digest are all found
    // again from the file.
    auto opened = Database::open(path, true);
    EXPECT_EQ(opened->uuid(), uuid);
    EXPECT_EQ(opened->codecName(), "StreamBinary");
    EXPECT_EQ(opened->definitionsHexDigest(), EmptyRegistryDigest);
    // A real file that happens to be called InMemory must not be mistaken for an in-memory
    // database, whose path label is the same word.
    EXPECT_FALSE(Database::create(folder / "InMemory", "")->inMemory());
}

}  // namespace
}  // namespace Zorun
