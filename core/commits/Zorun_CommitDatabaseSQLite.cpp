/*
 * Binds one SQLite connection to the calls a commit database driver has to answer, handing most of
 * them to the metadata, blob and commit table helpers. The factories make or check the tables
 * first and only then build the driver, so a driver always starts on a connection with its tables
 * in place. An operation usually takes an SQLite::Call and then makes one helper call, while
 * heads, commit existence and the graph queries go through two members that keep results between
 * calls. Transactions belong to the caller, except for the two operations that run through
 * inOwnTransaction.
 */
#include "core/commits/Zorun_CommitDatabaseSQLite.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/commits/Zorun_SQLiteCommitErrors.h"
#include "core/commits/Zorun_SQLiteTableCommit.h"
#include "core/paths/Zorun_ValueOpcode.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteHelper.h"
#include "core/storage/Zorun_SQLiteTableBlob.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"
#include "core/streams/Zorun_Codec.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"

#include <algorithm>
#include <iterator>

namespace Zorun {

namespace {
// Given to the shared SQLite helpers and to the errors thrown here, so that a failure names this
// driver as its source.
const std::string CommitDatabaseSQLiteComponent = "Zorun.CommitDatabaseSQLite";
const std::filesystem::path CommitDatabaseSQLiteInMemoryPath = "InMemory";

// The page cache of a commit database connection, 64 MiB (a negative size counts
// KiB): a history of some 100,000 commits written in one transaction then stays in memory, where the library's
// default of 2 MiB spills pages and reads them back at random (commit ids scatter the
// key index). Pages are taken only as they are used.
const std::string CommitDatabaseSQLiteCacheSize = "-65536";

// A file opened for writing keeps its journal's file between commits (see
// SQLite::keepJournalFile), which makes durable commits cheaper; every commit is in
// the file itself as it ends, for any reader and for a copy of the file alone.
void commitDatabaseSQLiteConfigure(SQLite& connection, bool writesFile) {
    connection.setPragma("cache_size", CommitDatabaseSQLiteCacheSize);
    // createOn passes false for an in-memory database and open passes false for a read-only one,
    // since neither writes a journal file worth keeping.
    if (writesFile) {
        connection.keepJournalFile();
    }
}

}  // namespace

// Only stores what it is given. The connection must already be open, configured and holding the
// three tables, which createOn and open see to before they call this.
CommitDatabaseSQLite::CommitDatabaseSQLite(Token, std::shared_ptr<SQLite> connection,
                                           std::shared_ptr<StreamCodecInstancing> codec) noexcept
    : connection_(std::move(connection)), codec_(std::move(codec)) {}

// Shared by both kinds of new database: it creates the connection's database, fills it in one
// transaction and wraps it in a driver. The codec is fixed here, whereas open takes it from what
// the database has stored.
std::shared_ptr<CommitDatabaseSQLite> CommitDatabaseSQLite::createOn(const std::shared_ptr<SQLite>& connection,
                                                                     bool inMemory,
                                                                     const std::string& documentation) {
    std::shared_ptr<StreamCodecInstancing> codec = StreamBinaryCodec::instance();
    connection->create(inMemory);
    // Set before the transaction begins, so that the table creation and the first metadata rows
    // already run with these settings.
    commitDatabaseSQLiteConfigure(*connection, !inMemory);
    // Tables and metadata are committed together, so that another connection never finds the
    // tables without the metadata that open depends on.
    connection->beginTransaction(SQLite::Exclusive);
    SQliteTableMetadata::createTable(connection);
    SQLiteTableBlob::createTable(connection);
    SQLiteTableCommit::createTable(connection);
    SQLiteHelper::initialize(connection, Definitions::make(), documentation, codec);
    connection->commit();
    return std::make_shared<CommitDatabaseSQLite>(Token{}, connection, std::move(codec));
}

std::shared_ptr<CommitDatabaseSQLite> CommitDatabaseSQLite::create(const std::filesystem::path& path,
                                                                   const std::string& documentation) {
    std::shared_ptr<CommitDatabaseSQLite> database;
    // The driver is built inside the callback, because createFile supplies the connection; the
    // captured pointer carries it out and stays null until the callback has run. An exception from
    // createOn passes through createFile, which gives it the chance to clean up the path.
    SQLiteHelper::createFile(path, CommitDatabaseSQLiteComponent, [&](const std::shared_ptr<SQLite>& connection) {
        database = createOn(connection, false, documentation);
    });
    return database;
}

std::shared_ptr<CommitDatabaseSQLite> CommitDatabaseSQLite::createInMemory() {
    return createOn(SQLite::make(CommitDatabaseSQLiteInMemoryPath), true, "In Memory");
}

std::shared_ptr<CommitDatabaseSQLite> CommitDatabaseSQLite::open(const std::filesystem::path& path, bool readOnly) {
    std::shared_ptr<SQLite> connection = SQLiteHelper::openFile(path, readOnly, CommitDatabaseSQLiteComponent);
    // Checked before the version and the codec are looked up, so that an SQLite file of some other
    // kind is reported as an incompatible schema and not as missing metadata.
    if (!SQLiteTableCommit::hasTables(connection)) {
        throw SQLiteCommitErrors::schemaNotCompatible(CommitDatabaseSQLiteComponent, "open", path);
    }
    SQLiteHelper::checkVersion(connection, CommitDatabaseSQLiteComponent, "open");
    std::shared_ptr<StreamCodecInstancing> codec = SQLiteHelper::codec(connection);
    // Comes after all the checks, so that a file which is refused is not configured for writing
    // first.
    commitDatabaseSQLiteConfigure(*connection, !readOnly);
    return std::make_shared<CommitDatabaseSQLite>(Token{}, std::move(connection), std::move(codec));
}

bool CommitDatabaseSQLite::isCompatible(const std::filesystem::path& path, bool readOnly) {
    // The order matters: a missing path ends the test before anything tries to look into the file,
    // and a file that is not SQLite is never opened as a database.
    if (!SQLiteHelper::pathExists(path) || !SQLite::isSQLiteFile(path)) {
        return false;
    }
    return SQLiteTableCommit::hasTables(SQLiteHelper::openSQLite(path, readOnly));
}

// Decodes with the codec and definitions read from the database at the time of the call, so
// definitions extended since the driver was opened are known to the decoder. resetCommits calls
// this while it holds its own SQLite::Call, so the lock has to allow nesting on one thread.
std::set<BlobId> CommitDatabaseSQLite::collectCommitBlobIds(const CommitData& record) {
    const SQLite::Call call(*connection_);
    const std::shared_ptr<StreamCodecInstancing> codec = Codec::check(SQLiteHelper::codecName(connection_));
    const std::shared_ptr<Definitions> definitions = SQLiteHelper::definitions(connection_);
    return collectBlobIds(ValueOpcode::decode(record.data, codec, definitions));
}

// The caller must already hold an SQLite::Call, because the check for an open transaction and the
// begin are separate steps that another thread must not come between. The work has to return a
// value, which is handed on only after the commit has succeeded.
template <typename Work>
auto CommitDatabaseSQLite::inOwnTransaction(const std::string& operation, std::int32_t mode, Work&& work) {
    // Comes first so that a closed database is reported under the name of the public operation.
    connection_->checkOpen(CommitDatabaseSQLiteComponent, operation);
    if (connection_->inTransaction()) {
        throw SQLiteErrors::transactionInProgress(CommitDatabaseSQLiteComponent, operation);
    }
    // Stands outside the try block: when the begin itself fails there is nothing to roll back.
    connection_->beginTransaction(mode);
    try {
        auto result = work();
        // Inside the try block because a commit can fail too, for example while another connection
        // is reading, and SQLite may then leave the transaction open.
        connection_->commit();
        return result;
    } catch (...) {
        // SQLite ends the transaction by itself after some errors, such as a full disk. A rollback
        // without this test would then fail and hide the error that is thrown again below.
        if (connection_->inTransaction()) {
            connection_->rollback();
        }
        throw;
    }
}

void CommitDatabaseSQLite::close() { connection_->close(); }

// Takes no SQLite::Call, like close and path, which also have to work once the database is closed.
bool CommitDatabaseSQLite::isClosed() { return connection_->isClosed(); }

// The lock is held for this call only, while the transaction stays open on the connection. Calls
// made by other threads before the commit or rollback therefore run inside the same transaction,
// unless the caller keeps callLock for the whole span.
void CommitDatabaseSQLite::beginTransaction(std::int32_t mode) {
    const SQLite::Call call(*connection_);
    connection_->beginTransaction(mode);
}

void CommitDatabaseSQLite::commit() {
    const SQLite::Call call(*connection_);
    connection_->commit();
}

void CommitDatabaseSQLite::rollback() {
    const SQLite::Call call(*connection_);
    connection_->rollback();
}

bool CommitDatabaseSQLite::inTransaction() {
    const SQLite::Call call(*connection_);
    return connection_->inTransaction();
}

std::int64_t CommitDatabaseSQLite::dataVersion() {
    const SQLite::Call call(*connection_);
    // SQLite's data version moves only for other connections' commits; the rows this
    // connection changed are added, so that the marker moves for every write. Both only
    // grow, so their sum changes whenever either does.
    const std::int64_t version = connection_->dataVersion();
    // For example, version 5 with 10 changed rows gives 15; a commit by another connection makes
    // it 6 + 10 = 16, and 3 rows written here then make it 19. Only a difference between two
    // values from the same connection means anything, as both parts are counted per connection.
    return version + connection_->totalChanges();
}

std::filesystem::path CommitDatabaseSQLite::path() { return connection_->path(); }

std::string CommitDatabaseSQLite::codecName() {
    const SQLite::Call call(*connection_);
    return SQLiteHelper::codecName(connection_);
}

UUId CommitDatabaseSQLite::uuid() {
    const SQLite::Call call(*connection_);
    return SQLiteHelper::uuid(connection_);
}

std::string CommitDatabaseSQLite::documentation() {
    const SQLite::Call call(*connection_);
    return SQLiteHelper::documentation(connection_);
}

DefinitionsConst CommitDatabaseSQLite::definitions() {
    const SQLite::Call call(*connection_);
    return SQLiteHelper::definitions(connection_);
}

DefinitionsExtendInfo CommitDatabaseSQLite::extendDefinitions(const DefinitionsConst& other) {
    const SQLite::Call call(*connection_);
    // Exclusive from the start, so that no other connection can store definitions between the read
    // and the write below, which would otherwise overwrite them.
    return inOwnTransaction("extendDefinitions", SQLite::Exclusive, [this, &other] {
        const std::shared_ptr<Definitions> stored = SQLiteHelper::definitions(connection_);
        // Changes the decoded copy in place and returns what was added; nothing reaches the
        // database until setDefinitions. If extend throws, the stored definitions stay as they
        // were.
        DefinitionsExtendInfo info = stored->extend(other);
        SQLiteHelper::setDefinitions(connection_, codec_, stored);
        return info;
    });
}

std::string CommitDatabaseSQLite::definitionsHexDigest() {
    const SQLite::Call call(*connection_);
    return readCache_.definitionsHexDigest(connection_);
}

bool CommitDatabaseSQLite::definitionsHexDigestIs(const std::string& hexdigest) {
    const SQLite::Call call(*connection_);
    return readCache_.definitionsHexDigestIs(connection_, hexdigest);
}

std::shared_ptr<BlobStatistics> CommitDatabaseSQLite::blobStatistics() {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::statistics(connection_);
}

std::set<BlobId> CommitDatabaseSQLite::blobIds() {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::ids(connection_);
}

std::shared_ptr<BlobInfo> CommitDatabaseSQLite::blobInfo(const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::info(connection_, blobId);
}

std::vector<std::shared_ptr<BlobInfo>> CommitDatabaseSQLite::blobInfos(const std::set<BlobId>& blobIds) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::infos(connection_, blobIds);
}

