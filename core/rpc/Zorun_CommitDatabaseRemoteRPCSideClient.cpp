/*
 * Turns each database operation into one request packet, sends it through call(), and lets the
 * Reply function for the result type unpack the answer. Nothing is cached, so asking twice costs
 * two exchanges. The operations share the one connection_, and call() is the single place where
 * its closed state and its errors are sorted out. blobRead and readBlob also check the reply's
 * length before they fill a caller's buffer, and the three measuring methods at the end time one
 * exchange with a steady clock.
 */
#include "core/rpc/Zorun_CommitDatabaseRemoteRPCSideClient.h"

#include "core/commits/Zorun_CommitDatabasingErrors.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/rpc/Zorun_RPCSideClientCall.h"
#include "core/storage/Zorun_SQLiteBlobErrors.h"
#include "core/storage/Zorun_SQLiteErrors.h"

#include <chrono>
#include <cstring>

namespace Zorun {

namespace {

// Passed to the connection with every request and compared again in call() to recognise the
// connection's own errors, so both uses must keep the same text.
const std::string SideClientComponent = "Zorun.CommitDatabaseRemoteRPCSideClient";

using Reply = RPCSideClientCall;

// Gives a packet factory a temporary it can take over, while the caller's const container stays as
// it was. For a vector of shared pointers this copies the pointers, not the data they point to.
template <typename Set>
Set copyOf(const Set& set) {
    return set;
}

// A count of 0 leaves the pointer unread, so a null pointer is accepted for an empty write.
Blob bytesOf(const std::uint8_t* bytes, std::uint64_t count) { return count == 0 ? Blob() : Blob(bytes, bytes + count); }

std::int64_t nowInNanoseconds() {
    // The steady clock does not jump when the system time is set; its values have meaning only as
    // differences.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whole microseconds since start.
std::int64_t elapsedMicroseconds(std::int64_t start) { return (nowInNanoseconds() - start) / 1000; }

// Megabytes per second for size megabytes moved in the elapsed microseconds.
double megabytesPerSecond(std::uint64_t size, std::int64_t microseconds) {
    // For example, 10 megabytes in 2,000,000 microseconds is 10 / 2.0, so 5 megabytes per second.
    return static_cast<double>(size) / (static_cast<double>(microseconds) / 1000000.0);
}

}  // namespace

std::shared_ptr<CommitDatabaseRemoteRPCSideClient> CommitDatabaseRemoteRPCSideClient::make(
    std::shared_ptr<Socket> socket) {
    return std::make_shared<CommitDatabaseRemoteRPCSideClient>(std::move(socket));
}

CommitDatabaseRemoteRPCSideClient::CommitDatabaseRemoteRPCSideClient(std::shared_ptr<Socket> socket)
    : connection_(RPCConnection::make(std::move(socket), makeRemoteCommitDatabasingProtocol())) {}

std::shared_ptr<RPCPacket> CommitDatabaseRemoteRPCSideClient::call(const RPCPacket& request, bool checked) {
    // The transaction calls pass checked as false and skip this test, so on a closed connection
    // they surface the connection's own error instead of connectionClosed.
    if (checked && connection_->isClosed()) throw CommitDatabasingErrors::connectionClosed(SideClientComponent);
    try {
        return connection_->call(SideClientComponent, request);
    } catch (const Error& error) {
        // Closed on another thread (or by a signal handler) between the test and the
        // call, or while the call waited on the server.
        const bool endedByClose = error.component() == Socket::component() ||
                                  (error.component() == SideClientComponent && error.domain() == "RPCErrors" &&
                                   error.code() == 12);
        // The error is replaced only when the call is checked, the connection is now closed, and
        // the error is one that a close produces. A socket error on a connection that is still
        // open therefore passes unchanged, and so does a database error from the server, even if
        // another thread closed the connection just after it arrived.
        if (!checked || !connection_->isClosed() || !endedByClose) throw;
        throw CommitDatabasingErrors::connectionClosed(SideClientComponent);
    }
}

void CommitDatabaseRemoteRPCSideClient::close() { connection_->close(); }
bool CommitDatabaseRemoteRPCSideClient::isClosed() { return connection_->isClosed(); }

// The mode travels as a TransactionMode, and the cast does not check its range; the server turns
// it back into an integer for its own driver.
void CommitDatabaseRemoteRPCSideClient::beginTransaction(std::int32_t mode) {
    Reply::returnVoid(call(*RPCPacketCallBeginTransaction::make(static_cast<TransactionMode>(mode)), false));
}
void CommitDatabaseRemoteRPCSideClient::commit() { Reply::returnVoid(call(*RPCPacketCallCommit::make(), false)); }
void CommitDatabaseRemoteRPCSideClient::rollback() { Reply::returnVoid(call(*RPCPacketCallRollback::make(), false)); }
bool CommitDatabaseRemoteRPCSideClient::inTransaction() {
    return Reply::returnBool(call(*RPCPacketCallInTransaction::make(), false));
}

std::int64_t CommitDatabaseRemoteRPCSideClient::dataVersion() {
    return Reply::returnInt64(call(*RPCPacketCallDataVersion::make()));
}
std::filesystem::path CommitDatabaseRemoteRPCSideClient::path() {
    // The text is the path as the server's driver reports it, so it need not name a file on this
    // machine.
    return Reply::returnString(call(*RPCPacketCallPath::make()));
}
std::string CommitDatabaseRemoteRPCSideClient::codecName() {
    return Reply::returnString(call(*RPCPacketCallCodecName::make()));
}
UUId CommitDatabaseRemoteRPCSideClient::uuid() { return Reply::returnUUId(call(*RPCPacketCallUUId::make())); }
std::string CommitDatabaseRemoteRPCSideClient::documentation() {
    return Reply::returnString(call(*RPCPacketCallDocumentation::make()));
}
DefinitionsConst CommitDatabaseRemoteRPCSideClient::definitions() {
    return Reply::returnDefinitions(call(*RPCPacketCallDefinitions::make()));
}
DefinitionsExtendInfo CommitDatabaseRemoteRPCSideClient::extendDefinitions(const DefinitionsConst& other) {
    return Reply::returnDefinitionsExtendInfo(call(*RPCPacketCallExtendDefinitions::make(other)));
}
std::string CommitDatabaseRemoteRPCSideClient::definitionsHexDigest() {
    return Reply::returnString(call(*RPCPacketCallDefinitionsHexDigest::make()));
}

std::shared_ptr<BlobStatistics> CommitDatabaseRemoteRPCSideClient::blobStatistics() {
    return Reply::returnBlobStatistics(call(*RPCPacketCallBlobStatistics::make()));
}
std::set<BlobId> CommitDatabaseRemoteRPCSideClient::blobIds() {
    return Reply::returnSetOfBlobId(call(*RPCPacketCallBlobIds::make()));
}
std::shared_ptr<BlobInfo> CommitDatabaseRemoteRPCSideClient::blobInfo(const BlobId& blobId) {
    return Reply::returnBlobInfo(call(*RPCPacketCallBlobInfo::make(blobId)));
}
std::vector<std::shared_ptr<BlobInfo>> CommitDatabaseRemoteRPCSideClient::blobInfos(const std::set<BlobId>& blobIds) {
    return Reply::returnVectorOfBlobInfo(call(*RPCPacketCallBlobInfos::make(copyOf(blobIds))));
}
std::optional<Blob> CommitDatabaseRemoteRPCSideClient::blob(const BlobId& blobId) {
    return Reply::returnOptionalBlob(call(*RPCPacketCallBlob::make(blobId)));
}

void CommitDatabaseRemoteRPCSideClient::blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) {
    const Blob bytes = Reply::returnBlob(call(*RPCPacketCallBlobRead::make(rowId, size)));
    // Tested before the copy because memcpy reads size bytes from the reply: with a size of 8 and
    // a reply of 5 it would run past the end.
    if (bytes.size() != size)
        throw SQLiteErrors::blobSizeMismatch(SideClientComponent, "blobRead", rowId, size, bytes.size());
    // An empty blob may have a null data pointer, which memcpy does not accept even for a length
    // of 0.
    if (size > 0) std::memcpy(destination, bytes.data(), size);
}

bool CommitDatabaseRemoteRPCSideClient::createBlob(const BlobId& blobId, const BlobLayout& blobLayout,
                                                   const Blob& blob) {
    return Reply::returnBool(call(*RPCPacketCallCreateBlobWithId::make(blobId, blobLayout, copyOf(blob))));
}
// Returns the id the server gave the stream; blobStreamWrite, blobStreamClose and blobStreamDelete
// pass it back to name the stream. The blob id comes in only at the close.
UUId CommitDatabaseRemoteRPCSideClient::blobStreamCreate(const BlobLayout& blobLayout, std::uint64_t size) {
    return Reply::returnUUId(call(*RPCPacketCallBlobStreamCreate::make(blobLayout, size)));
}
void CommitDatabaseRemoteRPCSideClient::blobStreamWrite(const UUId& streamId, const std::uint8_t* bytes,
                                                        std::uint64_t count, std::uint64_t offset) {
    Reply::returnVoid(call(*RPCPacketCallBlobStreamWrite::make(streamId, bytesOf(bytes, count), offset)));
}
void CommitDatabaseRemoteRPCSideClient::blobStreamClose(const UUId& streamId, const BlobId& blobId) {
    Reply::returnVoid(call(*RPCPacketCallBlobStreamClose::make(streamId, blobId)));
}
void CommitDatabaseRemoteRPCSideClient::blobStreamDelete(const UUId& streamId) {
    Reply::returnVoid(call(*RPCPacketCallBlobStreamDelete::make(streamId)));
}
// Only the size crosses the connection, not the zero bytes; content can follow through writeBlob,
// each call carrying its own offset.
bool CommitDatabaseRemoteRPCSideClient::createZeroBlob(const BlobId& blobId, const BlobLayout& blobLayout,
                                                       std::uint64_t size) {
    return Reply::returnBool(call(*RPCPacketCallCreateZeroBlob::make(blobId, blobLayout, size)));
}
void CommitDatabaseRemoteRPCSideClient::writeBlob(const BlobId& blobId, const std::uint8_t* bytes,
                                                  std::uint64_t count, std::uint64_t offset) {
    Reply::returnVoid(call(*RPCPacketCallWriteBlob::make(blobId, bytesOf(bytes, count), offset)));
}
bool CommitDatabaseRemoteRPCSideClient::freezeBlob(const BlobId& blobId) {
    return Reply::returnBool(call(*RPCPacketCallFreezeBlob::make(blobId)));
}

void CommitDatabaseRemoteRPCSideClient::readBlob(const BlobId& blobId, std::uint8_t* destination, std::uint64_t size,
                                                 std::uint64_t offset) {
    // Keeps the exact-length rule of blobRead, with the blob named by id and an offset added. The
    // server compares offset and size with the stored length first, so a range past the end comes
    // back as its error, not as a short reply.
    const Blob bytes = Reply::returnBlob(call(*RPCPacketCallReadBlob::make(blobId, size, offset)));
    if (bytes.size() != size)
        throw SQLiteBlobErrors::sizeMismatch(SideClientComponent, "readBlob", blobId, size, bytes.size());
    if (size > 0) std::memcpy(destination, bytes.data(), size);
}

std::set<BlobId> CommitDatabaseRemoteRPCSideClient::unknownBlobIds(const std::set<BlobId>& blobIds) {
    return Reply::returnSetOfBlobId(call(*RPCPacketCallUnknownBlobIds::make(copyOf(blobIds))));
}
std::vector<std::shared_ptr<BlobData>> CommitDatabaseRemoteRPCSideClient::blobDatas(const std::set<BlobId>& blobIds) {
    return Reply::returnVectorOfBlobData(call(*RPCPacketCallBlobDatas::make(copyOf(blobIds))));
}
std::set<BlobId> CommitDatabaseRemoteRPCSideClient::createBlobs(const std::vector<std::shared_ptr<BlobData>>& blobDatas) {
    return Reply::returnSetOfBlobId(call(*RPCPacketCallCreateBlobs::make(copyOf(blobDatas))));
}

std::set<CommitId> CommitDatabaseRemoteRPCSideClient::commitIds() {
    return Reply::returnSetOfCommitId(call(*RPCPacketCallCommitIds::make()));
}
std::set<CommitId> CommitDatabaseRemoteRPCSideClient::headCommitIds() {
    return Reply::returnSetOfCommitId(call(*RPCPacketCallHeadCommitIds::make()));
}
std::set<CommitId> CommitDatabaseRemoteRPCSideClient::childrenCommitIds(const CommitId& commitId) {
    return Reply::returnSetOfCommitId(call(*RPCPacketCallChildrenCommitIds::make(commitId)));
}
std::set<CommitId> CommitDatabaseRemoteRPCSideClient::nephewCommitIds(const CommitId& commitId) {
    return Reply::returnSetOfCommitId(call(*RPCPacketCallNephewCommitIds::make(commitId)));
}
std::optional<CommitId> CommitDatabaseRemoteRPCSideClient::firstCommitId() {
    return Reply::returnOptionalCommitId(call(*RPCPacketCallFirstCommitId::make()));
}
std::optional<CommitId> CommitDatabaseRemoteRPCSideClient::lastCommitId() {
    return Reply::returnOptionalCommitId(call(*RPCPacketCallLastCommitId::make()));
}
bool CommitDatabaseRemoteRPCSideClient::commitExists(const CommitId& commitId) {
    return Reply::returnBool(call(*RPCPacketCallCommitExists::make(commitId)));
}
std::shared_ptr<CommitHeader> CommitDatabaseRemoteRPCSideClient::commitHeader(const CommitId& commitId) {
    return Reply::returnCommitHeader(call(*RPCPacketCallCommitHeader::make(commitId)));
}
// The server recomputes the commit id from the record before storing it, so a header id that does
// not match comes back as an error, not as false.
bool CommitDatabaseRemoteRPCSideClient::createCommitData(const std::shared_ptr<CommitData>& commitData) {
    return Reply::returnBool(call(*RPCPacketCallCreateCommitData::make(commitData)));
}
std::shared_ptr<CommitData> CommitDatabaseRemoteRPCSideClient::commitData(const CommitId& commitId) {
    return Reply::returnCommitData(call(*RPCPacketCallCommitData::make(commitId)));
}
std::vector<std::shared_ptr<CommitData>> CommitDatabaseRemoteRPCSideClient::commitDatas(
    const std::set<CommitId>& commitIds) {
    return Reply::returnVectorOfCommitData(call(*RPCPacketCallCommitDatas::make(copyOf(commitIds))));
}
// Has a request class of its own, so an empty set given to the other overload is sent as an empty
// set and not taken to mean every commit.
std::vector<std::shared_ptr<CommitData>> CommitDatabaseRemoteRPCSideClient::commitDatas() {
    return Reply::returnVectorOfCommitData(call(*RPCPacketCallCommitDataAll::make()));
}
void CommitDatabaseRemoteRPCSideClient::deleteCommit(const CommitId& commitId) {
    Reply::returnVoid(call(*RPCPacketCallDeleteCommit::make(commitId)));
}
void CommitDatabaseRemoteRPCSideClient::resetCommits() { Reply::returnVoid(call(*RPCPacketCallResetCommits::make())); }
std::shared_ptr<CommitSyncData> CommitDatabaseRemoteRPCSideClient::syncData(const std::set<CommitId>& commitIds) {
    return Reply::returnCommitSyncData(call(*RPCPacketCallCommitSyncData::make(copyOf(commitIds))));
}

double CommitDatabaseRemoteRPCSideClient::ping() {
    // Time spent waiting for the connection's lock counts too, since the clock starts before
    // call(). An exchange of 1,234 microseconds returns 1.234.
    const auto start = nowInNanoseconds();
    Reply::returnPong(call(*RPCPacketCallPing::make()));
    return static_cast<double>(elapsedMicroseconds(start)) / 1000.0;
}

double CommitDatabaseRemoteRPCSideClient::uploadSpeed(std::uint64_t size) {
    const auto start = nowInNanoseconds();
    // The request is built inside the timed span, so preparing its bytes counts as well. A size of
    // 5 becomes 5,000,000 bytes, and 250,000 microseconds for them gives 20.
    Reply::returnVoid(call(*RPCPacketCallUploadData::make(size * 1000000)));
    return megabytesPerSecond(size, elapsedMicroseconds(start));
}

double CommitDatabaseRemoteRPCSideClient::downloadSpeed(std::uint64_t size) {
    const auto start = nowInNanoseconds();
    // The blob is dropped, but unpacking the reply still matters: a server error, such as a size
    // above the message maximum, is thrown here instead of being timed as a download.
    Reply::returnOptionalBlob(call(*RPCPacketCallDownloadData::make(size * 1000000)));
    return megabytesPerSecond(size, elapsedMicroseconds(start));
}

}  // namespace Zorun
