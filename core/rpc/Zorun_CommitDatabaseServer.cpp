#include "core/rpc/Zorun_CommitDatabaseServer.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_SQLiteCommitErrors.h"
#include "core/foundation/Zorun_ForkGeneration.h"
#include "core/foundation/Zorun_GeneralErrors.h"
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
      finishGracePeriod_(finishGracePeriod),
      generation_(ForkGeneration::current()),
      sync_(std::make_unique<Sync>()) {}

CommitDatabaseServer::~CommitDatabaseServer() { finish(); }

void CommitDatabaseServer::checkOwnProcess(const std::string& operation) const {
    if (ForkGeneration::inherited(generation_))
        throw GeneralErrors::error(ServerComponent, "the server is closed in this forked process [" + operation + "].");
}

void CommitDatabaseServer::start() {
    checkOwnProcess("start");
    {
        const std::lock_guard<std::mutex> lock(sync_->mutex);
        socket_->listen(16);
        socket_->setNonBlock(true);
    }
    if (logging_) logging_->log(50, "Waiting at " + socket_->localName());
}

std::size_t CommitDatabaseServer::clientThreadCount() const {
    if (ForkGeneration::inherited(generation_)) return clients_.size();
    const std::lock_guard<std::mutex> lock(sync_->mutex);
    return clients_.size();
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

void CommitDatabaseServer::joinEnded(std::list<Client>& clients) {
    for (auto client = clients.begin(); client != clients.end();) {
        if (client->ended->load()) {
            client->thread.join();
            if (client->watch >= 0) ::close(client->watch);
            client = clients.erase(client);
        } else {
            ++client;
        }
    }
}

void CommitDatabaseServer::addClient(const std::shared_ptr<Socket>& client) {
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
}

bool CommitDatabaseServer::step(std::int32_t timeout) {
    checkOwnProcess("step");
    const std::lock_guard<std::mutex> turn(sync_->stepping);
    {
        const std::lock_guard<std::mutex> lock(sync_->mutex);
        if (finishing_) return false;
        joinEnded(clients_);
        stepWaiting_ = true;
    }
    std::string failure;
    std::shared_ptr<Socket> client;
    try {
        client = socket_->acceptNonBlock(timeout);
    } catch (const std::exception& exception) {
        failure = exception.what();
    }
    {
        std::unique_lock<std::mutex> lock(sync_->mutex);
        stepWaiting_ = false;
        if (finishing_) {
            // The wait was woken by finish, or a client came too late: it is closed here.
            lock.unlock();
            sync_->changed.notify_all();
            return false;
        }
        if (client) {
            try {
                addClient(client);
            } catch (const std::exception& exception) {
                failure = exception.what();
            }
        }
    }
    if (failure.empty()) return true;
    if (logging_) logging_->log(50, "*Client Error*\n" + failure);
    return false;
}

void CommitDatabaseServer::releaseInheritedDescriptors() noexcept {
    // A thread of the parent may have held them as the process forked.
    static_cast<void>(sync_.release());
    if (finished_) return;
    finished_ = true;
    // The parent's step may sit in its wait on the listening socket, and its client
    // threads serve their peers: closing the child's descriptors leaves all of it alone.
    socket_->close();
    for (auto& client : clients_) {
        if (client.watch >= 0) ::close(client.watch);
        // A thread of the parent, which the child does not have: never joined, never
        // destroyed (a joinable std::thread's destructor ends the process).
        new std::thread(std::move(client.thread));
    }
    clients_.clear();
}

void CommitDatabaseServer::finish() {
    if (ForkGeneration::inherited(generation_)) {
        releaseInheritedDescriptors();
        return;
    }
    std::list<Client> clients;
    {
        std::unique_lock<std::mutex> lock(sync_->mutex);
        if (finishing_) {
            sync_->changed.wait(lock, [this] { return finished_; });
            return;
        }
        finishing_ = true;
        if (stepWaiting_) {
            ::shutdown(socket_->fd(), SHUT_RDWR);
            sync_->changed.wait(lock, [this] { return !stepWaiting_; });
        }
        socket_->close();
        clients = std::move(clients_);
        clients_.clear();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(finishGracePeriod_);
    for (;;) {
        joinEnded(clients);
        if (clients.empty() || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Clients still connected after the grace period: their reads end once the sockets
    // are shut down, so every thread ends.
    for (auto& client : clients)
        if (client.watch >= 0) ::shutdown(client.watch, SHUT_RDWR);
    for (auto& client : clients) {
        client.thread.join();
        if (client.watch >= 0) ::close(client.watch);
    }
    {
        const std::lock_guard<std::mutex> lock(sync_->mutex);
        finished_ = true;
    }
    sync_->changed.notify_all();
}

}  // namespace Zorun