std::optional<Blob> CommitDatabaseSQLite::blob(const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::get(connection_, blobId);
}

// Finds the blob by its row id and takes no offset, unlike readBlob, which goes by blob id and can
// start inside the blob. In both the destination must have room for size bytes.
void CommitDatabaseSQLite::blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::blobRead(connection_, rowId, destination, size);
}

bool CommitDatabaseSQLite::createBlob(const BlobId& blobId, const BlobLayout& blobLayout, const Blob& blob) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::create(connection_, blobId, blobLayout, blob);
}

// Starts the path for content whose blob id is not known yet: the returned stream id is used for
// each blobStreamWrite, and the blob id is first given to blobStreamClose. blobStreamDelete is the
// way out for a stream that will not be closed.
UUId CommitDatabaseSQLite::blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::streamCreate(connection_, blobLayout, size);
}

void CommitDatabaseSQLite::blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                                           std::uint64_t offset) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::streamWrite(connection_, streamId, bytes, count, offset);
}

void CommitDatabaseSQLite::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::streamClose(connection_, streamId, blobId);
}

void CommitDatabaseSQLite::blobStreamDelete(const UUId& streamId) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::streamDelete(connection_, streamId);
}

// Starts the path for a blob whose id is known beforehand: the size is fixed here, writeBlob fills
// in pieces at their offsets, and freezeBlob ends the writing.
bool CommitDatabaseSQLite::createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::createZero(connection_, blobId, blobLayout, size);
}

