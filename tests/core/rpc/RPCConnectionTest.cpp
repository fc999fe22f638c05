#include "RPCTestSupport.h"
#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_ForkGeneration.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/rpc/Zorun_RPCConnection.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/rpc/Zorun_RPCSideClientCall.h"
#include "core/rpc/Zorun_RPCSideServerCall.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace Zorun {
namespace {

using RPCTesting::failureOf;
using RPCTesting::socketPair;

Blob receiveAll(Socket& socket, std::size_t size) {
    Blob bytes(size);
    std::size_t done = 0;
    while (done < size) {
        const auto got = socket.recv(bytes.data() + done, size - done);
        if (got <= 0) break;
        done += std::size_t(got);
    }
    bytes.resize(done);
    return bytes;
}

TEST(RPCConnection, AFieldlessRequestIsAThirtyFourByteFrame) {
    auto [ours, theirs] = socketPair();
    const auto connection = RPCConnection::make(ours, makeRemoteCommitDatabasingProtocol());
    EXPECT_EQ(connection->sendReturn(*RPCPacketCallPing::make()), 26u);
    Blob expected = {0, 0, 0, 0, 0, 0, 0, 0x1A, 0x0D};
    const auto id = RPCPacketCallPing::ID.bytes();
    expected.insert(expected.end(), id.begin(), id.end());
    expected.push_back(0x0F);
    expected.insert(expected.end(), 8, 0);
    EXPECT_EQ(receiveAll(*theirs, 34), expected);
}

TEST(RPCConnection, ReceivesPacketsAndTurnsUnknownIdsIntoErrorReplies) {
    auto [ours, theirs] = socketPair();
    const auto server = RPCConnection::make(ours, makeRemoteDatabasingProtocol());
    const auto client = RPCConnection::make(theirs, makeRemoteCommitDatabasingProtocol());
    client->sendReturn(*RPCPacketCallPing::make());  // a request the database protocol lacks
    client->sendReturn(*RPCPacketCallCodecName::make());
    std::uint64_t size = 0;
    ASSERT_TRUE(server->waitMessage());
    const auto unknown = server->receive("Zorun.Test", size);
    EXPECT_EQ(size, 26u);
    const auto* failure = dynamic_cast<const RPCPacketThrowError*>(unknown.get());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->error.component(), "Zorun.Test");
    EXPECT_EQ(failure->error.message(), "Unknown RPC packet ID {" + RPCPacketCallPing::ID.toString() + "} [decode].");
    ASSERT_TRUE(server->waitMessage());
    EXPECT_EQ(server->receive("Zorun.Test", size)->packetName, "CallCodecName");
    EXPECT_EQ(server->messageCount(), 2u);
    EXPECT_EQ(server->traceLine(*unknown, 26, *RPCPacketReturnPong::make(), 26),
              "[" + std::to_string(ours->fd()) + "]:2:ThrowError(" + std::string(failure->error.what()) +
                  ") -> ReturnPong [26 -> 26]");
}

TEST(RPCConnection, AnswerOfAnUnknownClassIsSentAsAnErrorReply) {
    auto [ours, theirs] = socketPair();
    const auto server = RPCConnection::make(ours, makeRemoteDatabasingProtocol());
    const auto client = RPCConnection::make(theirs, makeRemoteDatabasingProtocol());
    server->sendReturn(*RPCPacketReturnPong::make());
    ASSERT_TRUE(client->waitMessage());
    std::uint64_t size = 0;
    const auto reply = client->receive("Zorun.Test", size);
    const auto* failure = dynamic_cast<const RPCPacketThrowError*>(reply.get());
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->error.component(), "Zorun.RPCConnection");
    EXPECT_EQ(failure->error.message(), "Unknown RPC packet ID {" + RPCPacketReturnPong::ID.toString() + "} [sendReturn].");
}

TEST(RPCConnection, BodiesThatAreNoEnvelopeThrowTheCodecsError) {
    for (const Blob& body : {Blob{0, 0, 0, 0, 0, 0, 0, 1, 7}, Blob{0, 0, 0, 0, 0, 0, 0, 3, 13, 1, 2}}) {
        auto [ours, theirs] = socketPair();
        const auto server = RPCConnection::make(ours, makeRemoteDatabasingProtocol());
        theirs->send(body.data(), body.size());
        ASSERT_TRUE(server->waitMessage());
        std::uint64_t size = 0;
        EXPECT_NE(failureOf([&] { server->receive("Zorun.Test", size); }).find("StreamErrors"), std::string::npos);
    }
}

