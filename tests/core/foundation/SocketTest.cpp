/*
 * Runs real sockets against each other over loopback TCP and local paths, and checks the bytes
 * carried, the names reported, time-outs, behaviour under signals and the text of errors. The
 * helper structs connect both ends from a single thread, which works because the system completes
 * a connection in the listener's backlog before accept is called. socketFailure turns a failing
 * call into its message for comparison. Calls that have to block run in a SignaledCall or beside a
 * second thread, while the other side supplies what ends them. Descriptor counts taken before and
 * after show whether failed calls leave anything open.
 */
#include "SystemTestSupport.h"
#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_GeneralErrors.h"
#include "core/foundation/Zorun_Socket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Zorun {
namespace {

using SystemTestSupport::SignaledCall;
using SystemTestSupport::openDescriptorCount;

std::string portOf(const std::string& name) { return name.substr(name.rfind(':') + 1); }

// The message of the error the call throws, after checking that it is a socket error.
template <typename Call>
std::string socketFailure(Call&& call) {
    try {
        call();
    } catch (const Error& error) {
        EXPECT_EQ(error.component(), "Zorun.Socket");
        EXPECT_EQ(error.domain(), "GeneralErrors");
        EXPECT_EQ(error.code(), 1);
        return error.message();
    }
    // Reaching this point means that nothing was thrown. The failure is recorded and the empty
    // string lets the test run on to its other checks.
    ADD_FAILURE() << "no error";
    return "";
}

// A TCP listener on a free loopback port.
struct TcpListener {
    // Port 0 asks the system for a free port, so tests running at the same time do not collide.
    // The port must be read back from the bound socket, which is why socket has to stay declared
    // before port.
    std::shared_ptr<Socket> socket = Socket::createPassiveInet("127.0.0.1", "0");
    std::string port = portOf(socket->localName());

    explicit TcpListener(int backlog = 8) { socket->listen(backlog); }
};

// A connected pair over loopback TCP: the client and the server's accepted side.
struct TcpPair {
    // The order of these members matters, as they are initialised in the order of declaration: the
    // client needs the listener's port, and accept would block if the client had not connected
    // before it.
    TcpListener listener;
    std::shared_ptr<Socket> client = Socket::createActiveInet("127.0.0.1", listener.port, 1);
    std::shared_ptr<Socket> server = listener.socket->accept();
};

// A connected pair of local stream sockets.
struct LocalPair {
    std::shared_ptr<Socket> ours;
    std::shared_ptr<Socket> theirs;

    LocalPair() {
        int fds[2];
        // socketpair returns two ends that are already connected, so no path, listener or accept
        // is needed.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        ours = std::make_shared<Socket>(fds[0], AF_UNIX);
        theirs = std::make_shared<Socket>(fds[1], AF_UNIX);
    }
};

// A temporary folder for local sockets, removed with what it holds.
class LocalSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "zorun-socket-XXXXXX";
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern holds
        // the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    // A path in the folder of exactly size bytes.
    std::string pathOfSize(std::size_t size) const { return path(std::string(size - folder_.size() - 1, 'p')); }

    std::string folder_;
};

