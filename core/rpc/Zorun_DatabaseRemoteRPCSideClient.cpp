/*
 * Turns each driver operation into a request packet, sends it through the connection and unpacks
 * the reply as the type the operation returns. setDatabase fills the kept definitions and codec,
 * and the document operations depend on both to check, encode and decode locally. Operations that
 * read this kept state take the connection's call lock first; the exchanges inside take it again
 * on the same thread, so the lock has to stay re-entrant. Only another setDatabase replaces the
 * kept state.
 */
#include "core/rpc/Zorun_DatabaseRemoteRPCSideClient.h"

#include "core/blobs/Zorun_BlobIdCollection.h"
#include "core/database/Zorun_DocumentChecks.h"
#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/registry/Zorun_Attachment.h"
#include "core/rpc/Zorun_DatabaseRemoteErrors.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/rpc/Zorun_RPCSideClientCall.h"
#include "core/storage/Zorun_DatabaseErrors.h"
#include "core/storage/Zorun_SQLiteBlobErrors.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/streams/Zorun_Codec.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueKey.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"

#include <cstring>

namespace Zorun {

namespace {

const std::string DatabaseRemoteSideClientComponent = "Zorun.DatabaseRemoteRPCSideClient";

using DatabaseReply = RPCSideClientCall;

// A zero count returns before the pointer is used, so null is accepted with it. Otherwise the
// range is half-open: a count of 3 takes bytes[0] to bytes[2].
Blob databaseRemoteBytesOf(const std::uint8_t* bytes, std::uint64_t count) {
    return count == 0 ? Blob() : Blob(bytes, bytes + count);
}

// The key as packets carry it: its instance id and the runtime id of its concept.
RPCPacketKey databaseRemoteKeyRecord(const ValueKey& key) {
    // A key without a concept is sent with a default-constructed runtime id, so the record has
    // both fields in either case.
    return RPCPacketKey{key.instanceId(), key.typeConcept() ? key.typeConcept()->runtimeId() : UUId()};
}

}  // namespace

std::shared_ptr<DatabaseRemoteRPCSideClient> DatabaseRemoteRPCSideClient::make(std::shared_ptr<Socket> socket) {
    return std::make_shared<DatabaseRemoteRPCSideClient>(std::move(socket));
}

// The kept definitions and codec start out null, which is the state currentDefinitions reports as
// no selected database.
DatabaseRemoteRPCSideClient::DatabaseRemoteRPCSideClient(std::shared_ptr<Socket> socket)
    : connection_(RPCConnection::make(std::move(socket), makeRemoteDatabasingProtocol())) {}

// Blocks until the reply is decoded. The component name passed here is the one that a connection
// closed during the exchange is reported under.
std::shared_ptr<RPCPacket> DatabaseRemoteRPCSideClient::call(const RPCPacket& request) {
    return connection_->call(DatabaseRemoteSideClientComponent, request);
}

// Returns a reference to the member itself, so the caller must hold the call lock for as long as
// it uses the result: a setDatabase on another thread would replace the pointer under it.
const std::shared_ptr<Definitions>& DatabaseRemoteRPCSideClient::currentDefinitions(
    const std::string& function) const {
    if (!currentDefinitions_)
        throw DatabaseRemoteErrors::noCurrentDatabase(DatabaseRemoteSideClientComponent, function);
    return currentDefinitions_;
}

void DatabaseRemoteRPCSideClient::setDatabase(const std::string& database) {
    // One lock spans the three exchanges. Without it another thread could send a request between
    // them, or read a document with the definitions of one database and the codec of another.
    const CallLock::Scope scope(connection_->callLock());
    // Selection has to come first: the two requests after it carry no database name.
    DatabaseReply::returnVoid(call(*RPCPacketCallSetDatabase::make(std::string(database))));
    // The reply's definitions were made by its decoder, so they are not const objects.
    currentDefinitions_ = std::const_pointer_cast<Definitions>(
        DatabaseReply::returnDefinitions(call(*RPCPacketCallDefinitions::make())));
    // The server gives its codec by name; the object resolved from it is kept because get and set
    // need it for every document.
    currentCodec_ = Codec::check(DatabaseReply::returnString(call(*RPCPacketCallCodecName::make())));
}

// Reads no kept state, so it also works before a database is selected.
std::vector<std::string> DatabaseRemoteRPCSideClient::databases() {
    return DatabaseReply::returnVectorOfString(call(*RPCPacketCallDatabases::make()));
}

// No lock is taken here on purpose: a call on another thread may hold it while waiting for the
// peer, and the connection's close first shuts the socket down to end that wait.
void DatabaseRemoteRPCSideClient::close() { connection_->close(); }
bool DatabaseRemoteRPCSideClient::isClosed() { return connection_->isClosed(); }

// The call lock is held for this exchange only, so requests of other threads sharing the client
// can fall between it and commit or rollback. A caller that needs the transaction to itself can
// hold callLock() across the whole of it.
void DatabaseRemoteRPCSideClient::beginTransaction(std::int32_t mode) {
    DatabaseReply::returnVoid(call(*RPCPacketCallBeginTransaction::make(static_cast<TransactionMode>(mode))));
}
void DatabaseRemoteRPCSideClient::commit() { DatabaseReply::returnVoid(call(*RPCPacketCallCommit::make())); }
void DatabaseRemoteRPCSideClient::rollback() { DatabaseReply::returnVoid(call(*RPCPacketCallRollback::make())); }
bool DatabaseRemoteRPCSideClient::inTransaction() {
    return DatabaseReply::returnBool(call(*RPCPacketCallInTransaction::make()));
}
std::int64_t DatabaseRemoteRPCSideClient::dataVersion() {
    return DatabaseReply::returnInt64(call(*RPCPacketCallDataVersion::make()));
}
std::filesystem::path DatabaseRemoteRPCSideClient::path() {
    return DatabaseReply::returnString(call(*RPCPacketCallPath::make()));
}
std::string DatabaseRemoteRPCSideClient::codecName() {
    return DatabaseReply::returnString(call(*RPCPacketCallCodecName::make()));
}
UUId DatabaseRemoteRPCSideClient::uuid() { return DatabaseReply::returnUUId(call(*RPCPacketCallUUId::make())); }
std::string DatabaseRemoteRPCSideClient::documentation() {
    return DatabaseReply::returnString(call(*RPCPacketCallDocumentation::make()));
}
// The lock covers the copying of the shared pointer, which a setDatabase on another thread could
// be replacing. The caller receives the very object used for later checks and decoding, so
// changing it affects those too; after a new selection it still holds the earlier one.
std::shared_ptr<Definitions> DatabaseRemoteRPCSideClient::definitions() {
    const CallLock::Scope scope(connection_->callLock());
    return currentDefinitions("definitions");
}
// An attachment added this way stays unknown to keys, has, get, set and del until setDatabase
// fetches the definitions again.
DefinitionsExtendInfo DatabaseRemoteRPCSideClient::extendDefinitions(const std::shared_ptr<Definitions>& definitions) {
    return DatabaseReply::returnDefinitionsExtendInfo(call(*RPCPacketCallExtendDefinitions::make(definitions)));
}
std::string DatabaseRemoteRPCSideClient::definitionsHexDigest() {
    const CallLock::Scope scope(connection_->callLock());
    return currentDefinitions("definitionsHexDigest")->hexdigest();
}

std::shared_ptr<BlobStatistics> DatabaseRemoteRPCSideClient::blobStatistics() {
    return DatabaseReply::returnBlobStatistics(call(*RPCPacketCallBlobStatistics::make()));
}
std::set<BlobId> DatabaseRemoteRPCSideClient::blobIds() {
    return DatabaseReply::returnSetOfBlobId(call(*RPCPacketCallBlobIds::make()));
}
// A null result stands for a blob the server lacks; set relies on this to find missing references.
std::shared_ptr<BlobInfo> DatabaseRemoteRPCSideClient::blobInfo(const BlobId& blobId) {
    return DatabaseReply::returnBlobInfo(call(*RPCPacketCallBlobInfo::make(blobId)));
}
std::vector<std::shared_ptr<BlobInfo>> DatabaseRemoteRPCSideClient::blobInfos(const std::set<BlobId>& blobIds) {
    return DatabaseReply::returnVectorOfBlobInfo(call(*RPCPacketCallBlobInfos::make(std::set<BlobId>(blobIds))));
}
std::optional<Blob> DatabaseRemoteRPCSideClient::blob(const BlobId& blobId) {
    return DatabaseReply::returnOptionalBlob(call(*RPCPacketCallBlob::make(blobId)));
}

void DatabaseRemoteRPCSideClient::blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) {
    const Blob bytes = DatabaseReply::returnBlob(call(*RPCPacketCallBlobRead::make(rowId, size)));
    // The length must be checked before copying, since memcpy would read past the end of a shorter
    // reply. With size 100 and 60 bytes received, this throws and the destination is untouched.
    if (bytes.size() != size)
        throw SQLiteErrors::blobSizeMismatch(DatabaseRemoteSideClientComponent, "blobRead", rowId, size,
                                             bytes.size());
    // Zero bytes skip memcpy, which requires valid pointers even for a count of zero, while either
    // pointer may be null here.
    if (size > 0) std::memcpy(destination, bytes.data(), size);
}

