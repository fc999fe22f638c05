// The commit-database server and its remote clients driven from several threads at once:
// every thread ends within its bound, and no call ends in anything but its own errors.
#include "CommitDatabaseServerFixture.h"
#include "RPCTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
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

// A logger that, as the first client's thread starts serving, finishes the server or
// lets go of the only reference to it, once the thread that stepped has let go of its own.
class ServerEndingLogger final : public Logging {
public:
    explicit ServerEndingLogger(bool drop) : drop_(drop) {}

    void log(std::uint8_t, const std::string& message) override {
        std::shared_ptr<CommitDatabaseServer> server;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(message);
            if (message.find("]:Loop Started") == std::string::npos || !server_) return;
            server = std::move(server_);
        }
        const auto deadline = Clock::now() + 10s;
        while (!steppedServerLetGo.load() && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        if (!drop_) server->finish();
        server.reset();
        acted.store(true);
    }

    void take(std::shared_ptr<CommitDatabaseServer> server) {
        const std::lock_guard<std::mutex> lock(mutex_);
        server_ = std::move(server);
    }
    bool logged(const std::string& part) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::atomic<bool> steppedServerLetGo{false};
    std::atomic<bool> acted{false};

private:
    const bool drop_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::shared_ptr<CommitDatabaseServer> server_;
};

TEST(CommitDatabaseServerThreads, AClientsLoggerMayFinishTheServerOrLetGoOfItsLastReference) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "last reference" : "finish");
        const Testing::TemporaryFolder folder;
        CommitDatabaseSQLite::create(folder / "ended.db", "ended");
        const auto socket = Socket::createPassiveInet("127.0.0.1", "0");
        const auto logger = std::make_shared<ServerEndingLogger>(drop);
        auto server = CommitDatabaseServer::make(folder / "ended.db", socket, logger, std::make_shared<Cancelation>(), 30);
        server->start();
        const auto name = socket->localName();
        std::shared_ptr<CommitDatabaseRemote> remote;
        std::thread connecting([&] {
            auto active = Socket::createActiveInet("127.0.0.1", name.substr(name.rfind(':') + 1), 2);
            active->setSigPipeBlocked(true);
            RPCTesting::boundSocketWaits(*active, 5s);
            remote = std::make_shared<CommitDatabaseRemote>(std::move(active));
        });
        connecting.join();
        const std::weak_ptr<CommitDatabaseServer> watched = server;
        logger->take(server);
        EXPECT_TRUE(server->step(5));
        server.reset();
        logger->steppedServerLetGo.store(true);
        // The client's connection is shut down at once, not after the grace period; its
        // thread ends on its own, with the server finished or gone.
        const auto begun = Clock::now();
        const auto failure = failureOf([&] { remote->ping(); });
        EXPECT_TRUE(failure.find("RPCErrors|12|") != std::string::npos ||
                    failure.find("Zorun.Socket|GeneralErrors|1|") != std::string::npos)
            << failure;
        while (!logger->logged("]:Loop Ended") && Clock::now() - begun < 10s) std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(logger->acted.load());
        EXPECT_TRUE(logger->logged("]:Loop Ended"));
        EXPECT_LT(Clock::now() - begun, 10s);
        EXPECT_TRUE(watched.expired());
    }
}

}  // namespace
}  // namespace Zorun
