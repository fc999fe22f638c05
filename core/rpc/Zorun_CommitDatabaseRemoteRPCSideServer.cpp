/*
 * Serves one connected client: loop() repeats step(), and each step waits for a message, receives
 * it, finds its handler by packet id and sends one reply before looking for the next. A handler
 * that needs the database calls the driver inside a Call wrapper, which packs the result in the
 * reply kind the client unpacks. Read sizes and commit records from the peer are checked inside
 * those wrapped lambdas, so that a refusal is answered like a failure of the driver. The handlers
 * keep no state of their own; the connection, driver and cancelation sit in the side server.
 */
#include "core/rpc/Zorun_CommitDatabaseRemoteRPCSideServer.h"

#include "core/commits/Zorun_CommitErrors.h"
#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/rpc/Zorun_RPCErrors.h"
#include "core/rpc/Zorun_RPCMessageErrors.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/rpc/Zorun_RPCSideServerCall.h"
#include "core/storage/Zorun_SQLiteBlobErrors.h"
#include "core/storage/Zorun_SQLiteErrors.h"
#include "core/streams/Zorun_Codec.h"

#include <unordered_map>

namespace Zorun {

namespace {

// Marks errors raised on this side. It differs from the client's component name, so the client's
// call() does not mistake them for errors of its own connection.
const std::string SideServerComponent = "Zorun.CommitDatabaseRemoteRPCSideServer";

using Call = RPCSideServerCall;
using Serve = std::shared_ptr<RPCPacket> (*)(const RPCPacket&, CommitDatabasing&);

// A read reply can never be larger than a message body: refuse sizes beyond it before
// allocating anything.
void checkReadSize(const std::string& operation, std::uint64_t size) {
    // A size equal to the maximum still passes; one byte more is refused with both numbers in the
    // error.
    if (size > RPCMessageErrors::MaximumMessageSize)
        throw RPCMessageErrors::messageSizeTooLarge(SideServerComponent, operation, size,
                                                    RPCMessageErrors::MaximumMessageSize);
}

// A commit record from a peer is stored only when its id is the one its content gives
// with the database's codec, so that no peer can take another commit's id.
void checkCommitData(CommitDatabasing& databasing, const std::shared_ptr<CommitData>& record) {
    // Both pointers are tested first because the lines below dereference them.
    if (!record || !record->header) throw ContainerErrors::unexpectedNullValue(SideServerComponent, "createCommitData");
    // The codec name is asked of this database for each record, since the id depends on the codec
    // as well as on the content.
    const CommitId computed = CommitData::computeCommitId(*record, Codec::check(databasing.codecName()));
    if (computed != record->header->commit_id)
        throw CommitErrors::corruptedData(SideServerComponent, computed, record->header->commit_id);
}

template <typename Request>
const Request& as(const RPCPacket& packet) {
    // The cast is unchecked: it holds only because each table entry that uses it pairs a class's
    // ID with a cast to that same class. A mismatched pair would still compile and read the packet
    // as the wrong type.
    return static_cast<const Request&>(packet);
}

// The dispatch table: one entry per request class, keyed by its packet id.
const std::unordered_map<UUId, Serve>& dispatchTable() {
    // Built on the first call and only read afterwards. C++ runs this initialisation once even
    // when threads race for it, so connections can share the table without a lock. The lambdas
    // capture nothing, which is what lets them be stored as plain Serve function pointers.
    static const std::unordered_map<UUId, Serve> table = {
        {RPCPacketCallPing::ID, [](const RPCPacket&, CommitDatabasing&) -> std::shared_ptr<RPCPacket> {
             // The return type is written out because a lambda converts to Serve only when its
             // return type is exactly the base packet pointer.
             return RPCPacketReturnPong::make();
         }},
        {RPCPacketCallUploadData::ID, [](const RPCPacket&, CommitDatabasing&) -> std::shared_ptr<RPCPacket> {
             // The uploaded bytes were already taken in by receive() in step(), so an empty reply
             // is enough to end the client's timing.
             return RPCPacketReturnVoid::make();
         }},
        {RPCPacketCallDownloadData::ID,
         [](const RPCPacket& p, CommitDatabasing&) {
             return Call::callOptionalBlob([&] {
                 const auto size = as<RPCPacketCallDownloadData>(p).size;
                 // The size is in bytes here, as the client has multiplied its megabytes by
                 // 1,000,000. It is checked before the blob is allocated.
                 checkReadSize("downloadData", size);
                 return std::optional<Blob>(Blob(size));
             });
         }},
        {RPCPacketCallBeginTransaction::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callVoid(
                 [&] { d.beginTransaction(static_cast<std::int32_t>(as<RPCPacketCallBeginTransaction>(p).mode)); });
         }},
        {RPCPacketCallCommit::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callVoid([&] { d.commit(); }); }},
        {RPCPacketCallRollback::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callVoid([&] { d.rollback(); }); }},
        {RPCPacketCallInTransaction::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callBool([&] { return d.inTransaction(); }); }},
        {RPCPacketCallDataVersion::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callInt64([&] { return d.dataVersion(); }); }},
        {RPCPacketCallPath::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callString([&] { return d.path().string(); }); }},
        {RPCPacketCallCodecName::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callString([&] { return d.codecName(); }); }},
        {RPCPacketCallUUId::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callUUId([&] { return d.uuid(); }); }},
        {RPCPacketCallDocumentation::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callString([&] { return d.documentation(); }); }},
        {RPCPacketCallDefinitions::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callDefinitions([&] { return d.definitions(); }); }},
        {RPCPacketCallExtendDefinitions::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callDefinitionsExtendInfo(
                 [&] { return d.extendDefinitions(as<RPCPacketCallExtendDefinitions>(p).definitions); });
         }},
        {RPCPacketCallDefinitionsHexDigest::ID,
         [](const RPCPacket&, CommitDatabasing& d) {
             return Call::callString([&] { return d.definitionsHexDigest(); });
         }},
        {RPCPacketCallBlobStatistics::ID,
         [](const RPCPacket&, CommitDatabasing& d) {
             return Call::callBlobStatistics([&] { return d.blobStatistics(); });
         }},
        {RPCPacketCallBlobIds::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callSetOfBlobId([&] { return d.blobIds(); }); }},
        {RPCPacketCallBlobInfo::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callBlobInfo([&] { return d.blobInfo(as<RPCPacketCallBlobInfo>(p).blobId); });
         }},
        {RPCPacketCallBlobInfos::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callVectorOfBlobInfo([&] { return d.blobInfos(as<RPCPacketCallBlobInfos>(p).blobIds); });
         }},
        {RPCPacketCallBlob::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callOptionalBlob([&] { return d.blob(as<RPCPacketCallBlob>(p).blobId); });
         }},
        {RPCPacketCallBlobRead::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callBlob([&] {
                 const auto& request = as<RPCPacketCallBlobRead>(p);
                 // Only the message maximum bounds this size; readBlob below can use the stored
                 // length instead, because it has a blob id to look up.
                 checkReadSize("blobRead", request.size);
                 Blob buffer(request.size);
                 d.blobRead(request.rowId, buffer.data(), request.size);
                 return buffer;
             });
         }},
        {RPCPacketCallCreateBlobWithId::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             // The reference can be taken outside the wrapper because the cast cannot throw; it
             // stays valid inside, since step() holds the packet until the reply is sent.
             const auto& request = as<RPCPacketCallCreateBlobWithId>(p);
             return Call::callBool([&] { return d.createBlob(request.blobId, request.blobLayout, request.blob); });
         }},
        {RPCPacketCallBlobStreamCreate::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             const auto& request = as<RPCPacketCallBlobStreamCreate>(p);
             // The new stream's id goes back to the client, which must send it with each later
             // write, close or delete of this stream.
             return Call::callUUId([&] { return d.blobStreamCreate(request.blobLayout, request.size); });
         }},
        {RPCPacketCallBlobStreamWrite::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             const auto& request = as<RPCPacketCallBlobStreamWrite>(p);
             return Call::callVoid([&] {
                 // Pointer and length come from the same received blob, so the count cannot
                 // disagree with the bytes that arrived.
                 d.blobStreamWrite(request.streamId, request.blob.data(), request.blob.size(), request.offset);
             });
         }},
        {RPCPacketCallBlobStreamClose::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             const auto& request = as<RPCPacketCallBlobStreamClose>(p);
             return Call::callVoid([&] { d.blobStreamClose(request.streamId, request.blobId); });
         }},
        {RPCPacketCallBlobStreamDelete::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callVoid([&] { d.blobStreamDelete(as<RPCPacketCallBlobStreamDelete>(p).streamId); });
         }},
        {RPCPacketCallCreateZeroBlob::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             const auto& request = as<RPCPacketCallCreateZeroBlob>(p);
             return Call::callBool([&] { return d.createZeroBlob(request.blobId, request.blobLayout, request.size); });
         }},
        {RPCPacketCallWriteBlob::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             const auto& request = as<RPCPacketCallWriteBlob>(p);
             return Call::callVoid(
                 [&] { d.writeBlob(request.blobId, request.blob.data(), request.blob.size(), request.offset); });
         }},
        {RPCPacketCallFreezeBlob::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callBool([&] { return d.freezeBlob(as<RPCPacketCallFreezeBlob>(p).blobId); });
         }},
        {RPCPacketCallReadBlob::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callBlob([&] {
                 const auto& request = as<RPCPacketCallReadBlob>(p);
                 // The buffer is bounded by the stored blob, checked before it is made.
                 const auto info = d.blobInfo(request.blobId);
                 // No info counts as a stored length of 0, so for such a blob only a read of 0
                 // bytes at offset 0 gets past the test below.
                 const std::uint64_t stored = info ? info->size() : 0;
                 // The offset is tested first so that stored - offset cannot wrap below zero, and
                 // offset + size is avoided because it could overflow. With 100 bytes stored and
                 // offset 90, a size of 10 passes, a size of 11 is refused with 10 reported as
                 // available, and offset 120 is refused with 0.
                 if (request.offset > stored || request.size > stored - request.offset)
                     throw SQLiteBlobErrors::sizeMismatch(SideServerComponent, "readBlob", request.blobId,
                                                          request.size,
                                                          request.offset > stored ? 0 : stored - request.offset);
                 Blob buffer(request.size);
                 d.readBlob(request.blobId, buffer.data(), request.size, request.offset);
                 return buffer;
             });
         }},
        {RPCPacketCallUnknownBlobIds::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callSetOfBlobId([&] { return d.unknownBlobIds(as<RPCPacketCallUnknownBlobIds>(p).blobIds); });
         }},
        {RPCPacketCallCreateBlobs::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callSetOfBlobId([&] { return d.createBlobs(as<RPCPacketCallCreateBlobs>(p).blobDatas); });
         }},
        {RPCPacketCallBlobDatas::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callVectorOfBlobData([&] { return d.blobDatas(as<RPCPacketCallBlobDatas>(p).blobIds); });
         }},
        {RPCPacketCallCommitIds::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callSetOfCommitId([&] { return d.commitIds(); }); }},
        {RPCPacketCallHeadCommitIds::ID,
         [](const RPCPacket&, CommitDatabasing& d) {
             return Call::callSetOfCommitId([&] { return d.headCommitIds(); });
         }},
        {RPCPacketCallChildrenCommitIds::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callSetOfCommitId(
                 [&] { return d.childrenCommitIds(as<RPCPacketCallChildrenCommitIds>(p).commitId); });
         }},
        {RPCPacketCallNephewCommitIds::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callSetOfCommitId(
                 [&] { return d.nephewCommitIds(as<RPCPacketCallNephewCommitIds>(p).commitId); });
         }},
        {RPCPacketCallFirstCommitId::ID,
         [](const RPCPacket&, CommitDatabasing& d) {
             return Call::callOptionalCommitId([&] { return d.firstCommitId(); });
         }},
        {RPCPacketCallLastCommitId::ID,
         [](const RPCPacket&, CommitDatabasing& d) {
             return Call::callOptionalCommitId([&] { return d.lastCommitId(); });
         }},
        {RPCPacketCallCommitExists::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callBool([&] { return d.commitExists(as<RPCPacketCallCommitExists>(p).commitId); });
         }},
        {RPCPacketCallCommitHeader::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callCommitHeader([&] { return d.commitHeader(as<RPCPacketCallCommitHeader>(p).commitId); });
         }},
        {RPCPacketCallCreateCommitData::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callBool([&] {
                 const auto& record = as<RPCPacketCallCreateCommitData>(p).commitData;
                 // The check comes before the driver sees the record; a mismatch throws here, and
                 // createCommitData is not reached.
                 checkCommitData(d, record);
                 return d.createCommitData(record);
             });
         }},
        {RPCPacketCallCommitData::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callCommitData([&] { return d.commitData(as<RPCPacketCallCommitData>(p).commitId); });
         }},
        {RPCPacketCallCommitDatas::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             // An empty set is passed on as it is; asking for all commits has its own entry below.
             return Call::callVectorOfCommitData([&] { return d.commitDatas(as<RPCPacketCallCommitDatas>(p).commitIds); });
         }},
        {RPCPacketCallCommitDataAll::ID,
         [](const RPCPacket&, CommitDatabasing& d) {
             return Call::callVectorOfCommitData([&] { return d.commitDatas(); });
         }},
        {RPCPacketCallDeleteCommit::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callVoid([&] { d.deleteCommit(as<RPCPacketCallDeleteCommit>(p).commitId); });
         }},
        {RPCPacketCallResetCommits::ID,
         [](const RPCPacket&, CommitDatabasing& d) { return Call::callVoid([&] { d.resetCommits(); }); }},
        {RPCPacketCallCommitSyncData::ID,
         [](const RPCPacket& p, CommitDatabasing& d) {
             return Call::callCommitSyncData([&] { return d.syncData(as<RPCPacketCallCommitSyncData>(p).commitIds); });
         }},
    };
    return table;
}

}  // namespace