BlobId DatabaseRemoteRPCSideClient::createBlob(const BlobLayout& blobLayout, const Blob& blob) {
    const BlobId blobId = BlobId::fromContent(blobLayout, blob);
    // The reply is unpacked before the id is returned, so a failed exchange throws instead of
    // handing out the id of a blob that was not stored.
    DatabaseReply::returnBlobId(call(*RPCPacketCallCreateBlob::make(blobLayout, Blob(blob))));
    return blobId;
}
// The returned id ties the later stream calls together, each a separate exchange. A blob of 10
// bytes could go as create with size 10, a write of 6 bytes at offset 0, a write of 4 at offset 6,
// then a close with the blob's id.
UUId DatabaseRemoteRPCSideClient::blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) {
    return DatabaseReply::returnUUId(call(*RPCPacketCallBlobStreamCreate::make(blobLayout, size)));
}
void DatabaseRemoteRPCSideClient::blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes, std::uint64_t count,
                                                  std::uint64_t offset) {
    DatabaseReply::returnVoid(
        call(*RPCPacketCallBlobStreamWrite::make(streamId, databaseRemoteBytesOf(bytes, count), offset)));
}
void DatabaseRemoteRPCSideClient::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    DatabaseReply::returnVoid(call(*RPCPacketCallBlobStreamClose::make(streamId, blobId)));
}
void DatabaseRemoteRPCSideClient::blobStreamDelete(const UUId& streamId) {
    DatabaseReply::returnVoid(call(*RPCPacketCallBlobStreamDelete::make(streamId)));
}
// Unlike a stream, this way of writing in parts addresses the blob by its own id, so the caller
// must know that id before any byte is sent.
bool DatabaseRemoteRPCSideClient::createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout,
                                                 std::uint64_t size) {
    return DatabaseReply::returnBool(call(*RPCPacketCallCreateZeroBlob::make(blobId, blobLayout, size)));
}
void DatabaseRemoteRPCSideClient::writeBlob(const BlobId& blobId, const std::uint8_t* bytes, std::uint64_t count,
                                            std::uint64_t offset) {
    DatabaseReply::returnVoid(
        call(*RPCPacketCallWriteBlob::make(blobId, databaseRemoteBytesOf(bytes, count), offset)));
}
bool DatabaseRemoteRPCSideClient::freezeBlob(const BlobId& blobId) {
    return DatabaseReply::returnBool(call(*RPCPacketCallFreezeBlob::make(blobId)));
}
void DatabaseRemoteRPCSideClient::readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size,
                                           std::uint64_t offset) {
    const Blob bytes = DatabaseReply::returnBlob(call(*RPCPacketCallReadBlob::make(blobId, size, offset)));
    if (bytes.size() != size)
        throw SQLiteBlobErrors::sizeMismatch(DatabaseRemoteSideClientComponent, "readBlob", blobId, size,
                                             bytes.size());
    // The offset counts within the blob, not the buffer: size 4 at offset 8 fills destination[0]
    // to destination[3].
    if (size > 0) std::memcpy(destination, bytes.data(), size);
}
bool DatabaseRemoteRPCSideClient::delBlob(const BlobId& blobId) {
    return DatabaseReply::returnBool(call(*RPCPacketCallDelBlob::make(blobId)));
}

