/*
 * Answers remote-database requests by packet id, with state held at three levels. Each connection
 * runs serveConnection with its own Session, which remembers the selected database; each request
 * passes through replyTo, which records it, prefers an answer installed by the test and otherwise
 * looks up a handler in serveTable. The handler casts the packet to its concrete type and runs the
 * database call inside a wrapper that builds the reply. Except for listing and selecting
 * databases, the table's handlers need a database selected earlier on the same connection. The
 * databases, installed answers and list of received names belong to the peer, so they outlast a
 * connection.
 */
#pragma once

// A small database server for the remote database's tests: it speaks
// "RemoteDatabasing" on one connection at a time and answers the requests the client
// sends from in-memory SQLite databases, through the server-side call wrappers.
// Documents are stored as the bytes sent. A test may replace the answer to a request,
// or have the peer close the connection when a request arrives.

#include "RPCTestPeerConnections.h"

#include "core/database/Zorun_DatabaseSQLite.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/rpc/Zorun_RPCConnection.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/rpc/Zorun_RPCSideServerCall.h"
#include "core/storage/Zorun_SQLiteTableAttachment.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Zorun::RPCTesting {

// The test's thread and the connection threads meet in this object. mutex_ covers answers_ and
// received_; names_ and databases_ are filled in the constructor and not changed afterwards, so
// they are read without it. Connections that select the same name hold the same DatabaseSQLite
// object, so what one writes there, the other works on too.
class DatabaseRemotePeer {
public:
    using Answer = std::function<std::shared_ptr<RPCPacket>(const RPCPacket&)>;

    // Requests served per connection at most, so that no test can loop for ever.
    static constexpr int MaximumRequests = 1000;

    // The peer's refusal of a name it does not offer.
    static Error unknownDatabase(const std::string& name) {
        // Static and public, so a test can build the very error that a failed selection throws and
        // compare the two.
        return Error("Zorun.DatabaseRemotePeer", "PeerErrors", 3, "no database named " + name + ".");
    }

    // Offers in-memory databases under the names, in that order.
    explicit DatabaseRemotePeer(const std::vector<std::string>& names) {
        // A name given twice is listed twice in names_, but databases_ keeps one entry for it,
        // holding the database created last.
        for (const auto& name : names) {
            names_.push_back(name);
            databases_[name] = DatabaseSQLite::createInMemory();
        }
    }
    // Stops the connections while every member still exists, since their threads use the answers,
    // the received names and the databases.
    ~DatabaseRemotePeer() { stop(); }

    // A copy could not work: the handler inside connections_ captures this, so it would go on
    // serving from the original peer.
    DatabaseRemotePeer(const DatabaseRemotePeer&) = delete;
    DatabaseRemotePeer& operator=(const DatabaseRemotePeer&) = delete;

    // Throws std::out_of_range for a name the constructor was not given. The reference points into
    // the map and stays valid as long as the peer. A test gets the same object the connections
    // use, so it can prepare or inspect content directly.
    const std::shared_ptr<DatabaseSQLite>& database(const std::string& name) { return databases_.at(name); }

    // Answers the request of that id with the given function from now on.
    void answer(const UUId& requestId, Answer answer) {
        // Takes effect at the next lookup in replyTo; a request already past it keeps its earlier
        // answer. A second call for the same id replaces the first, and an empty function brings
        // back the table's handler, because replyTo tests it before calling.
        const std::lock_guard lock(mutex_);
        answers_[requestId] = std::move(answer);
    }
    // Closes the connection, unanswered, when a request of that id arrives.
    void closeOn(const UUId& requestId) {
        // The null reply is the signal: replyTo passes it on unchanged and serveConnection leaves
        // its loop without sending anything. The request still shows up in received().
        answer(requestId, [](const RPCPacket&) { return std::shared_ptr<RPCPacket>(); });
    }
    // The names of the requests received so far, in order.
    std::vector<std::string> received() {
        // Returns a copy made under the lock, so the caller can walk it while connection threads
        // append more names.
        const std::lock_guard lock(mutex_);
        return received_;
    }