std::shared_ptr<CommitDatabaseRemoteRPCSideServer> CommitDatabaseRemoteRPCSideServer::make(
    std::shared_ptr<Socket> socket, std::shared_ptr<CommitDatabasing> databasing,
    std::shared_ptr<Cancelation> cancelation) {
    // The options are set before the socket moves into the connection. With SIGPIPE blocked, a
    // write to a client that has gone comes back as an error instead of ending the process, and
    // without Nagle's delay a short reply leaves at once. A signal mask belongs to a thread and is
    // inherited by the threads it starts, so this has to run on the serving thread or on one that
    // starts it later.
    socket->setSigPipeBlocked(true);
    socket->setNoDelay(true);
    return std::make_shared<CommitDatabaseRemoteRPCSideServer>(std::move(socket), std::move(databasing),
                                                               std::move(cancelation));
}

// The protocol comes from the same function the client uses; both ends must build the same one to
// read each other's packets.
CommitDatabaseRemoteRPCSideServer::CommitDatabaseRemoteRPCSideServer(std::shared_ptr<Socket> socket,
                                                                     std::shared_ptr<CommitDatabasing> databasing,
                                                                     std::shared_ptr<Cancelation> cancelation)
    : connection_(RPCConnection::make(std::move(socket), makeRemoteCommitDatabasingProtocol())),
      databasing_(std::move(databasing)),
      cancelation_(std::move(cancelation)) {}