// The value comes as a pointer to a shared pointer to keep two cases apart: a null outer pointer
// means the operation has no value to check, as in has, get and del, while an outer pointer to a
// null value is refused. The caller must hold the call lock, because the kept definitions are
// read.
void DatabaseRemoteRPCSideClient::checkDocument(const std::string& operation,
                                                const std::shared_ptr<Attachment>& attachment,
                                                const std::shared_ptr<ValueKey>& key,
                                                const std::shared_ptr<Value>* value) const {
    checkDocumentArguments(DatabaseRemoteSideClientComponent, operation, *currentDefinitions(operation), attachment,
                           key, value);
}

std::shared_ptr<ValueSet> DatabaseRemoteRPCSideClient::keys(const std::shared_ptr<Attachment>& attachment) {
    const CallLock::Scope scope(connection_->callLock());
    // Tested before anything else because the lines below dereference the attachment; a null one
    // is therefore reported even when no database is selected.
    if (!attachment) throw ContainerErrors::unexpectedNullValue(DatabaseRemoteSideClientComponent, "keys");
    // This reference outlives an exchange, which is sound only because the lock keeps setDatabase
    // out until the function returns.
    const std::shared_ptr<Definitions>& definitions = currentDefinitions("keys");
    definitions->checkAttachment(attachment->runtimeId());
    const std::vector<RPCPacketKey> records =
        DatabaseReply::returnVectorOfKey(call(*RPCPacketCallKeysInAttachment::make(attachment->runtimeId())));
    std::shared_ptr<ValueSet> keys = ValueSet::make(attachment->keysType());
    // A record holds just an instance id and a concept's runtime id, the reverse of
    // databaseRemoteKeyRecord. The key type comes from the attachment and the concept from the
    // kept definitions; an exception on one record discards the whole set.
    for (const RPCPacketKey& record : records)
        keys->add(ValueKey::make(attachment->typeKey(), definitions->checkConcept(record.conceptRuntimeId),
                                 record.instanceId));
    return keys;
}