TEST(RPCConnection, CallFailsWhenThePeerClosesBeforeTheReply) {
    auto [ours, theirs] = socketPair();
    const auto client = RPCConnection::make(ours, makeRemoteCommitDatabasingProtocol());
    std::thread peer([peerSocket = theirs] {
        receiveAll(*peerSocket, 34);
        const Blob partial = {0, 0, 0};
        peerSocket->send(partial.data(), partial.size());
        peerSocket->close();
    });
    EXPECT_EQ(failureOf([&] { client->call("Zorun.Test", *RPCPacketCallPing::make()); }),
              "Zorun.Test|RPCErrors|12|the peer closed the connection before the reply came [call].");
    peer.join();
    EXPECT_FALSE(client->isClosed());
    client->close();
    client->close();
    EXPECT_TRUE(client->isClosed());
}

// Two connected sockets: a local pair, or a TCP connection over 127.0.0.1.
std::pair<std::shared_ptr<Socket>, std::shared_ptr<Socket>> connectedPair(bool tcp) {
    if (!tcp) return socketPair();
    const auto passive = Socket::createPassiveInet("127.0.0.1", "0");
    passive->listen(1);
    const auto name = passive->localName();
    auto active = Socket::createActiveInet("127.0.0.1", name.substr(name.rfind(':') + 1), 2);
    return {std::move(active), passive->accept()};
}