TEST(Socket, TcpConnectionCarriesBytesAndNamesBothEnds) {
    TcpPair pair;
    // The description shows the port the system chose, not the 0 that was asked for.
    EXPECT_EQ(pair.listener.socket->description(), "Socket(127.0.0.1:" + pair.listener.port + ")");
    const std::string clientName = pair.client->localName();
    EXPECT_EQ(pair.client->description(), "Socket(" + clientName + ")");
    EXPECT_NE(portOf(clientName), pair.listener.port);
    EXPECT_FALSE(pair.client->isNonBlock());
    // The accepted side describes the server's own address, and its peer is the client.
    EXPECT_EQ(pair.server->description(), "Socket(127.0.0.1:" + pair.listener.port + ")");
    EXPECT_EQ(pair.server->peerName(), clientName);
    EXPECT_EQ(pair.client->peerName(), "127.0.0.1:" + pair.listener.port);
    EXPECT_FALSE(pair.server->isNonBlock());

    EXPECT_EQ(pair.client->send("hello", 5), 5);
    char buffer[16] = {};
    // The buffer has room for 16 bytes, yet recv returns with the 5 that have come instead of
    // waiting to fill it.
    EXPECT_EQ(pair.server->recv(buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(pair.server->send("ok", 2), 2);
    EXPECT_EQ(pair.client->recv(buffer, sizeof buffer), 2);
    // The buffer still holds the end of the earlier message, now "okllo", so the string must be
    // built from the returned count.
    EXPECT_EQ(std::string(buffer, 2), "ok");
}

TEST(Socket, PeerThatClosedGivesEndThenSendFailsWithoutSignal) {
    TcpPair pair;
    pair.client->close();
    char buffer[4];
    // 0 stands for the orderly end of the stream and is not an error.
    EXPECT_EQ(pair.server->recv(buffer, sizeof buffer), 0);
    // The first send may still be taken by the system; a later one fails, and no
    // SIGPIPE ends the process.
    const std::string message = socketFailure([&] {
        for (int i = 0; i < 2; ++i) {
            pair.server->send("xy", 2);
            // The closed peer answers the first send with a reset. The pause gives it time to
            // arrive, so that the second send meets it; whether EPIPE or ECONNRESET results is up
            // to the system, and both are accepted below.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const std::string context = " [" + pair.server->description() + "].";
    EXPECT_TRUE(message == "the function send failed with error " + errnoText(EPIPE) + context ||
                message == "the function send failed with error " + errnoText(ECONNRESET) + context)
        << message;
}

TEST(Socket, PassiveOnLoopbackBindsAFreePort) {
    const auto socket = Socket::createPassiveInet("127.0.0.1", "0");
    const std::string name = socket->localName();
    // rfind with position 0 can match only at the start, so a result of 0 means that the name
    // begins with this address.
    EXPECT_EQ(name.rfind("127.0.0.1:", 0), 0U) << name;
    EXPECT_NE(portOf(name), "0");
    EXPECT_EQ(socket->description(), "Socket(" + name + ")");
}

TEST(Socket, RefusedConnectionNamesConnectAndLeavesNoDescriptor) {
    std::string port;
    {
        // Binding and then dropping a socket yields a port that was free a moment ago and has no
        // listener, so the connect below is refused. The block has to end before the descriptors
        // are counted.
        const auto unused = Socket::createPassiveInet("127.0.0.1", "0");
        port = portOf(unused->localName());
    }
    const int before = openDescriptorCount();
    EXPECT_EQ(socketFailure([&] { Socket::createActiveInet("127.0.0.1", port, 1); }),
              "the function connect failed with error " + errnoText(ECONNREFUSED) + " [Socket(127.0.0.1:" + port +
                  ")].");
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(Socket, ConnectToAFullBacklogTimesOut) {
    TcpListener listener(0);
    const int before = openDescriptorCount();
    std::vector<std::shared_ptr<Socket>> queued;
    std::string message;
    // Connections are queued until the backlog is full; the next one is never
    // answered and runs out of its time-out of 0 seconds.
    for (int i = 0; i < 16 && message.empty(); ++i) {
        try {
            // Keeping the sockets holds their connections open, and the number kept is needed for
            // the descriptor count. The first error ends the loop, and the limit of 16 bounds it
            // on a system that queues more than expected.
            queued.push_back(Socket::createActiveInet("127.0.0.1", listener.port, 0));
        } catch (const Error& error) {
            message = error.message();
        }
    }
    EXPECT_EQ(message, "the function select failed with error Timeout [Socket(127.0.0.1:" + listener.port + ")].");
    // A connection that succeeded adds one descriptor and the one that timed out adds none: with 2
    // queued, the count is before + 2.
    EXPECT_EQ(openDescriptorCount(), before + static_cast<int>(queued.size()));
}

TEST(Socket, LookupFailuresNameGetaddrinfo) {
    const int before = openDescriptorCount();
    const std::string unknownService = socketFailure([] { Socket::createActiveInet("127.0.0.1", "no-such-zorun", 1); });
    // The reason given by the resolver differs between systems, so only the start of the message
    // and its context are compared.
    EXPECT_EQ(unknownService.rfind("the function getaddrinfo failed with error ", 0), 0U) << unknownService;
    EXPECT_NE(unknownService.find(" [Socket(127.0.0.1:no-such-zorun)]."), std::string::npos) << unknownService;
    EXPECT_NE(socketFailure([] { Socket::createPassiveInet("127.0.0.1", "no-such-zorun"); })
                  .find("the function getaddrinfo failed"),
              std::string::npos);
    // A zero byte would cut the name short and reach another host than named.
    EXPECT_NE(socketFailure([] { Socket::createActiveInet(std::string("127.0.0.1\0.x", 12), "1", 1); })
                  .find("the function getaddrinfo failed"),
              std::string::npos);
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(Socket, AcceptWithTimeOutWaitsForALateClient) {
    TcpListener listener;
    // Running out of time gives null, not an error, unlike the time-out of a connect.
    EXPECT_EQ(listener.socket->acceptNonBlock(0), nullptr);
    std::shared_ptr<Socket> client;
    std::thread connecting([&] {
        // The delay makes it likely that the accept is already waiting when the client connects,
        // well within its time-out of 2.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        client = Socket::createActiveInet("127.0.0.1", listener.port, 1);
    });
    const auto accepted = listener.socket->acceptNonBlock(2);
    // The thread writes client, so it must be joined before client is read below.
    connecting.join();
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->peerName(), client->localName());
    // A negative time-out is refused as an invalid argument, and the context is then the method's
    // name instead of the socket's description.
    EXPECT_EQ(socketFailure([&] { listener.socket->acceptNonBlock(-1); }),
              "the function select failed with error " + errnoText(EINVAL) + " [acceptNonBlock].");
}

TEST(Socket, AcceptWaitsOnADescriptorAbove1023) {
    TcpListener listener;
    // A set of select would be written out of bounds by such a descriptor.
    const int high = ::fcntl(listener.socket->fd(), F_DUPFD, 1500);
    // F_DUPFD gives the lowest free descriptor from 1500 upwards. It fails where the process's
    // descriptor limit is lower, and the test then stops here.
    ASSERT_GE(high, 1500);
    // This descriptor refers to the same listening socket as the original, so clients that connect
    // to the listener's port can be accepted through it.
    Socket socket(high, AF_INET);
    EXPECT_EQ(socket.acceptNonBlock(0), nullptr);
    const auto client = Socket::createActiveInet("127.0.0.1", listener.port, 1);
    const auto accepted = socket.acceptNonBlock(2);
    ASSERT_NE(accepted, nullptr);
    EXPECT_EQ(accepted->peerName(), client->localName());
}

TEST(Socket, RetryRepeatsInterruptedCallsOnly) {
    int calls = 0;
    // Calls 1 and 2 return -1 with EINTR and are repeated; call 3 returns 5, which is passed on. A
    // retry that gave up early or went on after success would show in the count.
    const std::int32_t result = Socket::retryOnEINTR("ctx", "fake", [&]() -> std::int32_t {
        if (++calls < 3) {
            errno = EINTR;
            return -1;
        }
        return 5;
    });
    EXPECT_EQ(result, 5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(socketFailure([] {
                  // Another errno is thrown after the first attempt. The first argument ends up in
                  // the brackets of the message and the second as the name of the function.
                  Socket::retryOnEINTR("ctx", "fake", []() -> std::int64_t {
                      errno = EBADF;
                      return -1;
                  });
              }),
              "the function fake failed with error " + errnoText(EBADF) + " [ctx].");
}

TEST(Socket, SignalsDoNotEndAWaitingReceive) {
    TcpPair pair;
    std::int64_t received = -1;
    char buffer[8];
    SignaledCall receiving([&] { received = pair.server->recv(buffer, sizeof buffer); });
    // The bytes are sent only after the call has proved to be blocked. Sent earlier, they would
    // let recv return before a signal could interrupt it.
    EXPECT_TRUE(receiving.blocksThroughSignals());
    pair.client->send("abc", 3);
    EXPECT_EQ(receiving.finish(), std::nullopt);
    // received is written by the call under test, so it is read after finish.
    EXPECT_EQ(received, 3);
}

TEST(Socket, SignalsDoNotEndAnAcceptWait) {
    TcpListener listener;
    std::shared_ptr<Socket> accepted;
    SignaledCall accepting([&] { accepted = listener.socket->acceptNonBlock(10); });
    EXPECT_TRUE(accepting.blocksThroughSignals());
    const auto client = Socket::createActiveInet("127.0.0.1", listener.port, 1);
    EXPECT_EQ(accepting.finish(), std::nullopt);
    // Null would mean that the wait ran out of its time-out of 10 instead of ending with the
    // client's connection.
    EXPECT_NE(accepted, nullptr);
}

TEST(Socket, WaitReadableEndsWhenAReceiveWouldNotBlock) {
    const LocalPair pair;
    const auto& ours = pair.ours;
    const auto& theirs = pair.theirs;
    char buffer[8];
    // Signals do not end the wait; bytes do, and stay there for the receive.
    SignaledCall waiting([&] { ours->waitReadable(); });
    EXPECT_TRUE(waiting.blocksThroughSignals());
    theirs->send("abc", 3);
    EXPECT_EQ(waiting.finish(), std::nullopt);
    EXPECT_EQ(ours->recv(buffer, sizeof buffer), 3);

    // Without bytes a socket put in non-blocking mode after a wait returns at once, and
    // so does a TCP socket.
    ours->setNonBlock(true);
    ours->waitReadable();
    ours->setNonBlock(false);
    TcpPair tcp;
    tcp.server->waitReadable();

    // The wait of another thread ends when the socket is shut down, the peer's end too.
    std::thread shutting([&] { ours->shutdown(2); });
    // The shutdown may come before this wait or during it. Both end it, because at the end of the
    // stream a receive returns 0 without blocking.
    ours->waitReadable();
    shutting.join();
    EXPECT_EQ(ours->recv(buffer, sizeof buffer), 0);
    ours->close();
    // A closed socket does not hold up the caller either: the wait returns without throwing.
    ours->waitReadable();
    // The shutdown with mode 2 covered both directions, so the peer sees the end of the stream as
    // well.
    theirs->waitReadable();
    EXPECT_EQ(theirs->recv(buffer, sizeof buffer), 0);
}

TEST(Socket, ReceiveNowNeverWaits) {
    const LocalPair pair;
    const auto& ours = pair.ours;
    const auto& theirs = pair.theirs;
    char buffer[8];
    // A socket in blocking mode does not wait either: -1 while nothing has come.
    EXPECT_EQ(ours->recvNow(buffer, sizeof buffer), -1);
    theirs->send("abc", 3);
    EXPECT_EQ(ours->recvNow(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    // With the three bytes taken, the answer is -1 again. It means nothing for now, whereas the 0
    // after the peer's close means that nothing more will come.
    EXPECT_EQ(ours->recvNow(buffer, sizeof buffer), -1);
    theirs->close();
    EXPECT_EQ(ours->recvNow(buffer, sizeof buffer), 0);
    ours->close();
    // A real failure throws and is not folded into -1. The description can still be read after
    // close, and the expected text relies on that.
    EXPECT_EQ(socketFailure([&] { ours->recvNow(buffer, sizeof buffer); }),
              "the function recv failed with error " + errnoText(EBADF) + " [" + ours->description() + "].");
}

TEST(Socket, OptionsAndModes) {
    TcpPair pair;
    pair.client->setNoDelay(true);
    EXPECT_TRUE(pair.client->isNoDelay());
    pair.client->setNoDelay(false);
    EXPECT_FALSE(pair.client->isNoDelay());

    pair.client->setNonBlock(true);
    EXPECT_TRUE(pair.client->isNonBlock());
    char buffer[4];
    // In non-blocking mode recv throws EAGAIN when nothing has come, where recvNow would return
    // -1.
    EXPECT_EQ(socketFailure([&] { pair.client->recv(buffer, sizeof buffer); }),
              "the function recv failed with error " + errnoText(EAGAIN) + " [" + pair.client->description() + "].");
    pair.client->setNonBlock(false);
    EXPECT_FALSE(pair.client->isNonBlock());

    // The state found here is put back at the end, so that the test does not leave the setting
    // changed.
    const bool wasBlocked = pair.client->isSigPipeBlocked();
    pair.client->setSigPipeBlocked(true);
    EXPECT_TRUE(pair.client->isSigPipeBlocked());
    pair.client->setSigPipeBlocked(false);
    EXPECT_FALSE(pair.client->isSigPipeBlocked());
    pair.client->setSigPipeBlocked(wasBlocked);
}

TEST(Socket, ShutdownModesAndDoubleClose) {
    TcpPair pair;
    char buffer[4];
    // Any mode but 1 and 2 shuts the reading side.
    pair.server->shutdown(5);
    // The client is still open and has sent nothing. The 0 comes from the server's own reading
    // side being shut.
    EXPECT_EQ(pair.server->recv(buffer, sizeof buffer), 0);
    pair.client->shutdown(1);
    EXPECT_EQ(pair.server->recv(buffer, sizeof buffer), 0);

    pair.client->close();
    // The descriptor becomes -1 on close, so a second close cannot hit a number the system has
    // since given to something else.
    EXPECT_EQ(pair.client->fd(), -1);
    pair.client->close();
    EXPECT_EQ(pair.client->fd(), -1);
    // Unlike close, shutdown does not pass over a closed socket in silence but throws.
    EXPECT_NE(socketFailure([&] { pair.client->shutdown(2); }).find("the function shutdown failed"),
              std::string::npos);
}

TEST_F(LocalSocketTest, LocalConnectionCarriesBytes) {
    const std::string socketPath = path("db.sock");
    const auto listener = Socket::createPassiveLocal(socketPath);
    EXPECT_EQ(listener->description(), "Socket(" + socketPath + ")");
    EXPECT_EQ(listener->localName(), socketPath);
    listener->listen(4);
    EXPECT_EQ(listener->acceptNonBlock(0), nullptr);

    const auto client = Socket::createActiveLocal(socketPath);
    EXPECT_EQ(client->description(), "Socket(" + socketPath + ")");
    // The client was never bound to a path, so its local name is empty, while its description
    // shows the path it connected to.
    EXPECT_EQ(client->localName(), "");
    // The connection has been waiting in the backlog since the connect returned, so a time-out of
    // 0 is enough.
    const auto server = listener->acceptNonBlock(0);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->description(), listener->description());
    // With an unnamed client there is no path to report, and peerName gives the server's own
    // descriptor number as text. A closed socket therefore answers "-1" further down.
    EXPECT_EQ(server->peerName(), std::to_string(server->fd()));
    EXPECT_TRUE(server->isNoDelay());
    // Local streams have no such TCP option: the getter answers true, and switching it off changes
    // nothing.
    server->setNoDelay(false);
    EXPECT_TRUE(server->isNoDelay());

    EXPECT_EQ(client->send("ping", 4), 4);
    char buffer[8];
    EXPECT_EQ(server->recv(buffer, sizeof buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "ping");
    client->close();
    EXPECT_EQ(client->peerName(), "-1");
    EXPECT_EQ(server->recv(buffer, sizeof buffer), 0);
}

TEST_F(LocalSocketTest, BindOnAnExistingFileFailsAndClosesTheDescriptor) {
    const std::string socketPath = path("taken.sock");
    // Binding creates a file at the path, and a second bind to it fails with EADDRINUSE, even from
    // the same process.
    const auto first = Socket::createPassiveLocal(socketPath);
    // Counted after the first listener was made, so its descriptor is in both numbers and only a
    // leak of the failed calls would show.
    const int before = openDescriptorCount();
    EXPECT_EQ(socketFailure([&] { Socket::createPassiveLocal(socketPath); }),
              "the function bind failed with error " + errnoText(EADDRINUSE) + " [Socket(" + socketPath + ")].");
    EXPECT_EQ(openDescriptorCount(), before);
    EXPECT_EQ(socketFailure([&] { Socket::createActiveLocal(path("nobody.sock")); }),
              "the function connect failed with error " + errnoText(ENOENT) + " [Socket(" + path("nobody.sock") +
                  ")].");
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST_F(LocalSocketTest, PathOf107BytesIsUsedWhole) {
    // Linux holds a local path in 108 bytes including the final zero, which leaves 107. In a
    // folder name of 30 bytes the slash takes one and the file name is 107 - 30 - 1 = 76 letters
    // long.
    const std::string longest = pathOfSize(107);
    const auto listener = Socket::createPassiveLocal(longest);
    // The name reported by the socket and the file on disk both have the full length, so the last
    // byte was not lost on the way.
    EXPECT_EQ(listener->localName(), longest);
    EXPECT_TRUE(std::filesystem::exists(longest));
    listener->listen(1);
    EXPECT_NE(Socket::createActiveLocal(longest), nullptr);
}

TEST_F(LocalSocketTest, PathsThatWouldNameAnotherSocketAreRefused) {
    // A path cut to 107 bytes, or read up to a zero byte, would reach another socket
    // (here the listener at the first 107 bytes); an empty one an unnamed socket.
    const std::string longest = pathOfSize(107);
    const auto listener = Socket::createPassiveLocal(longest);
    listener->listen(1);
    const std::vector<std::pair<std::string, int>> cases = {
        {longest + "x", ENAMETOOLONG},
        {longest + "-and-more", ENAMETOOLONG},
        {longest + std::string(1, '\0') + "x", EINVAL},
        {"", ENOENT},
    };
    const int before = openDescriptorCount();
    for (const auto& [refused, errorNumber] : cases) {
        // Joining std::string values keeps a zero byte, so the expected message holds the refused
        // path in full.
        const std::string context = " [Socket(" + refused + ")].";
        // The capture with an initialiser gives the lambda an ordinary reference, since C++17 does
        // not let it capture a structured binding directly.
        EXPECT_EQ(socketFailure([&refused = refused] { Socket::createActiveLocal(refused); }),
                  "the function connect failed with error " + errnoText(errorNumber) + context);
        EXPECT_EQ(socketFailure([&refused = refused] { Socket::createPassiveLocal(refused); }),
                  "the function bind failed with error " + errnoText(errorNumber) + context);
    }
    // Had one of the refused paths been cut to the listener's own, its connection would be waiting
    // here.
    EXPECT_EQ(listener->acceptNonBlock(0), nullptr);
    EXPECT_EQ(openDescriptorCount(), before);
}

}  // namespace
}  // namespace Zorun
