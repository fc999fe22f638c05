// The commit-database server and its remote clients driven from several threads at once:
// every thread ends within its bound, and no call ends in anything but its own errors.
#include "CommitDatabaseServerFixture.h"
#include "RPCTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Zorun {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using RPCTesting::failureOf;

// A started server of a fresh commit-database file, on 127.0.0.1 or a local socket in a
// temporary folder, that no thread steps: each test drives it from its own threads. Its
// grace period is one second.
class DrivenServer {
    const Testing::TemporaryFolder folder_;  // outlives the server

public:
    explicit DrivenServer(bool local) : local_(local) {
        CommitDatabaseSQLite::create(folder_ / "driven.db", "driven");
        socket_ = local ? Socket::createPassiveLocal(socketPath()) : Socket::createPassiveInet("127.0.0.1", "0");
        server = CommitDatabaseServer::make(folder_ / "driven.db", socket_, logging, cancelation, 1);
        server->start();
    }

    // A client whose waits for the server fail after five seconds instead of hanging.
    std::shared_ptr<CommitDatabaseRemote> connect() const {
        const auto name = socket_->localName();
        auto socket = local_ ? Socket::createActiveLocal(socketPath())
                             : Socket::createActiveInet("127.0.0.1", name.substr(name.rfind(':') + 1), 2);
        socket->setSigPipeBlocked(true);
        RPCTesting::boundSocketWaits(*socket, 5s);
        return std::make_shared<CommitDatabaseRemote>(std::move(socket));
    }

    std::size_t linesWith(const std::string& part) const {
        const auto lines = logging->messages();
        return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    const std::shared_ptr<LoggerReport> logging = LoggerReport::make(0);
    const std::shared_ptr<Cancelation> cancelation = std::make_shared<Cancelation>();
    std::shared_ptr<CommitDatabaseServer> server;

private:
    std::string socketPath() const { return (folder_ / "driven.socket").string(); }

    const bool local_;
    std::shared_ptr<Socket> socket_;
};

TEST(CommitDatabaseServerThreads, FinishWakesAStepWaitingElsewhere) {
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local socket" : "TCP");
        DrivenServer driven(local);
        driven.server->start();  // a second start listens and logs again, nothing more
        bool served = false;
        std::thread first([&] { served = driven.server->step(5); });
        const auto remote = driven.connect();
        first.join();
        EXPECT_TRUE(served);
        EXPECT_EQ(remote->documentation(), "driven");
        remote->close();

        const auto begun = Clock::now();
        bool waited = true;
        std::thread waiting([&] { waited = driven.server->step(10); });
        std::this_thread::sleep_for(50ms);
        driven.server->finish();
        waiting.join();
        EXPECT_FALSE(waited);
        EXPECT_FALSE(driven.server->step(10));
        EXPECT_LT(Clock::now() - begun, 5s);
        EXPECT_EQ(driven.server->clientThreadCount(), 0u);
        EXPECT_EQ(driven.linesWith("Waiting at"), 2u);
        EXPECT_EQ(driven.linesWith("*Client Error*"), 0u);
        EXPECT_EQ(driven.linesWith("]:Loop Ended"), 1u);
    }
}

// Two threads step, clients call, the flag is raised while they do, two threads finish
// at once and the last reference goes on yet another thread.
TEST(CommitDatabaseServerThreads, StepCancelFinishAndDropOnManyThreads) {
    DrivenServer driven(false);
    const auto deadline = Clock::now() + 20s;
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) {
        threads.emplace_back([server = driven.server, deadline]() mutable {
            while (Clock::now() < deadline && server->step(1)) {
            }
            server.reset();
        });
    }
    std::atomic<int> connected{0};
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            try {
                const auto remote = driven.connect();
                remote->ping();
                ++connected;
                for (int call = 0; call < 200; ++call) remote->ping();
            } catch (const Error&) {
                // The raised flag ended the client's loop on the server, which closed.
            }
        });
    }
    while (connected.load() < 4 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
    driven.cancelation->cancel();
    std::thread finishing([server = driven.server] { server->finish(); });
    driven.server->finish();
    finishing.join();
    EXPECT_EQ(driven.server->clientThreadCount(), 0u);
    EXPECT_FALSE(driven.server->step(0));
    threads.emplace_back([server = std::move(driven.server)]() mutable { server.reset(); });
    for (auto& thread : threads) thread.join();
    EXPECT_LT(Clock::now(), deadline);
    EXPECT_EQ(connected.load(), 4);
    EXPECT_EQ(driven.linesWith("*Client Error*"), 0u);
    EXPECT_EQ(driven.linesWith("]:Loop Ended"), driven.linesWith("]:Loop Started"));
}

TEST(CommitDatabaseServerThreads, RemoteClosedDuringACallFailsClosed) {
    DrivenServer driven(true);
    std::thread stepper([&] {
        while (driven.server->step(1)) {
        }
    });
    for (int round = 0; round < 20; ++round) {
        const auto remote = driven.connect();
        std::string failure;
        std::thread caller([&] {
            for (int call = 0; call < 1000 && failure.empty(); ++call) {
                failure = failureOf([&] { remote->ping(); });
                if (failure == "no error") failure.clear();
            }
        });
        std::this_thread::sleep_for(std::chrono::microseconds(200 * round));
        remote->close();
        caller.join();
        EXPECT_TRUE(remote->isClosed());
        EXPECT_TRUE(failure.empty() ||
                    failure == "Zorun.CommitDatabaseRemoteRPCSideClient|CommitDatabasingErrors|0|"
                               "The connection to the server is closed." ||
                    failure == "Zorun.CommitDatabaseRemoteRPCSideClient|RPCErrors|12|the peer closed the "
                               "connection before the reply came [call].")
            << failure;
    }
    driven.server->finish();
    stepper.join();
}

}  // namespace
}  // namespace Zorun
