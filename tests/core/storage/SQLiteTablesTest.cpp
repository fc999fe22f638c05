// The metadata and attachment tables and the metadata helper.

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/storage/Zorun_SQLiteHelper.h"
#include "core/storage/Zorun_SQLiteTableAttachment.h"
#include "core/storage/Zorun_SQLiteTableBlob.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "database/DatabaseTestSupport.h"
#include "registry/RegistryTestSupport.h"
#include "types/TestErrors.h"

#include <gtest/gtest.h>

#include <functional>

namespace Zorun {
namespace {

using Testing::memoryConnection;
using Testing::queryTexts;
using Testing::schemaOf;

// Exercises the metadata table, the attachment table and the helper built on the metadata rows,
// using in-memory databases for nearly everything. Tests either create the metadata table alone or
// start from an initialized database that already holds the helper's six rows. Values go in
// through the table functions and are read back both through those functions and through plain
// SQL, so the stored bytes are checked as well as the returned ones. Failure cases compare the
// component, domain, code and message of the error, because callers see these fields.
const std::string Metadata = "Zorun.SQliteTableMetadata";
const std::string Helper = "Zorun.SQLiteHelper";
const std::string AttachmentTable = "Zorun.SQLiteTableAttachment";

std::shared_ptr<SQLite> metadataConnection() {
    auto connection = memoryConnection();
    SQliteTableMetadata::createTable(connection);
    return connection;
}

// A database's three tables with the six metadata rows of an empty registry.
std::shared_ptr<SQLite> initializedConnection(const std::string& documentation) {
    // The three tables must exist before the helper runs, since initialize writes its rows into
    // the metadata table. The registry passed in is freshly made and has no definitions of its
    // own, so databases built here differ only in their UUID and documentation.
    auto connection = metadataConnection();
    SQLiteTableAttachment::createTable(connection);
    SQLiteTableBlob::createTable(connection);
    SQLiteHelper::initialize(connection, Definitions::make(), documentation, StreamBinaryCodec::instance());
    return connection;
}

TEST(SQliteTableMetadataTest, CreatesTheTableWithItsExactSchema) {
    auto connection = metadataConnection();
    // The helper has already created the table, so this second call shows that creating it again
    // is accepted and leaves the schema as it was.
    SQliteTableMetadata::createTable(connection);
    EXPECT_EQ(schemaOf(connection, "zl_metadata"),
              "CREATE TABLE zl_metadata (identifier TEXT PRIMARY KEY, data BLOB) STRICT");
}

TEST(SQliteTableMetadataTest, SetGetHasAndDelOfRows) {
    auto connection = metadataConnection();
    // A missing row reads as nullopt, which keeps it distinct from the empty blob stored further
    // down.
    EXPECT_EQ(SQliteTableMetadata::get(connection, "Version"), std::nullopt);
    EXPECT_FALSE(SQliteTableMetadata::has(connection, "Version"));
    // Deleting a row that does not exist must return normally, so callers need no has() check
    // first.
    SQliteTableMetadata::del(connection, "Version");

    SQliteTableMetadata::set(connection, "Version", blobFromString("1.1"));
    SQliteTableMetadata::set(connection, "Empty", Blob{});
    SQliteTableMetadata::set(connection, "it's", Blob{0, 255, 7});
    // Overwriting has to update the row in place. Three inserts into a new table give rowids 1, 2
    // and 3, with Version at 1; a delete followed by an insert would move it to 4, and the
    // comparison after the second set would fail.
    const auto rowBefore = connection->rowId("zl_metadata", "identifier", "Version");
    SQliteTableMetadata::set(connection, "Version", blobFromString("1.2"));
    EXPECT_EQ(connection->rowId("zl_metadata", "identifier", "Version"), rowBefore);

    EXPECT_EQ(SQliteTableMetadata::get(connection, "Version"), blobFromString("1.2"));
    EXPECT_EQ(SQliteTableMetadata::get(connection, "Empty"), Blob{});
    EXPECT_EQ(SQliteTableMetadata::get(connection, "it's"), (Blob{0, 255, 7}));
    EXPECT_TRUE(SQliteTableMetadata::has(connection, "it's"));
    // Pasted between quotes into the SQL text, this identifier would turn the condition into one
    // that matches any row. The answer false shows that it is compared as a plain value, just as
    // the quote in "it's" is stored unchanged.
    EXPECT_FALSE(SQliteTableMetadata::has(connection, "x' OR '1'='1"));
    EXPECT_EQ(SQliteTableMetadata::ids(connection), (std::set<std::string>{"Empty", "Version", "it's"}));
    // Reads the raw storage instead of going through get. An empty blob has no hex digits but
    // still has type blob, so it was not stored as NULL; "1.2" is the bytes 31 2E 32. Binary text
    // order puts upper case before lower case, hence Empty, Version, it's.
    EXPECT_EQ(queryTexts(connection, "SELECT hex(data) || ':' || typeof(data) FROM zl_metadata ORDER BY identifier"),
              (std::vector<std::string>{":blob", "312E32:blob", "00FF07:blob"}));

    SQliteTableMetadata::del(connection, "Version");
    EXPECT_EQ(SQliteTableMetadata::ids(connection), (std::set<std::string>{"Empty", "it's"}));
}

TEST(SQliteTableMetadataTest, EveryOperationRefusesAClosedConnection) {
    // make alone leaves the connection closed, and this test never calls create, so each call
    // below meets a database that was never opened.
    auto connection = SQLite::make("InMemory");
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"createTable", [&] { SQliteTableMetadata::createTable(connection); }},
        {"ids", [&] { SQliteTableMetadata::ids(connection); }},
        {"has", [&] { SQliteTableMetadata::has(connection, "a"); }},
        {"set", [&] { SQliteTableMetadata::set(connection, "a", Blob{}); }},
        {"get", [&] { SQliteTableMetadata::get(connection, "a"); }},
        {"del", [&] { SQliteTableMetadata::del(connection, "a"); }},
    };
    // The name in each pair is also the text expected in brackets at the end of the message, so an
    // operation that reports another one's name fails here. The lambdas capture the connection by
    // reference and run only inside this loop.
    for (const auto& [operation, call] : cases) {
        EXPECT_ZORUN_ERROR(call(), Metadata, "SQLiteErrors", 1, "The database in closed [" + operation + "]");
    }
}