void CommitDatabaseSQLite::writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count,
                                     std::uint64_t offset) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::write(connection_, blobId, bytes, count, offset);
}

bool CommitDatabaseSQLite::freezeBlob(const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::freeze(connection_, blobId);
}

void CommitDatabaseSQLite::readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size,
                                    std::uint64_t offset) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::read(connection_, blobId, destination, size, offset);
}

std::set<BlobId> CommitDatabaseSQLite::unknownBlobIds(const std::set<BlobId>& blobIds) {
    const SQLite::Call call(*connection_);
    // Loads every stored id whatever the size of the request, so asking once for many ids is much
    // cheaper than asking for them one by one.
    const std::set<BlobId> stored = SQLiteTableBlob::ids(connection_);
    std::set<BlobId> unknown;
    // Needs both ranges in the same order, which the two sets give. Asked for {a, b, c} with {b,
    // d} stored, it leaves {a, c}. The results come out ascending, so the end is the right
    // insertion hint.
    std::set_difference(blobIds.begin(), blobIds.end(), stored.begin(), stored.end(),
                        std::inserter(unknown, unknown.end()));
    return unknown;
}

std::vector<std::shared_ptr<BlobData>> CommitDatabaseSQLite::blobDatas(const std::set<BlobId>& blobIds) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::datas(connection_, blobIds);
}

