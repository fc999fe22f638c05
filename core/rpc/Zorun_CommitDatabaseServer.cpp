#include "core/rpc/Zorun_CommitDatabaseServer.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_SQLiteCommitErrors.h"
#include "core/rpc/Zorun_CommitDatabaseRemoteRPCClientHandler.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <exception>

namespace Zorun {

namespace {
const std::string ServerComponent = "Zorun.CommitDatabaseServer";
}

std::shared_ptr<CommitDatabaseServer> CommitDatabaseServer::make(std::filesystem::path path,
                                                                 std::shared_ptr<Socket> socket,
                                                                 std::shared_ptr<Logging> logging,
                                                                 std::shared_ptr<Cancelation> cancelation,
                                                                 std::int32_t finishGracePeriod) {
    if (!CommitDatabaseSQLite::isCompatible(path))
        throw SQLiteCommitErrors::schemaNotCompatible(ServerComponent, "make", path);
    return std::make_shared<CommitDatabaseServer>(std::move(path), std::move(socket), std::move(logging),
                                                  std::move(cancelation), finishGracePeriod);
}

CommitDatabaseServer::CommitDatabaseServer(std::filesystem::path path, std::shared_ptr<Socket> socket,
                                           std::shared_ptr<Logging> logging,
                                           std::shared_ptr<Cancelation> cancelation, std::int32_t finishGracePeriod)
    : path_(std::move(path)),
      socket_(std::move(socket)),
      logging_(std::move(logging)),
      cancelation_(std::move(cancelation)),
      finishGracePeriod_(finishGracePeriod) {}

CommitDatabaseServer::~CommitDatabaseServer() { finish(); }

void CommitDatabaseServer::start() {
    socket_->listen(16);
    socket_->setNonBlock(true);
    if (logging_) logging_->log(50, "Waiting at " + socket_->localName());
}

void CommitDatabaseServer::serveClient(const std::shared_ptr<Socket>& socket) const {
    try {
        // Each client has its own connection to the file.
        const auto databasing = CommitDatabaseSQLite::open(path_, false);
        CommitDatabaseRemoteRPCClientHandler::make(socket, databasing, cancelation_)->run(logging_);
    } catch (const std::exception& exception) {
        // A client that cannot be served (the file went away, the peer is gone) ends
        // alone; the server and the other clients go on.
        socket->close();
        if (logging_) logging_->log(30, std::string("*Client Error*\n") + exception.what());
    }
}

void CommitDatabaseServer::joinEnded() {
    for (auto client = clients_.begin(); client != clients_.end();) {
        if (client->ended->load()) {
            client->thread.join();
            if (client->watch >= 0) ::close(client->watch);
            client = clients_.erase(client);
        } else {
            ++client;
        }
    }
}

bool CommitDatabaseServer::step(std::int32_t timeout) {
    joinEnded();
    try {
        auto client = socket_->acceptNonBlock(timeout);
        if (!client) return true;
        client->setNonBlock(false);
        const int watch = ::dup(client->fd());
        auto ended = std::make_shared<std::atomic<bool>>(false);
        std::thread thread([this, client, ended, watch] {
            serveClient(client);
            // Whatever ended the client, its peer sees the end now, not at a later step.
            if (watch >= 0) ::shutdown(watch, SHUT_RDWR);
            ended->store(true);
        });
        clients_.push_back(Client{watch, std::move(ended), std::move(thread)});
        return true;
    } catch (const std::exception& exception) {
        if (logging_) logging_->log(50, std::string("*Client Error*\n") + exception.what());
        return false;
    }
}

void CommitDatabaseServer::finish() {
    socket_->close();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(finishGracePeriod_);
    for (;;) {
        joinEnded();
        if (clients_.empty() || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Clients still connected after the grace period: their reads end once the sockets
    // are shut down, so every thread ends.
    for (auto& client : clients_)
        if (client.watch >= 0) ::shutdown(client.watch, SHUT_RDWR);
    for (auto& client : clients_) {
        client.thread.join();
        if (client.watch >= 0) ::close(client.watch);
    }
    clients_.clear();
}

}  // namespace Zorun
