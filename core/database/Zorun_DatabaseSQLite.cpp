/*
 * Keeps documents, blobs and definitions in the tables of one SQLite connection. The factories
 * prepare or check the tables, obtain the codec and the definitions, and only then build the
 * object. Most operations take a SQLite::Call, make their checks and hand the work to the static
 * functions of the table classes; mutations go through requireTransaction first. Documents are
 * encoded and decoded with the held codec, and checked against the held definitions, which
 * extendDefinitions alone replaces.
 */
#include "core/database/Zorun_DatabaseSQLite.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/database/Zorun_DocumentChecks.h"
#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/storage/Zorun_DatabaseErrors.h"
#include "core/storage/Zorun_SQLite.h"
#include "core/storage/Zorun_SQLiteBlobErrors.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/storage/Zorun_SQLiteHelper.h"
#include "core/storage/Zorun_SQLiteTableAttachment.h"
#include "core/storage/Zorun_SQLiteTableAttachmentErrors.h"
#include "core/storage/Zorun_SQLiteTableBlob.h"
#include "core/storage/Zorun_SQliteTableMetadata.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

namespace Zorun {

namespace {

const std::string DatabaseSQLiteComponent = "Zorun.DatabaseSQLite";
// Database::inMemory compares the driver's path with the same text, so a change here must be made
// there too.
const std::filesystem::path DatabaseSQLiteInMemoryPath = "InMemory";

// Maps a key to the pair that identifies its row: the instance id and the concept's runtime id, or
// a default UUId when the key has no concept. The has, get, set and del operations all build their
// record here, so they address the same row for the same key; keys does the reverse.
SQLiteTableAttachment::Key databaseSQLiteKeyRecord(const ValueKey& key) {
    return SQLiteTableAttachment::Key{key.instanceId(), key.typeConcept() ? key.typeConcept()->runtimeId() : UUId()};
}

}  // namespace

// Only moves pointers and checks nothing, so a factory must have the connection open and the
// tables in place before it calls this.
DatabaseSQLite::DatabaseSQLite(Token, std::shared_ptr<SQLite> connection,
                               std::shared_ptr<StreamCodecInstancing> codec,
                               std::shared_ptr<Definitions> definitions) noexcept
    : connection_(std::move(connection)), codec_(std::move(codec)), definitions_(std::move(definitions)) {}

// Shared by the file and in-memory factories, which differ only in the connection, the flag and
// the documentation they pass.
std::shared_ptr<DatabaseSQLite> DatabaseSQLite::createOn(const std::shared_ptr<SQLite>& connection, bool inMemory,
                                                         const std::string& documentation) {
    std::shared_ptr<StreamCodecInstancing> codec = StreamBinaryCodec::instance();
    connection->create(inMemory);
    std::shared_ptr<Definitions> definitions = Definitions::make();
    // The tables and their first metadata go into one exclusive transaction, so a failure before
    // the commit leaves no half-made schema committed. The tables come first because initialize
    // stores its values in them.
    connection->beginTransaction(SQLite::Exclusive);
    SQliteTableMetadata::createTable(connection);
    SQLiteTableAttachment::createTable(connection);
    SQLiteTableBlob::createTable(connection);
    SQLiteHelper::initialize(connection, definitions, documentation, codec);
    connection->commit();
    // The definitions object kept here is the one initialize has just stored, so the held and
    // stored definitions agree from the start.
    return std::make_shared<DatabaseSQLite>(Token{}, connection, std::move(codec), std::move(definitions));
}

std::shared_ptr<DatabaseSQLite> DatabaseSQLite::create(const std::filesystem::path& path,
                                                       const std::string& documentation) {
    std::shared_ptr<DatabaseSQLite> database;
    // The work is passed as a callback so that a failure in createOn happens inside createFile,
    // which can then remove the new file. The database pointer is captured by reference and filled
    // in there.
    SQLiteHelper::createFile(path, DatabaseSQLiteComponent, [&](const std::shared_ptr<SQLite>& connection) {
        database = createOn(connection, false, documentation);
    });
    return database;
}

std::shared_ptr<DatabaseSQLite> DatabaseSQLite::createInMemory() {
    return createOn(SQLite::make(DatabaseSQLiteInMemoryPath), true, "In Memory");
}

std::shared_ptr<DatabaseSQLite> DatabaseSQLite::open(const std::filesystem::path& path, bool readOnly) {
    std::shared_ptr<SQLite> connection = SQLiteHelper::openFile(path, readOnly, DatabaseSQLiteComponent);
    // Tested before the version, codec and definitions are looked up, so that a file with another
    // schema is reported as such and not through a later error about its contents.
    if (!SQLiteTableAttachment::hasTables(connection)) {
        throw SQLiteTableAttachmentErrors::schemaNotCompatible(DatabaseSQLiteComponent, "open", path);
    }
    SQLiteHelper::checkVersion(connection, DatabaseSQLiteComponent, "open");
    std::shared_ptr<StreamCodecInstancing> codec = SQLiteHelper::codec(connection);
    // Starts from an empty set and merges the stored definitions into it, which gives this object
    // a Definitions of its own to hold.
    std::shared_ptr<Definitions> definitions = Definitions::make();
    definitions->extend(SQLiteHelper::definitions(connection));
    return std::make_shared<DatabaseSQLite>(Token{}, std::move(connection), std::move(codec), std::move(definitions));
}

// A missing path gives false without opening anything, and an existing file is opened read-only.
// The version and the codec are not looked at, so true does not promise that open will succeed.
// Nothing is caught here: an error while opening reaches the caller.
bool DatabaseSQLite::isCompatible(const std::filesystem::path& path) {
    if (!SQLiteHelper::pathExists(path)) {
        return false;
    }
    const std::shared_ptr<SQLite> connection = SQLiteHelper::openSQLite(path, true);
    return SQLiteTableAttachment::hasTables(connection);
}

void DatabaseSQLite::close() { connection_->close(); }

// Takes no SQLite::Call, so that it can answer while another thread's operation is still running.
bool DatabaseSQLite::isClosed() { return connection_->isClosed(); }

void DatabaseSQLite::beginTransaction(std::int32_t mode) {
    const SQLite::Call call(*connection_);
    connection_->beginTransaction(mode);
}

void DatabaseSQLite::commit() {
    const SQLite::Call call(*connection_);
    // Checked before the transaction test so that a closed database is reported as closed and not
    // as having no transaction.
    connection_->checkOpen(DatabaseSQLiteComponent, "commit");
    if (!connection_->inTransaction()) {
        throw SQLiteErrors::commitWithoutTransaction(DatabaseSQLiteComponent);
    }
    connection_->commit();
}

// Unlike commit, this makes no transaction test of its own and leaves that case to the connection.
void DatabaseSQLite::rollback() {
    const SQLite::Call call(*connection_);
    connection_->rollback();
}

bool DatabaseSQLite::inTransaction() {
    const SQLite::Call call(*connection_);
    return connection_->inTransaction();
}

std::int64_t DatabaseSQLite::dataVersion() {
    const SQLite::Call call(*connection_);
    return connection_->dataVersion();
}

std::filesystem::path DatabaseSQLite::path() { return connection_->path(); }

std::string DatabaseSQLite::codecName() {
    const SQLite::Call call(*connection_);
    return SQLiteHelper::codecName(connection_);
}

UUId DatabaseSQLite::uuid() {
    const SQLite::Call call(*connection_);
    return SQLiteHelper::uuid(connection_);
}

std::string DatabaseSQLite::documentation() {
    const SQLite::Call call(*connection_);
    return SQLiteHelper::documentation(connection_);
}

// Returns the held object itself, not a copy. After extendDefinitions, earlier callers keep the
// previous object, which stays alive through their pointer but gains no new types.
std::shared_ptr<Definitions> DatabaseSQLite::definitions() {
    const SQLite::Call call(*connection_);
    return definitions_;
}

DefinitionsExtendInfo DatabaseSQLite::extendDefinitions(const std::shared_ptr<Definitions>& definitions) {
    const SQLite::Call call(*connection_);
    connection_->checkOpen(DatabaseSQLiteComponent, "extendDefinitions");
    // The method needs a transaction of its own: inside the caller's, its commit or rollback would
    // also end the caller's work.
    if (connection_->inTransaction()) {
        throw SQLiteErrors::transactionInProgress(DatabaseSQLiteComponent, "extendDefinitions");
    }
    // Stands outside the try block because there is nothing to roll back when the begin itself
    // fails.
    connection_->beginTransaction(SQLite::Exclusive);
    try {
        // Starts from the stored definitions, not the held ones, because another connection may
        // have extended the file since it was opened. If the object holds type A, the file has A
        // and B, and the caller adds C, the result is A, B and C; starting from the held set would
        // lose B. The exclusive transaction keeps other writers out between this read and the
        // write.
        std::shared_ptr<Definitions> stored = SQLiteHelper::definitions(connection_);
        DefinitionsExtendInfo info = stored->extend(definitions);
        SQLiteHelper::setDefinitions(connection_, codec_, stored);
        connection_->commit();
        // Replaced only after the commit, by a pointer move that cannot throw, so the held
        // definitions never contain types that failed to be stored.
        definitions_ = std::move(stored);
        return info;
    } catch (...) {
        // SQLite can end a transaction by itself on some errors. The test avoids a second
        // rollback, whose own error would hide the one rethrown below.
        if (connection_->inTransaction()) {
            connection_->rollback();
        }
        throw;
    }
}

// Computed from the held definitions, not the file: an extension made through another connection
// does not show until this object extends its own or the file is opened again.
std::string DatabaseSQLite::definitionsHexDigest() {
    const SQLite::Call call(*connection_);
    return definitions_->hexdigest();
}

std::shared_ptr<BlobStatistics> DatabaseSQLite::blobStatistics() {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::statistics(connection_);
}

std::set<BlobId> DatabaseSQLite::blobIds() {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::ids(connection_);
}

std::shared_ptr<BlobInfo> DatabaseSQLite::blobInfo(const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::info(connection_, blobId);
}

std::vector<std::shared_ptr<BlobInfo>> DatabaseSQLite::blobInfos(const std::set<BlobId>& blobIds) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::infos(connection_, blobIds);
}