std::set<BlobId> CommitDatabaseSQLite::createBlobs(const std::vector<std::shared_ptr<BlobData>>& blobDatas) {
    const SQLite::Call call(*connection_);
    // A deferred transaction takes no database lock until its first statement needs one. All the
    // blobs are stored together or, when one fails, none of them.
    return inOwnTransaction("createBlobs", SQLite::Deferred,
                            [this, &blobDatas] { return SQLiteTableBlob::createDatas(connection_, blobDatas); });
}

std::set<CommitId> CommitDatabaseSQLite::commitIds() {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::commitIds(connection_);
}

std::set<CommitId> CommitDatabaseSQLite::headCommitIds() {
    const SQLite::Call call(*connection_);
    return readCache_.headCommitIds(connection_);
}

std::set<CommitId> CommitDatabaseSQLite::childrenCommitIds(const CommitId& commitId) {
    const SQLite::Call call(*connection_);
    return graphIndex_.childrenCommitIds(connection_, commitId);
}

std::set<CommitId> CommitDatabaseSQLite::nephewCommitIds(const CommitId& commitId) {
    const SQLite::Call call(*connection_);
    return graphIndex_.nephewCommitIds(connection_, commitId);
}

std::optional<CommitId> CommitDatabaseSQLite::firstCommitId() {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::firstCommitId(connection_);
}