bool DatabaseRemoteRPCSideClient::has(const std::shared_ptr<Attachment>& attachment,
                                      const std::shared_ptr<ValueKey>& key) {
    // Needed even for a single exchange: without it, another thread could select a different
    // database between the check and the request.
    const CallLock::Scope scope(connection_->callLock());
    // Must precede building the packet, which dereferences the key that this check refuses when
    // null.
    checkDocument("has", attachment, key, nullptr);
    return DatabaseReply::returnBool(
        call(*RPCPacketCallHasInAttachment::make(attachment->runtimeId(), databaseRemoteKeyRecord(*key))));
}

std::shared_ptr<ValueOptional> DatabaseRemoteRPCSideClient::get(const std::shared_ptr<Attachment>& attachment,
                                                                const std::shared_ptr<ValueKey>& key) {
    const CallLock::Scope scope(connection_->callLock());
    checkDocument("get", attachment, key, nullptr);
    const std::optional<Blob> bytes = DatabaseReply::returnOptionalBlob(
        call(*RPCPacketCallGetInAttachment::make(attachment->runtimeId(), databaseRemoteKeyRecord(*key))));
    // An absent document is a normal result, not an error: the optional is empty but still carries
    // the attachment's type.
    if (!bytes) return ValueOptional::make(attachment->optionalDocumentType());
    // The lock is still held, so the codec and definitions belong to the database that supplied
    // these bytes.
    return ValueOptional::make(
        attachment->optionalDocumentType(),
        ValueDecoder::decode(*bytes, currentCodec_, attachment->documentType(), currentDefinitions_, false));
}

bool DatabaseRemoteRPCSideClient::set(const std::shared_ptr<Attachment>& attachment,
                                      const std::shared_ptr<ValueKey>& key, const std::shared_ptr<Value>& value) {
    const CallLock::Scope scope(connection_->callLock());
    checkDocument("set", attachment, key, &value);
    // Each referenced blob costs one exchange, so a value with three blobs takes four in all. The
    // lock held throughout keeps threads sharing this client from deleting one of them before the
    // document is sent.
    for (const BlobId& blobId : collectBlobIds(std::static_pointer_cast<const Value>(value)))
        if (!blobInfo(blobId)) throw DatabaseErrors::missingBlob(DatabaseRemoteSideClientComponent, blobId);
    // The value is encoded while the request is being built, so an encoding failure leaves the
    // document request unsent.
    return DatabaseReply::returnBool(call(*RPCPacketCallSetInAttachment::make(
        attachment->runtimeId(), databaseRemoteKeyRecord(*key), ValueEncoder::encode(value, currentCodec_))));
}

bool DatabaseRemoteRPCSideClient::del(const std::shared_ptr<Attachment>& attachment,
                                      const std::shared_ptr<ValueKey>& key) {
    // Keeps the check and the request on the same selected database, as in has. No documents are
    // cached on this side, so a deletion leaves nothing here to update.
    const CallLock::Scope scope(connection_->callLock());
    checkDocument("del", attachment, key, nullptr);
    return DatabaseReply::returnBool(
        call(*RPCPacketCallDelInAttachment::make(attachment->runtimeId(), databaseRemoteKeyRecord(*key))));
}

}  // namespace Zorun