// Whether the call waits for the reply, is held in sending a request that the peer never
// reads, or waits for the connection behind another call, it ends with the closed error,
// not with what the socket says of its own end (a broken pipe, a bad descriptor).
TEST(RPCConnection, CloseOnOtherThreadsEndsACallUnderWayWithTheClosedError) {
    const auto large = RPCPacketCallBlobStreamWrite::make(UUId::nil(), Blob(8 << 20, 7), 0);
    for (const bool tcp : {false, true}) {
        for (const bool sending : {false, true}) {
            SCOPED_TRACE(std::string(tcp ? "TCP" : "local") + (sending ? ", sending" : ", waiting for the reply"));
            auto [ours, theirs] = connectedPair(tcp);
            const auto client = RPCConnection::make(ours, makeRemoteCommitDatabasingProtocol());
            const std::shared_ptr<RPCPacket> request =
                sending ? std::shared_ptr<RPCPacket>(large) : RPCPacketCallPing::make();
            std::string failure;
            std::string queuedFailure = "no call";
            std::thread caller([&] { failure = failureOf([&] { client->call("Zorun.Test", *request); }); });
            std::thread queued;
            if (!sending) {
                EXPECT_EQ(receiveAll(*theirs, 34).size(), 34u);
                queued = std::thread(
                    [&] { queuedFailure = failureOf([&] { client->call("Zorun.Test", *request); }); });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Two closes at once: one shuts the socket down, both return once it is closed.
            std::thread second([&] { client->close(); });
            client->close();
            second.join();
            caller.join();
            const std::string closed =
                "Zorun.Test|RPCErrors|12|the peer closed the connection before the reply came [call].";
            EXPECT_EQ(failure, closed);
            if (queued.joinable()) {
                queued.join();
                EXPECT_EQ(queuedFailure, closed);
            }
            EXPECT_TRUE(client->isClosed());
            EXPECT_EQ(ours->fd(), -1);
        }
    }
}

const std::string ClosedByClose = "Zorun.Test|RPCErrors|12|the peer closed the connection before the reply came [call].";

// A call to a peer that reads the request and never answers, ended by a close on another
// thread within a second, after which the descriptor is gone; a second close and a call
// after the close neither wait nor reach the peer.
TEST(RPCConnection, CloseEndsACallOnASilentPeerWithinASecondThenRefusesCalls) {
    auto [ours, theirs] = socketPair();
    const auto client = RPCConnection::make(ours, makeRemoteCommitDatabasingProtocol());
    std::string failure;
    auto ended = std::chrono::steady_clock::time_point::max();
    std::thread caller([&] {
        failure = failureOf([&] { client->call("Zorun.Test", *RPCPacketCallPing::make()); });
        ended = std::chrono::steady_clock::now();
    });
    ASSERT_EQ(receiveAll(*theirs, 34).size(), 34u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto closing = std::chrono::steady_clock::now();
    client->close();
    const auto closed = std::chrono::steady_clock::now();
    caller.join();
    EXPECT_EQ(failure, ClosedByClose);
    EXPECT_LT(closed - closing, std::chrono::seconds(1));
    EXPECT_LT(ended - closing, std::chrono::seconds(1));
    EXPECT_EQ(ours->fd(), -1);
    EXPECT_TRUE(client->isClosed());

    client->close();
    EXPECT_TRUE(failureOf([&] { client->call("Zorun.Test", *RPCPacketCallPing::make()); })
                    .starts_with("Zorun.Socket|GeneralErrors|1|"));
    Blob rest(64);
    EXPECT_EQ(theirs->recv(rest.data(), rest.size()), 0);
}

// Hooks of the blocking waits that let one test thread run a handler in its waits on a
// peer, as an embedding runs its signal handlers; other threads' waits are plain.
thread_local std::function<void()> waitHandler;
void* leaveForTestWait() noexcept { return waitHandler ? &waitHandler : nullptr; }
void resumeAfterTestWait(void*) {}
bool runTestWaitHandler(void* token) {
    (*static_cast<std::function<void()>*>(token))();
    return false;
}

// The same thread, while its call waits on the peer (a signal handler): a call on the
// connection is refused at once and nothing reaches the peer; a close shuts the socket
// down, which ends the call with the closed error, and leaves the descriptor open until
// the call has left the socket.
TEST(RPCConnection, TheThreadOfACallCannotCallAgainAndItsCloseEndsTheCall) {
    BlockingWait::install(&leaveForTestWait, &resumeAfterTestWait, &runTestWaitHandler);
    // Named apart, since clang lets no lambda capture a structured binding.
    const auto sockets = socketPair();
    const auto ours = sockets.first;
    const auto theirs = sockets.second;
    const auto client = RPCConnection::make(ours, makeRemoteCommitDatabasingProtocol());
    std::string reentrant = "not run";
    int descriptorAfterClose = -2;
    waitHandler = [&] {
        if (descriptorAfterClose != -2) return;
        reentrant = failureOf([&] { client->call("Zorun.Test", *RPCPacketCallCodecName::make()); });
        client->close();
        descriptorAfterClose = ours->fd();
    };
    const auto started = std::chrono::steady_clock::now();
    const auto failure = failureOf([&] { client->call("Zorun.Test", *RPCPacketCallPing::make()); });
    waitHandler = nullptr;
    EXPECT_EQ(failure, ClosedByClose);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(reentrant, "Zorun.RPCConnection|GeneralErrors|0|reentrant call: this thread is waiting on the "
                         "connection already (a signal handler or a callback called it again)");
    EXPECT_NE(descriptorAfterClose, -1);
    EXPECT_EQ(ours->fd(), -1);
    EXPECT_EQ(receiveAll(*theirs, 64).size(), 34u);
}

// Makes the calling process look like a child forked after the objects made before, for
// the scope's lifetime.
class LaterForkGeneration {
public:
    LaterForkGeneration() { ForkGeneration::detail::current.fetch_add(1); }
    ~LaterForkGeneration() { ForkGeneration::detail::current.fetch_sub(1); }
};

// In a forked child the connection is the parent's: it is closed, its calls reach
// nothing, and its close and its end let go of the child's descriptor without shutting
// the socket down (the parent's copy, here a second descriptor, still talks to the
// peer).
TEST(RPCConnection, InAForkedChildCallsAreClosedAndCloseLeavesTheParentsSocket) {
    auto [ours, theirs] = socketPair();
    const auto parentCopy = std::make_shared<Socket>(::dup(ours->fd()), AF_UNIX);
    auto client = RPCConnection::make(ours, makeRemoteCommitDatabasingProtocol());
    {
        const LaterForkGeneration child;
        EXPECT_TRUE(client->isClosed());
        EXPECT_EQ(failureOf([&] { client->call("Zorun.Test", *RPCPacketCallPing::make()); }), ClosedByClose);
        client->close();
        EXPECT_EQ(ours->fd(), -1);
        client.reset();
    }
    Blob nothing(8);
    EXPECT_EQ(theirs->recvNow(nothing.data(), nothing.size()), -1);
    const auto parent = RPCConnection::make(parentCopy, makeRemoteCommitDatabasingProtocol());
    parent->sendReturn(*RPCPacketCallPing::make());
    EXPECT_EQ(receiveAll(*theirs, 34).size(), 34u);
}

TEST(RPCProtocol, BuildersRegisterTheirPacketSetsOnce) {
    const auto commits = makeRemoteCommitDatabasingProtocol();
    const auto documents = makeRemoteDatabasingProtocol();
    const auto service = makeRemoteServiceProtocol();
    EXPECT_EQ(commits->size(), 73u);
    EXPECT_EQ(documents->size(), 57u);
    EXPECT_EQ(service->size(), 22u);
    for (const auto& protocol : {commits, documents, service}) EXPECT_TRUE(protocol->has(RPCPacketThrowError::ID));
    EXPECT_TRUE(commits->has(RPCPacketCallPing::ID));
    EXPECT_FALSE(documents->has(RPCPacketCallPing::ID));
    EXPECT_TRUE(service->has(RPCPacketAttachmentMutatingUpdate::ID));
    EXPECT_FALSE(service->has(RPCPacketReturnPong::ID));
    EXPECT_EQ(failureOf([&] { documents->add(RPCPacketThrowError::ID, &RPCPacketThrowError::decode); }),
              "Zorun.RPCProtocol|RPCErrors|0|packet ID {896e5f57-3c80-4778-b57b-d7e5b1347644} is already registered in "
              "protocol RemoteDatabasing [RemoteDatabasing].");
    EXPECT_NE(makeRemoteDatabasingProtocol(), documents);
}

TEST(RPCSideClientCall, AcceptsItsKindRethrowsErrorsAndRefusesOthers) {
    EXPECT_TRUE(RPCSideClientCall::returnBool(RPCPacketReturnBool::make(true)));
    const auto text = RPCPacketReturnString::make(std::string("moved"));
    const std::shared_ptr<RPCPacket> reply = text;
    EXPECT_EQ(RPCSideClientCall::returnString(reply), "moved");
    EXPECT_TRUE(text->value.empty());
    EXPECT_EQ(RPCSideClientCall::returnOptionalBlob(RPCPacketReturnOptionalBlob::make(std::nullopt)), std::nullopt);
    EXPECT_EQ(RPCSideClientCall::returnBlobInfo(RPCPacketReturnBlobInfo::make(nullptr)), nullptr);
    EXPECT_EQ(failureOf([] { RPCSideClientCall::returnBool(RPCPacketReturnVoid::make()); }),
              "Zorun.RPCSideClientCall|RPCErrors|10|Expected return packet ReturnBool, got packet ReturnVoid.");
    EXPECT_EQ(failureOf([] { RPCSideClientCall::returnPong(RPCPacketCallPing::make()); }),
              "Zorun.RPCSideClientCall|RPCErrors|10|Expected return packet ReturnPong, got packet CallPing.");
    const Error peer("peer", "proc", "Zorun.Peer", "PeerErrors", 40, "far away");
    try {
        RPCSideClientCall::returnVoid(RPCPacketThrowError::make(peer));
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), std::string(peer.what()));
    }
}

TEST(RPCSideServerCall, TurnsFailuresIntoErrorReplies) {
    const auto failure = [](const std::shared_ptr<RPCPacket>& reply) {
        const auto* packet = dynamic_cast<const RPCPacketThrowError*>(reply.get());
        return packet ? packet->error.component() + "|" + packet->error.domain() + "|" +
                            std::to_string(packet->error.code()) + "|" + packet->error.message()
                      : std::string("no error");
    };
    EXPECT_EQ(RPCSideServerCall::callVoid([] {})->packetName, "ReturnVoid");
    EXPECT_EQ(RPCSideServerCall::callCommitHeader([] { return std::shared_ptr<CommitHeader>(); })->packetName,
              "ReturnCommitHeader");
    EXPECT_EQ(failure(RPCSideServerCall::callBool([]() -> bool { throw Error("Zorun.X", "XErrors", 40, "m"); })),
              "Zorun.X|XErrors|40|m");
    EXPECT_EQ(failure(RPCSideServerCall::callInt64([]() -> std::int64_t { throw std::out_of_range("map::at"); })),
              "Zorun.RPCSideServerCall|GeneralErrors|0|map::at");
}

}  // namespace
}  // namespace Zorun