std::optional<CommitId> CommitDatabaseSQLite::lastCommitId() {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::lastCommitId(connection_);
}

bool CommitDatabaseSQLite::commitExists(const CommitId& commitId) {
    const SQLite::Call call(*connection_);
    return readCache_.commitExists(connection_, commitId);
}

std::shared_ptr<CommitHeader> CommitDatabaseSQLite::commitHeader(const CommitId& commitId) {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::commitHeader(connection_, commitId);
}

// Takes no SQLite::Call because the overload does. Both the record and its header must be set, as
// they are dereferenced unchecked.
bool CommitDatabaseSQLite::createCommitData(const std::shared_ptr<CommitData>& commitData) {
    return createCommitData(*commitData->header, commitData->data);
}

bool CommitDatabaseSQLite::createCommitData(const CommitHeader& header, const Blob& data) {
    const SQLite::Call call(*connection_);
    // Goes through the read cache and not straight to the table, so that the cache which answers
    // headCommitIds and commitExists takes part in the write.
    return readCache_.createCommitData(connection_, header, data);
}

std::shared_ptr<CommitData> CommitDatabaseSQLite::commitData(const CommitId& commitId) {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::commitData(connection_, commitId);
}

std::vector<std::shared_ptr<CommitData>> CommitDatabaseSQLite::commitDatasFrom(const CommitId& commitId,
                                                                               std::size_t limit) {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::commitDatasFrom(connection_, commitId, limit);
}

std::vector<std::shared_ptr<CommitData>> CommitDatabaseSQLite::commitDatas(const std::set<CommitId>& commitIds) {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::commitDatas(connection_, commitIds);
}

std::vector<std::shared_ptr<CommitData>> CommitDatabaseSQLite::commitDatas() {
    const SQLite::Call call(*connection_);
    return SQLiteTableCommit::commitDatas(connection_);
}

void CommitDatabaseSQLite::deleteCommit(const CommitId& commitId) {
    const SQLite::Call call(*connection_);
    // Neither the graph index nor the read cache is told of the deletion; they find out from the
    // connection's change marker at their next use.
    SQLiteTableCommit::deleteCommit(connection_, commitId);
}

void CommitDatabaseSQLite::resetCommits() {
    const SQLite::Call call(*connection_);
    // Commits go before blobs, so that no remaining commit refers to a blob already deleted.
    // Without any commit there is no id to go on with, and the blobs are left alone.
    const std::optional<CommitId> first = SQLiteTableCommit::deleteAllButFirst(connection_);
    if (!first) {
        return;
    }
    const std::shared_ptr<CommitData> record = SQLiteTableCommit::commitData(connection_, *first);
    if (!record) {
        return;
    }
    // Worked out before the first blob is deleted, so a record that cannot be decoded throws while
    // all blobs are still there.
    const std::set<BlobId> keep = collectCommitBlobIds(*record);
    if (keep.empty()) {
        return;
    }
    // Runs over a set of ids already read, so deleting rows does not disturb the loop. With {a, b,
    // c} stored and {b} to keep, a and c are passed to del.
    for (const BlobId& blobId : SQLiteTableBlob::ids(connection_)) {
        if (keep.count(blobId) == 0) {
            SQLiteTableBlob::del(connection_, blobId);
        }
    }
}

std::shared_ptr<CommitSyncData> CommitDatabaseSQLite::syncData(const std::set<CommitId>& commitIds) {
    // One lock covers the codec name, the definitions digest and the records, so that no other
    // thread using this connection can change one between the reads.
    const SQLite::Call call(*connection_);
    return CommitSyncData::make(SQLiteHelper::codecName(connection_), SQLiteHelper::definitionsHexDigest(connection_),
                                SQLiteTableCommit::commitDatas(connection_, commitIds));
}

// Hands out the connection's own lock, so that a caller can hold it over several driver calls, as
// CommitDatabase does for a whole evaluation. The calls made meanwhile take it again on the same
// thread.
CallLock& CommitDatabaseSQLite::callLock() noexcept { return connection_->callLock(); }

}  // namespace Zorun