    // Serves the connected socket on a thread of its own until the client closes.
    void serve(std::shared_ptr<Socket> socket) { connections_.serve(std::move(socket)); }
    // Listens on the passive socket and serves each client on a thread of its own.
    void listen(std::shared_ptr<Socket> passive) { connections_.listen(std::move(passive)); }
    // Ends the connections still open and waits for the threads.
    void stop() { connections_.stop(); }

private:
    // Runs on a connection's thread and handles one request at a time: the reply is sent before
    // the next message is awaited, so replies keep the order of the requests. The request packet
    // lives until its reply is sent, which lets the handlers refer to it without copying.
    void serveConnection(const std::shared_ptr<Socket>& socket) {
        RPCConnection connection(socket, makeRemoteDatabasingProtocol());
        // No database is selected at first, so a client that reconnects has to select again, even
        // if its previous connection had done so.
        Session session{*this, nullptr};
        // The count is tested before the wait: after 1000 replies the loop ends at once, without
        // blocking for a message it would not serve.
        for (int served = 0; served < MaximumRequests && connection.waitMessage(); ++served) {
            std::uint64_t size = 0;
            const auto request = connection.receive("Zorun.DatabaseRemotePeer", size);
            const auto reply = replyTo(*request, session);
            if (!reply) break;
            connection.sendReturn(*reply);
        }
    }

    // The state of one connection: the database it selected.
    struct Session {
        // The table's handlers are plain functions without a this pointer, so they reach the
        // peer's names and databases through this reference.
        DatabaseRemotePeer& peer;
        std::shared_ptr<DatabaseSQLite> selected;

        // Handlers call this inside the function they hand to a Call wrapper, so the
        // missing-selection error is thrown within the wrapper, as the database's own errors are.
        // Calling it outside would let the error escape into serveConnection.
        DatabaseSQLite& current() {
            if (!selected) throw Error("Zorun.DatabaseRemotePeer", "PeerErrors", 4, "no database selected.");
            return *selected;
        }
    };

    // Returns the reply to send, or null to end the connection. Only an installed answer is meant
    // to give null; a request id unknown to the table still gets a void reply.
    std::shared_ptr<RPCPacket> replyTo(const RPCPacket& request, Session& session) {
        // Holds a copy of the installed answer, so it can be called after the lock is released. An
        // answer may then call received() or answer() itself, which would deadlock on the
        // non-recursive mutex otherwise, and replacing the entry meanwhile cannot destroy the
        // function being run.
        Answer replaced;
        {
            const std::lock_guard lock(mutex_);
            // Recorded before an answer is chosen, so replaced, closed and unknown requests are
            // listed as well as served ones.
            received_.push_back(request.packetName);
            if (const auto found = answers_.find(request.packetId); found != answers_.end()) replaced = found->second;
        }
        // An installed answer runs outside the Call wrappers: it must build its own reply packet,
        // and an exception it throws is not caught here.
        if (replaced) return replaced(request);
        const auto served = serveTable().find(request.packetId);
        if (served == serveTable().end()) return RPCPacketReturnVoid::make();  // requests no test sends
        return served->second(request, session);
    }

    // The cast is unchecked. It holds only because a handler is reached through its packet's id,
    // so the type named in a handler must match the ID that keys its entry; a mismatch is
    // undefined behaviour.
    template <typename Request>
    static const Request& as(const RPCPacket& packet) {
        return static_cast<const Request&>(packet);
    }
    // Turns the key as sent into the key of the storage layer, keeping both ids; the keys request
    // does the reverse field by field.
    static SQLiteTableAttachment::Key record(const RPCPacketKey& key) {
        return SQLiteTableAttachment::Key{key.instanceId, key.conceptRuntimeId};
    }

    using Serve = std::shared_ptr<RPCPacket> (*)(const RPCPacket&, Session&);
    using Call = RPCSideServerCall;