std::optional<Blob> DatabaseSQLite::blob(const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    return SQLiteTableBlob::get(connection_, blobId);
}

void DatabaseSQLite::blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::blobRead(connection_, rowId, destination, size);
}

BlobId DatabaseSQLite::createBlob(const BlobLayout& blobLayout, const Blob& blob) {
    const SQLite::Call call(*connection_);
    requireTransaction("createBlob");
    // The id is derived from the layout and the bytes together, so equal bytes under the same
    // layout give the same id. The caller learns it only from the return value.
    const BlobId blobId = BlobId::fromContent(blobLayout, blob);
    SQLiteTableBlob::create(connection_, blobId, blobLayout, blob);
    return blobId;
}

// The content's id cannot be known before the last byte has arrived, so the stream goes by a UUId
// until blobStreamClose gives it its BlobId.
UUId DatabaseSQLite::blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) {
    const SQLite::Call call(*connection_);
    requireTransaction("blobStreamCreate");
    return SQLiteTableBlob::streamCreate(connection_, blobLayout, size);
}

void DatabaseSQLite::blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                                     std::uint64_t offset) {
    const SQLite::Call call(*connection_);
    requireTransaction("blobStreamWrite");
    SQLiteTableBlob::streamWrite(connection_, streamId, bytes, count, offset);
}

