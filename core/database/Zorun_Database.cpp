/*
 * Binds one driver to a shared facade and passes calls through to it. The static factories pick
 * the driver: SQLite for files and memory, the remote one for a server. Apart from close and
 * isClosed, an operation on the object takes the driver's call lock, asks the driver and has its
 * result built before the lock is released. The blob stream calls go through BlobStreamDriving
 * instead and must come in the order create, append, close.
 */
#include "core/database/Zorun_Database.h"

#include "core/database/Zorun_DatabaseSQLite.h"
#include "core/rpc/Zorun_DatabaseRemote.h"
#include "core/storage/Zorun_BlobStreamDriving.h"

namespace Zorun {

// std::make_shared needs a public constructor, so the constructor is public but asks for a Token,
// a private type that outside code cannot name.
std::shared_ptr<Database> Database::make(std::shared_ptr<Databasing> driver) {
    return std::make_shared<Database>(Token{}, std::move(driver));
}

std::shared_ptr<Database> Database::createInMemory() { return make(DatabaseSQLite::createInMemory()); }

std::shared_ptr<Database> Database::create(const std::filesystem::path& path, const std::string& documentation) {
    return make(DatabaseSQLite::create(path, documentation));
}

std::shared_ptr<Database> Database::open(const std::filesystem::path& path, bool readOnly) {
    return make(DatabaseSQLite::open(path, readOnly));
}

// Works on the path alone: no Database is built, so there is no driver lock to take.
bool Database::isCompatible(const std::filesystem::path& path) { return DatabaseSQLite::isCompatible(path); }

// Initialised at run time, and read whenever connect or databases is called without a service. A
// static initialiser in another translation unit must therefore not rely on that default, since
// this string may not be constructed yet.
const std::string Database::DefaultService = "54322";

std::shared_ptr<Database> Database::connect(const std::string& database, const std::string& host,
                                            const std::string& service) {
    return make(DatabaseRemote::connect(database, host, service));
}

std::shared_ptr<Database> Database::connectLocal(const std::string& database,
                                                 const std::filesystem::path& socketPath) {
    return make(DatabaseRemote::connectLocal(database, socketPath.string()));
}

std::vector<std::string> Database::databases(const std::string& host, const std::string& service) {
    return DatabaseRemote::databases(host, service);
}

std::vector<std::string> Database::databasesLocal(const std::filesystem::path& socketPath) {
    return DatabaseRemote::databasesLocal(socketPath.string());
}

// Compares whole paths, so only the exact path "InMemory" counts; "./InMemory" has two elements
// and gives false. The SQLite driver's in-memory factory uses the same text, and the two must
// change together.
bool Database::inMemory() const {
    const CallLock::Scope held(driver_->callLock());
    return driver_->path() == std::filesystem::path("InMemory");
}

// The result is built while the lock is still held. That matters because extendDefinitions may
// replace the driver's definitions pointer from another thread.
DefinitionsConst Database::definitions() const {
    const CallLock::Scope held(driver_->callLock());
    return driver_->definitions();
}

std::shared_ptr<ValueSet> Database::keys(const std::shared_ptr<Attachment>& attachment) const {
    const CallLock::Scope held(driver_->callLock());
    return driver_->keys(attachment);
}

bool Database::has(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) const {
    const CallLock::Scope held(driver_->callLock());
    return driver_->has(attachment, key);
}

std::shared_ptr<ValueOptional> Database::get(const std::shared_ptr<Attachment>& attachment,
                                             const std::shared_ptr<ValueKey>& key) const {
    const CallLock::Scope held(driver_->callLock());
    return driver_->get(attachment, key);
}

std::shared_ptr<BlobStatistics> Database::blobStatistics() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobStatistics();
}

std::set<BlobId> Database::blobIds() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobIds();
}

std::shared_ptr<BlobInfo> Database::blobInfo(const BlobId& blobId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobInfo(blobId);
}

std::vector<std::shared_ptr<BlobInfo>> Database::blobInfos(const std::set<BlobId>& blobIds) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blobInfos(blobIds);
}

std::optional<Blob> Database::blob(const BlobId& blobId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->blob(blobId);
}

void Database::blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) {
    const CallLock::Scope held(driver_->callLock());
    driver_->blobRead(rowId, destination, size);
}

// The driver stays attached after closing, so isClosed can still be asked and later operations
// reach the driver and get its closed error.
void Database::close() { driver_->close(); }

bool Database::isClosed() { return driver_->isClosed(); }

// The lock is released when this returns, not at commit or rollback. Calls from other threads can
// run in between and then fall inside the same transaction, so threads that share the object must
// agree on who begins and ends it.
void Database::beginTransaction(std::int32_t mode) {
    const CallLock::Scope held(driver_->callLock());
    driver_->beginTransaction(mode);
}

void Database::commit() {
    const CallLock::Scope held(driver_->callLock());
    driver_->commit();
}

void Database::rollback() {
    const CallLock::Scope held(driver_->callLock());
    driver_->rollback();
}

// Tells the state at the time of the call; another thread may begin or end a transaction as soon
// as the lock is released.
bool Database::inTransaction() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->inTransaction();
}

std::filesystem::path Database::path() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->path();
}

std::string Database::codecName() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->codecName();
}

UUId Database::uuid() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->uuid();
}

std::string Database::documentation() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->documentation();
}

// With the SQLite driver this must run outside a transaction, and it puts a new Definitions object
// in place of the held one. Definitions fetched earlier do not show the added types, so fetch them
// again afterwards.
DefinitionsExtendInfo Database::extendDefinitions(const std::shared_ptr<Definitions>& definitions) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->extendDefinitions(definitions);
}

std::string Database::definitionsHexDigest() {
    const CallLock::Scope held(driver_->callLock());
    return driver_->definitionsHexDigest();
}

BlobId Database::createBlob(const BlobLayout& blobLayout, const Blob& blob) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->createBlob(blobLayout, blob);
}

// The size comes before the offset: size 16 with offset 32 asks for bytes 32 to 47 of the blob.
// The destination needs room for size bytes.
void Database::readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size, std::uint64_t offset) {
    const CallLock::Scope held(driver_->callLock());
    driver_->readBlob(blobId, destination, size, offset);
}

bool Database::delBlob(const BlobId& blobId) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->delBlob(blobId);
}

// Blobs that the value refers to must be stored first, through createBlob or a closed blob stream;
// the SQLite driver refuses the document otherwise.
bool Database::set(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key,
                   const std::shared_ptr<Value>& value) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->set(attachment, key, value);
}

bool Database::del(const std::shared_ptr<Attachment>& attachment, const std::shared_ptr<ValueKey>& key) {
    const CallLock::Scope held(driver_->callLock());
    return driver_->del(attachment, key);
}

std::shared_ptr<BlobStream> Database::blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) {
    const CallLock::Scope held(driver_->callLock());
    return BlobStreamDriving::create(*driver_, blobLayout, size);
}

// The stream must not be null. For a stream of 10 bytes, an append of 6 is written at offset 0 and
// a following append of 4 at offset 6, after which it can be closed.
void Database::blobStreamAppend(const std::shared_ptr<BlobStream>& stream, const std::uint8_t* bytes,
                                std::uint64_t count) {
    const CallLock::Scope held(driver_->callLock());
    BlobStreamDriving::append(*driver_, *stream, bytes, count);
}

BlobId Database::blobStreamClose(const std::shared_ptr<BlobStream>& stream) {
    const CallLock::Scope held(driver_->callLock());
    return BlobStreamDriving::close(*driver_, *stream);
}

}  // namespace Zorun