    // One entry per request the client sends, keyed by its packet id.
    static const std::unordered_map<UUId, Serve>& serveTable() {
        // Built once, on first use, with initialization that is safe when several connection
        // threads arrive together, and only read afterwards. The lambdas capture nothing, which is
        // what lets them convert to the Serve function pointer; a new entry must take its state
        // from the Session.
        static const std::unordered_map<UUId, Serve> table = {
            {RPCPacketCallDatabases::ID,
             [](const RPCPacket&, Session& session) {
                 // Answers from names_ rather than the map, which would sort: a peer made with
                 // "b", "a" lists b first.
                 return Call::callVectorOfString([&] { return session.peer.names_; });
             }},
            {RPCPacketCallSetDatabase::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVoid([&] {
                     const auto& name = as<RPCPacketCallSetDatabase>(p).database;
                     const auto found = session.peer.databases_.find(name);
                     // Thrown before the assignment below, so a failed selection leaves the
                     // connection on the database it had.
                     if (found == session.peer.databases_.end()) throw unknownDatabase(name);
                     session.selected = found->second;
                 });
             }},
            {RPCPacketCallDefinitions::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callDefinitions([&] { return DefinitionsConst(session.current().definitions()); });
             }},
            {RPCPacketCallCodecName::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callString([&] { return session.current().codecName(); });
             }},
            {RPCPacketCallPath::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callString([&] { return session.current().path().string(); });
             }},
            {RPCPacketCallUUId::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callUUId([&] { return session.current().uuid(); });
             }},
            {RPCPacketCallDocumentation::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callString([&] { return session.current().documentation(); });
             }},
            {RPCPacketCallDataVersion::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callInt64([&] { return session.current().dataVersion(); });
             }},
            {RPCPacketCallBeginTransaction::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVoid([&] {
                     // The mode goes to the database as a plain integer, with no range check at
                     // this point.
                     session.current().beginTransaction(static_cast<std::int32_t>(as<RPCPacketCallBeginTransaction>(p).mode));
                 });
             }},
            {RPCPacketCallCommit::ID,
             [](const RPCPacket&, Session& session) { return Call::callVoid([&] { session.current().commit(); }); }},
            {RPCPacketCallRollback::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callVoid([&] { session.current().rollback(); });
             }},
            {RPCPacketCallInTransaction::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callBool([&] { return session.current().inTransaction(); });
             }},
            {RPCPacketCallExtendDefinitions::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callDefinitionsExtendInfo([&] {
                     // The packet holds the definitions as const while extendDefinitions takes a
                     // mutable pointer. The cast shares the same object rather than copying it.
                     return session.current().extendDefinitions(
                         std::const_pointer_cast<Definitions>(as<RPCPacketCallExtendDefinitions>(p).definitions));
                 });
             }},
            {RPCPacketCallBlobStatistics::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callBlobStatistics([&] { return session.current().blobStatistics(); });
             }},
            {RPCPacketCallBlobIds::ID,
             [](const RPCPacket&, Session& session) {
                 return Call::callSetOfBlobId([&] { return session.current().blobIds(); });
             }},
            {RPCPacketCallBlobInfo::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBlobInfo([&] { return session.current().blobInfo(as<RPCPacketCallBlobInfo>(p).blobId); });
             }},
            {RPCPacketCallBlobInfos::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVectorOfBlobInfo(
                     [&] { return session.current().blobInfos(as<RPCPacketCallBlobInfos>(p).blobIds); });
             }},
            {RPCPacketCallBlob::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callOptionalBlob([&] { return session.current().blob(as<RPCPacketCallBlob>(p).blobId); });
             }},
            {RPCPacketCallBlobRead::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBlob([&] {
                     const auto& request = as<RPCPacketCallBlobRead>(p);
                     // The client's size is capped before memory is reserved, at 1 << 20, that is
                     // 1,048,576 bytes. A request for 10 bytes reads 10; one for 3,000,000 reads
                     // and returns 1,048,576. The read below uses the buffer's size, not the
                     // requested one, so it cannot run past the buffer.
                     Blob bytes(std::min<std::uint64_t>(request.size, 1 << 20));
                     session.current().blobRead(request.rowId, bytes.data(), bytes.size());
                     return bytes;
                 });
             }},
            {RPCPacketCallCreateBlob::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBlobId([&] {
                     const auto& request = as<RPCPacketCallCreateBlob>(p);
                     return session.current().createBlob(request.blobLayout, request.blob);
                 });
             }},
            {RPCPacketCallBlobStreamCreate::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callUUId([&] {
                     const auto& request = as<RPCPacketCallBlobStreamCreate>(p);
                     // The id returned here is what the client sends back as streamId to write,
                     // close or delete. The Session keeps no record of streams, so they belong to
                     // the database.
                     return session.current().blobStreamCreate(request.blobLayout, request.size);
                 });
             }},
            {RPCPacketCallBlobStreamWrite::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVoid([&] {
                     const auto& request = as<RPCPacketCallBlobStreamWrite>(p);
                     session.current().blobStreamWrite(request.streamId, request.blob.data(), request.blob.size(),
                                                    request.offset);
                 });
             }},
            {RPCPacketCallBlobStreamClose::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVoid([&] {
                     const auto& request = as<RPCPacketCallBlobStreamClose>(p);
                     session.current().blobStreamClose(request.streamId, request.blobId);
                 });
             }},
            {RPCPacketCallBlobStreamDelete::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVoid(
                     [&] { session.current().blobStreamDelete(as<RPCPacketCallBlobStreamDelete>(p).streamId); });
             }},
            {RPCPacketCallCreateZeroBlob::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBool([&] {
                     const auto& request = as<RPCPacketCallCreateZeroBlob>(p);
                     // Here the client chooses the blob's id, whereas createBlob returns one. The
                     // content can then arrive in pieces through write requests, each with its own
                     // offset.
                     return session.current().createZeroBlob(request.blobId, request.blobLayout, request.size);
                 });
             }},
            {RPCPacketCallWriteBlob::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVoid([&] {
                     const auto& request = as<RPCPacketCallWriteBlob>(p);
                     session.current().writeBlob(request.blobId, request.blob.data(), request.blob.size(),
                                              request.offset);
                 });
             }},
            {RPCPacketCallFreezeBlob::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBool([&] { return session.current().freezeBlob(as<RPCPacketCallFreezeBlob>(p).blobId); });
             }},
            {RPCPacketCallReadBlob::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBlob([&] {
                     const auto& request = as<RPCPacketCallReadBlob>(p);
                     // Same cap as for reads by row id, but this request also has an offset: a
                     // larger range takes several requests, the second starting at offset
                     // 1,048,576.
                     Blob bytes(std::min<std::uint64_t>(request.size, 1 << 20));
                     session.current().readBlob(request.blobId, bytes.data(), bytes.size(), request.offset);
                     return bytes;
                 });
             }},
            {RPCPacketCallDelBlob::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBool([&] { return session.current().delBlob(as<RPCPacketCallDelBlob>(p).blobId); });
             }},
            {RPCPacketCallKeysInAttachment::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callVectorOfKey([&] {
                     std::vector<RPCPacketKey> keys;
                     // Attachment requests go to the table layer on the raw SQLite handle, by
                     // runtime id, so the peer needs no knowledge of the document types.
                     for (const auto& key : SQLiteTableAttachment::keys(
                              session.current().sqlite(), as<RPCPacketCallKeysInAttachment>(p).attachmentRuntimeId))
                         keys.push_back(RPCPacketKey{key.instanceId, key.conceptRuntimeId});
                     return keys;
                 });
             }},
            {RPCPacketCallHasInAttachment::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBool([&] {
                     const auto& request = as<RPCPacketCallHasInAttachment>(p);
                     return SQLiteTableAttachment::has(session.current().sqlite(), request.attachmentRuntimeId,
                                                       record(request.key));
                 });
             }},
            {RPCPacketCallGetInAttachment::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callOptionalBlob([&] {
                     const auto& request = as<RPCPacketCallGetInAttachment>(p);
                     return SQLiteTableAttachment::get(session.current().sqlite(), request.attachmentRuntimeId,
                                                       record(request.key));
                 });
             }},
            {RPCPacketCallSetInAttachment::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBool([&] {
                     const auto& request = as<RPCPacketCallSetInAttachment>(p);
                     return SQLiteTableAttachment::set(session.current().sqlite(), request.attachmentRuntimeId,
                                                       record(request.key), request.document);
                 });
             }},
            {RPCPacketCallDelInAttachment::ID,
             [](const RPCPacket& p, Session& session) {
                 return Call::callBool([&] {
                     const auto& request = as<RPCPacketCallDelInAttachment>(p);
                     return SQLiteTableAttachment::del(session.current().sqlite(), request.attachmentRuntimeId,
                                                       record(request.key));
                 });
             }},
        };
        return table;
    }

    std::vector<std::string> names_;
    // Sorted by name, which is why the offered order is kept separately in names_.
    std::map<std::string, std::shared_ptr<DatabaseSQLite>> databases_;
    // Guards answers_ and received_, and is not held while a request is being answered.
    std::mutex mutex_;
    std::unordered_map<UUId, Answer> answers_;
    std::vector<std::string> received_;
    // Last, so that its threads end before the members they use.
    PeerConnections connections_{[this](const std::shared_ptr<Socket>& socket) { serveConnection(socket); }};
};

}  // namespace Zorun::RPCTesting