// The blob id is taken as given and not recomputed here, so the caller must have derived it from
// the stream's layout and all of its bytes.
void DatabaseSQLite::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    requireTransaction("blobStreamClose");
    SQLiteTableBlob::streamClose(connection_, streamId, blobId);
}

// Asks for no transaction, unlike the other stream steps. Cleanup after a failed append or close
// is thus not refused with the code 22 error, which would replace the original failure, when the
// transaction has already ended.
void DatabaseSQLite::blobStreamDelete(const UUId& streamId) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::streamDelete(connection_, streamId);
}

// First step of filling a blob whose id is known beforehand: reserve the size, write the parts
// with writeBlob, then call freezeBlob. For 8 bytes, two writes of 4 at offsets 0 and 4 fill it.
// It must be frozen before a document that refers to it can be set.
bool DatabaseSQLite::createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size) {
    const SQLite::Call call(*connection_);
    requireTransaction("createZeroBlob");
    SQLiteBlobErrors::checkBlobId(DatabaseSQLiteComponent, "createZeroBlob", blobId);
    return SQLiteTableBlob::createZero(connection_, blobId, blobLayout, size);
}

void DatabaseSQLite::writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count,
                               std::uint64_t offset) {
    const SQLite::Call call(*connection_);
    requireTransaction("writeBlob");
    SQLiteTableBlob::write(connection_, blobId, bytes, count, offset);
}

bool DatabaseSQLite::freezeBlob(const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    requireTransaction("freezeBlob");
    SQLiteBlobErrors::checkBlobId(DatabaseSQLiteComponent, "freezeBlob", blobId);
    return SQLiteTableBlob::freeze(connection_, blobId);
}

void DatabaseSQLite::readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size,
                              std::uint64_t offset) {
    const SQLite::Call call(*connection_);
    SQLiteTableBlob::read(connection_, blobId, destination, size, offset);
}

bool DatabaseSQLite::delBlob(const BlobId& blobId) {
    const SQLite::Call call(*connection_);
    requireTransaction("delBlob");
    return SQLiteTableBlob::del(connection_, blobId);
}