TEST(SQLiteHelperTest, InitializeWritesTheSixRows) {
    auto connection = initializedConnection("");
    EXPECT_EQ(SQliteTableMetadata::ids(connection),
              (std::set<std::string>{"CodecName", "Definitions", "DefinitionsHexDigest", "Documentation", "UUID",
                                     "Version"}));
    // The column holds blobs, so the cast is needed to compare them as text. UUID is left out
    // because it differs for each database, and Definitions because it holds encoded data. The
    // empty documentation passed to initialize is stored as "not documented.".
    EXPECT_EQ(queryTexts(connection, "SELECT CAST(data AS TEXT) FROM zl_metadata WHERE identifier IN ('CodecName', "
                                     "'DefinitionsHexDigest', 'Documentation', 'Version') ORDER BY identifier"),
              (std::vector<std::string>{"StreamBinary", "da39a3ee5e6b4b0d3255bfef95601890afd80709", "not documented.",
                                        "1.2"}));
    EXPECT_EQ(SQLiteHelper::codecName(connection), "StreamBinary");
    EXPECT_EQ(SQLiteHelper::documentation(connection), "not documented.");
    EXPECT_EQ(SQLiteHelper::version(connection), "1.2");
    EXPECT_EQ(SQLiteHelper::definitionsHexDigest(connection), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // The identifier is kept in its text form of 32 hex digits and 4 hyphens, not as 16 raw bytes.
    EXPECT_EQ(SQliteTableMetadata::get(connection, "UUID")->size(), 36u);
    EXPECT_TRUE(SQLiteHelper::uuid(connection).isValid());
    EXPECT_EQ(SQLiteHelper::codec(connection), StreamBinaryCodec::instance());
    // This digest comes from the registry decoded out of the Definitions row, while the earlier
    // check read the stored digest row. Both have to agree.
    EXPECT_EQ(SQLiteHelper::definitions(connection)->hexdigest(), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // A matching version simply returns. The component "C" and the operation "open" matter only
    // for the text of an error.
    SQLiteHelper::checkVersion(connection, "C", "open");

    // A second database gets its own UUID, yet its digest is the same: the digest depends on the
    // registry and not on the documentation.
    auto other = initializedConnection("Shop records.");
    EXPECT_EQ(SQLiteHelper::documentation(other), "Shop records.");
    EXPECT_NE(SQLiteHelper::uuid(other), SQLiteHelper::uuid(connection));
    EXPECT_EQ(SQLiteHelper::definitionsHexDigest(other), SQLiteHelper::definitionsHexDigest(connection));
}

TEST(SQLiteHelperTest, SetDefinitionsRewritesTheRegistryAndItsDigest) {
    auto connection = initializedConnection("");
    auto definitions = Definitions::make();
    definitions->createConcept(Testing::Blog, "Post", "");
    // Here the codec comes before the definitions, whereas initialize takes the definitions first
    // and the codec last. The Definitions row and the digest row have to change together, so both
    // are read back below.
    SQLiteHelper::setDefinitions(connection, StreamBinaryCodec::instance(), definitions);
    EXPECT_EQ(SQLiteHelper::definitionsHexDigest(connection), definitions->hexdigest());
    EXPECT_EQ(SQLiteHelper::definitions(connection)->conceptRuntimeIds(), definitions->conceptRuntimeIds());
}

TEST(SQLiteHelperTest, CheckVersionAcceptsOnlyExactlyOnePointTwo) {
    auto connection = initializedConnection("");
    // The comparison is on exact text, with no parsing of numbers and no trimming: "1.2.0" and
    // "1.2 " are refused although they begin with 1.2. An empty value counts as a wrong version,
    // not as a missing row.
    for (const std::string stored : {"1.2.0", "1.10", "1.2 ", "1.1", ""}) {
        SQliteTableMetadata::set(connection, "Version", blobFromString(stored));
        EXPECT_ZORUN_ERROR(SQLiteHelper::checkVersion(connection, "Zorun.DatabaseSQLite", "open"),
                           "Zorun.DatabaseSQLite", "DatabaseErrors", 20,
                           "expected database version 1.2, got " + stored + " [open].");
    }
    // The loop leaves an empty string in the Version row, so the supported version has to be
    // written back before the check can pass again.
    SQLiteHelper::setVersion(connection);
    SQLiteHelper::checkVersion(connection, "C", "open");
    SQliteTableMetadata::del(connection, "Version");
    // With the row gone, the error names the helper as its component and not the caller's "C",
    // because reading the row fails before any versions are compared.
    EXPECT_ZORUN_ERROR(SQLiteHelper::checkVersion(connection, "C", "open"), Helper, "SQLiteTableMetadataErrors", 0,
                       "Metadata Version is missing.");
}

TEST(SQLiteHelperTest, MissingRowsAndUnknownCodecsAreRefused) {
    auto connection = initializedConnection("");
    SQliteTableMetadata::set(connection, "CodecName", blobFromString("Morse"));
    EXPECT_ZORUN_ERROR(SQLiteHelper::codec(connection), Helper, "SQLiteErrors", 10, "The codec Morse is not supported.");
    // Decoding the registry needs the codec named in the database, so an unknown codec name stops
    // definitions() as well, with the same error.
    EXPECT_ZORUN_ERROR(SQLiteHelper::definitions(connection), Helper, "SQLiteErrors", 10,
                       "The codec Morse is not supported.");
    SQliteTableMetadata::del(connection, "CodecName");
    EXPECT_ZORUN_ERROR(SQLiteHelper::codec(connection), Helper, "SQLiteTableMetadataErrors", 0,
                       "Metadata CodecName is missing.");
    EXPECT_ZORUN_ERROR(SQLiteHelper::definitions(connection), Helper, "SQLiteTableMetadataErrors", 0,
                       "Metadata CodecName is missing.");
    // CodecName is already gone at this point, yet the error below names Definitions. The
    // Definitions row is therefore looked up before the codec, and this order decides which
    // missing row gets reported.
    SQliteTableMetadata::del(connection, "Definitions");
    EXPECT_ZORUN_ERROR(SQLiteHelper::definitions(connection), Helper, "SQLiteTableMetadataErrors", 0,
                       "Metadata Definitions is missing.");
    // The row is present but its text cannot be parsed. The reader has to throw here and not hand
    // back an invalid identifier.
    SQliteTableMetadata::set(connection, "UUID", blobFromString("not-a-uuid"));
    EXPECT_THROW(SQLiteHelper::uuid(connection), Error);
    // Where SQliteTableMetadata::get answers nullopt for an absent row, the helper's reader turns
    // the same case into an error that names the row.
    EXPECT_ZORUN_ERROR(SQLiteHelper::metadata(connection, "Nothing"), Helper, "SQLiteTableMetadataErrors", 0,
                       "Metadata Nothing is missing.");
}

TEST(SQLiteHelperTest, OpenSQLiteOpensAnExistingFileOnly) {
    Testing::TemporaryFolder folder;
    EXPECT_THROW(SQLiteHelper::openSQLite(folder / "missing.db", false), Error);
    // A failed open must leave nothing behind; an empty file created on the way would look like an
    // existing database to the next open.
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.db"));
    auto made = SQLite::make(folder / "made.db");
    // create puts the file on disk. This connection stays open while the helper opens a second one
    // on the same path.
    made->create(false);
    auto opened = SQLiteHelper::openSQLite(folder / "made.db", true);
    EXPECT_FALSE(opened->isClosed());
    EXPECT_EQ(opened->path(), folder / "made.db");
}

// GoogleTest builds a new fixture for each test, so rows written or connections closed in one test
// do not reach the next. The pointer is const but the database behind it is not. The notes and
// photos ids name attachments, post and page name concepts, and the single instance is shared so
// that keys differ only where a test wants them to.
class SQLiteTableAttachmentTest : public ::testing::Test {
protected:
    const std::shared_ptr<SQLite> connection = initializedConnection("");
    const UUId notes{"11111111-2222-4333-8444-555555555555"};
    const UUId photos{"66666666-7777-4888-8999-aaaaaaaaaaaa"};
    const UUId post{"0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f"};
    const UUId page{"a0a1a2a3-b4b5-4c6c-8d7d-e8e9eaebeced"};
    const UUId instance{"6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b"};
};

TEST_F(SQLiteTableAttachmentTest, CreatesTheTableWithItsExactSchema) {
    // The three identifiers together form the primary key, so one instance can hold a document per
    // attachment and concept. The data column may be NULL, but the key columns may not.
    EXPECT_EQ(schemaOf(connection, "zl_attachment"),
              "CREATE TABLE zl_attachment (attachment_rid TEXT NOT NULL, instance_id TEXT NOT NULL, concept_rid TEXT "
              "NOT NULL, data BLOB, PRIMARY KEY(attachment_rid, instance_id, concept_rid)) STRICT");
}

TEST_F(SQLiteTableAttachmentTest, StoresReplacesListsAndDeletesDocuments) {
    // A key lists the instance first and the concept second. The attachment is passed separately,
    // so the same key can be used under several attachments.
    const SQLiteTableAttachment::Key postKey{instance, post};
    const SQLiteTableAttachment::Key pageKey{instance, page};
    EXPECT_EQ(SQLiteTableAttachment::get(connection, notes, postKey), std::nullopt);
    EXPECT_FALSE(SQLiteTableAttachment::has(connection, notes, postKey));
    // del reports whether a row was removed: false here, and true further down once the document
    // exists.
    EXPECT_FALSE(SQLiteTableAttachment::del(connection, notes, postKey));
    EXPECT_TRUE(SQLiteTableAttachment::keys(connection, notes).empty());

    EXPECT_TRUE(SQLiteTableAttachment::set(connection, notes, postKey, Blob{1, 2, 3}));
    EXPECT_TRUE(SQLiteTableAttachment::set(connection, notes, pageKey, Blob{}));
    EXPECT_TRUE(SQLiteTableAttachment::set(connection, photos, postKey, Blob{9}));
    // Writes over the first document. set returns true for a replacement just as for an insert, so
    // its result does not tell the two apart.
    EXPECT_TRUE(SQLiteTableAttachment::set(connection, notes, postKey, Blob{4, 5}));

    EXPECT_EQ(SQLiteTableAttachment::get(connection, notes, postKey), (Blob{4, 5}));
    EXPECT_EQ(SQLiteTableAttachment::get(connection, notes, pageKey), Blob{});
    EXPECT_TRUE(SQLiteTableAttachment::has(connection, notes, pageKey));
    const auto keys = SQLiteTableAttachment::keys(connection, notes);
    // Four calls to set made three rows, as one was a replacement, and the photos row belongs to
    // another attachment, which leaves two. The loop below collects concepts in a set, so the
    // order of the keys does not matter.
    ASSERT_EQ(keys.size(), 2u);
    std::set<UUId> concepts;
    for (const auto& key : keys) {
        EXPECT_EQ(key.instanceId, instance);
        concepts.insert(key.conceptRuntimeId);
    }
    EXPECT_EQ(concepts, (std::set<UUId>{post, page}));
    // Checks the stored form directly: identifiers are lower-case text with hyphens, and the
    // single byte 9 appears as 09.
    EXPECT_EQ(queryTexts(connection, "SELECT attachment_rid || '|' || instance_id || '|' || concept_rid || '|' || "
                                     "hex(data) FROM zl_attachment WHERE attachment_rid='66666666-7777-4888-8999-"
                                     "aaaaaaaaaaaa'"),
              (std::vector<std::string>{"66666666-7777-4888-8999-aaaaaaaaaaaa|6f1f3b1e-2c4d-4e5f-8a9b-0c1d2e3f4a5b|"
                                        "0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f|09"}));

    EXPECT_TRUE(SQLiteTableAttachment::del(connection, notes, postKey));
    EXPECT_FALSE(SQLiteTableAttachment::has(connection, notes, postKey));
    // The photos document has the same instance and concept, so its survival shows that del also
    // matches on the attachment.
    EXPECT_TRUE(SQLiteTableAttachment::has(connection, photos, postKey));
}

TEST_F(SQLiteTableAttachmentTest, HasTablesWantsAllThreeTables) {
    // Additional tables must not upset the check, which asks only whether the required ones are
    // present.
    connection->exec("CREATE TABLE extra (x INTEGER)");
    EXPECT_TRUE(SQLiteTableAttachment::hasTables(connection));
    // Has the metadata and blob tables but no attachment table. The answer has to be false, not an
    // error.
    auto commitLike = memoryConnection();
    SQliteTableMetadata::createTable(commitLike);
    SQLiteTableBlob::createTable(commitLike);
    commitLike->exec("CREATE TABLE zl_commit (x INTEGER)");
    EXPECT_FALSE(SQLiteTableAttachment::hasTables(commitLike));
}

TEST_F(SQLiteTableAttachmentTest, EveryOperationRefusesAClosedConnection) {
    // Unlike the metadata test, this connection was open and in use before it was closed; the
    // operations must refuse it in the same way.
    connection->close();
    const SQLiteTableAttachment::Key key{instance, post};
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"createTable", [&] { SQLiteTableAttachment::createTable(connection); }},
        {"keys", [&] { SQLiteTableAttachment::keys(connection, notes); }},
        {"has", [&] { SQLiteTableAttachment::has(connection, notes, key); }},
        {"get", [&] { SQLiteTableAttachment::get(connection, notes, key); }},
        {"set", [&] { SQLiteTableAttachment::set(connection, notes, key, Blob{1}); }},
        {"del", [&] { SQLiteTableAttachment::del(connection, notes, key); }},
    };
    for (const auto& [operation, call] : cases) {
        EXPECT_ZORUN_ERROR(call(), AttachmentTable, "SQLiteErrors", 1, "The database in closed [" + operation + "]");
    }
    // hasTables is kept out of the list because its error comes from the connection: the component
    // is Zorun.SQLite and the operation in brackets is tables.
    EXPECT_ZORUN_ERROR(SQLiteTableAttachment::hasTables(connection), "Zorun.SQLite", "SQLiteErrors", 1,
                       "The database in closed [tables]");
}

TEST_F(SQLiteTableAttachmentTest, ADamagedRowIsReportedNotTrusted) {
    // Raw SQL gets round the typed interface. The column only requires text, so SQLite accepts
    // 'garbage' as an instance id even in a STRICT table.
    connection->exec("INSERT INTO zl_attachment VALUES ('11111111-2222-4333-8444-555555555555', 'garbage', "
                     "'0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f', x'00')");
    // keys has to turn the stored text back into identifiers, and one unreadable row makes the
    // whole listing throw instead of being skipped silently.
    EXPECT_THROW(SQLiteTableAttachment::keys(connection, notes), Error);
}

}  // namespace
}  // namespace Zorun