// Returns quietly when a step ends the service; an exception from a step passes through, and the
// client handler's run() logs it and closes the socket.
void CommitDatabaseRemoteRPCSideServer::loop(const std::shared_ptr<Logging>& logging) {
    while (step(logging)) {
    }
}

bool CommitDatabaseRemoteRPCSideServer::step(const std::shared_ptr<Logging>& logging) {
    // Tested between exchanges, so a request already being served is still answered before the
    // loop ends. With a null cancelation the loop cannot be stopped this way.
    if (cancelation_ && cancelation_->requested()) return false;
    // False here ends the loop as an ordinary finish, without an error.
    if (!connection_->waitMessage()) return false;
    std::uint64_t requestSize = 0;
    const auto request = connection_->receive(SideServerComponent, requestSize);
    const auto reply = _call(*request);
    const std::uint64_t replySize = connection_->sendReturn(*reply);
    // Asked before the trace line is built, so that its text costs nothing when level 10 is off.
    // The reply has already been sent by now, so logging does not delay it.
    if (logging && logging->mayLog(10))
        logging->log(10, connection_->traceLine(*request, requestSize, *reply, replySize));
    return true;
}

std::shared_ptr<RPCPacket> CommitDatabaseRemoteRPCSideServer::_call(const RPCPacket& request) const {
    const auto& table = dispatchTable();
    const auto found = table.find(request.packetId);
    // An unknown id is answered with an error packet and not thrown, so step() sends it like any
    // other reply and the connection goes on.
    if (found == table.end())
        return RPCPacketThrowError::make(RPCErrors::unknownPacketId(SideServerComponent, "_call", request.packetId));
    return found->second(request, *databasing_);
}

}  // namespace Zorun