// Callers hold a SQLite::Call from before this test until their write is done, so no other
// thread's commit or rollback can slip in between. The open check comes first so that a closed
// database gets its own error.
void DatabaseSQLite::requireTransaction(const std::string& operation) const {
    connection_->checkOpen(DatabaseSQLiteComponent, operation);
    if (!connection_->inTransaction()) {
        throw SQLiteErrors::mutateWithoutTransaction(DatabaseSQLiteComponent, operation);
    }
}

// The value is a pointer to a shared pointer to tell two cases apart: nullptr means that the
// operation has no value to check, while the address of an empty shared pointer means that the
// caller passed a null value, which is an error.
void DatabaseSQLite::checkDocumentKey(const std::string& operation, const std::shared_ptr<Attachment>& attachment,
                                      const std::shared_ptr<ValueKey>& key,
                                      const std::shared_ptr<Value>* value) const {
    checkDocumentArguments(DatabaseSQLiteComponent, operation, *definitions_, attachment, key, value);
}

std::shared_ptr<ValueSet> DatabaseSQLite::keys(const std::shared_ptr<Attachment>& attachment) {
    const SQLite::Call call(*connection_);
    // There is no key to check, so checkDocumentKey is not used; this test must come before the
    // attachment is dereferenced below.
    if (!attachment) {
        throw ContainerErrors::unexpectedNullValue(DatabaseSQLiteComponent, "keys");
    }
    definitions_->checkAttachment(attachment->runtimeId());
    std::shared_ptr<ValueSet> result = ValueSet::make(attachment->keysType());
    for (const SQLiteTableAttachment::Key& record : SQLiteTableAttachment::keys(connection_, attachment->runtimeId())) {
        // A row holds only ids. The key type comes from the attachment and the concept is looked
        // up in the held definitions by its runtime id.
        result->add(ValueKey::make(attachment->typeKey(), definitions_->checkConcept(record.conceptRuntimeId),
                                   record.instanceId));
    }
    return result;
}

bool DatabaseSQLite::has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) {
    const SQLite::Call call(*connection_);
    checkDocumentKey("has", attachment, key, nullptr);
    return SQLiteTableAttachment::has(connection_, attachment->runtimeId(), databaseSQLiteKeyRecord(*key));
}

std::shared_ptr<ValueOptional> DatabaseSQLite::get(const std::shared_ptr<Attachment>& attachment,
                                                   const std::shared_ptr<ValueKey>& key) {
    const SQLite::Call call(*connection_);
    checkDocumentKey("get", attachment, key, nullptr);
    const std::optional<Blob> bytes =
        SQLiteTableAttachment::get(connection_, attachment->runtimeId(), databaseSQLiteKeyRecord(*key));
    // A missing document is not an error: the result is an empty optional that still carries the
    // attachment's optional document type.
    if (!bytes) {
        return ValueOptional::make(attachment->optionalDocumentType());
    }
    // The bytes are decoded as the attachment's document type with the codec that set encodes
    // with, so both must go on using the same one.
    return ValueOptional::make(attachment->optionalDocumentType(),
                               ValueDecoder::decode(*bytes, codec_, attachment->documentType(), definitions_, false));
}

bool DatabaseSQLite::set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                         const std::shared_ptr<Value>& value) {
    const SQLite::Call call(*connection_);
    requireTransaction("set");
    // Passes the value's address so that a null value is rejected here, before collectBlobIds
    // walks through it.
    checkDocumentKey("set", attachment, key, &value);
    // Runs before the write, so a document with a missing blob leaves the stored one untouched. If
    // a value uses blobs X and Y and only X is stored, the error names Y.
    for (const BlobId& blobId : collectBlobIds(std::static_pointer_cast<const Value>(value))) {
        if (!SQLiteTableBlob::info(connection_, blobId)) {
            throw DatabaseErrors::missingBlob(DatabaseSQLiteComponent, blobId);
        }
    }
    // The value is encoded before the table function is entered, so an encoding failure also
    // leaves the old document in place.
    return SQLiteTableAttachment::set(connection_, attachment->runtimeId(), databaseSQLiteKeyRecord(*key),
                                      ValueEncoder::encode(value, codec_));
}

// Removes only the document's row; the blobs it referred to are not touched here and need delBlob.
bool DatabaseSQLite::del(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) {
    const SQLite::Call call(*connection_);
    requireTransaction("del");
    checkDocumentKey("del", attachment, key, nullptr);
    return SQLiteTableAttachment::del(connection_, attachment->runtimeId(), databaseSQLiteKeyRecord(*key));
}

// Hands out the connection's own lock, not a second one, so that a caller such as Database locks
// out the same operations as SQLite::Call does. The reference stays valid as long as this driver,
// which holds the connection for its whole life.
CallLock& DatabaseSQLite::callLock() noexcept { return connection_->callLock(); }

}  // namespace Zorun
