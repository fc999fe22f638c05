#include "core/rpc/Zorun_CommitDatabaseServer.h"

#include "core/commits/Zorun_CommitDatabaseSQLite.h"
#include "core/commits/Zorun_SQLiteCommitErrors.h"
#include "core/foundation/Zorun_BlockingWait.h"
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

// The serial of the server whose client the calling thread serves (0: none).
thread_local std::uint64_t servedServer = 0;

std::uint64_t nextServerSerial() noexcept {
    static std::atomic<std::uint64_t> serials{1};
    return serials.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

CommitDatabaseServer::ClientState::~ClientState() {
    if (watch >= 0) ::close(watch);
}

std::shared_ptr<CommitDatabaseServer> CommitDatabaseServer::make(std::filesystem::path path,
                                                                 std::shared_ptr<Socket> socket,
                                                                 std::shared_ptr<Logging> logging,
                                                                 std::shared_ptr<Cancelation> cancelation,
                                                                 std::int32_t finishGracePeriod) {
    // A read-only look would refuse the file of a server killed during a commit.
    if (!CommitDatabaseSQLite::isCompatible(path, false))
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
      serial_(nextServerSerial()),
      sync_(std::make_unique<Sync>()) {}

CommitDatabaseServer::~CommitDatabaseServer() { finishWith(false); }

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

void CommitDatabaseServer::serveClient(const std::filesystem::path& path, const std::shared_ptr<Socket>& socket,
                                       const std::shared_ptr<Logging>& logging,
                                       const std::shared_ptr<Cancelation>& cancelation) {
    try {
        // Each client has its own connection to the file.
        const auto databasing = CommitDatabaseSQLite::open(path, false);
        CommitDatabaseRemoteRPCClientHandler::make(socket, databasing, cancelation)->run(logging);
    } catch (const std::exception& exception) {
        // A client that cannot be served (the file went away, the peer is gone) ends
        // alone; the server and the other clients go on.
        socket->close();
        if (logging) logging->log(30, std::string("*Client Error*\n") + exception.what());
    }
}

void CommitDatabaseServer::joinEnded(std::list<Client>& clients) {
    for (auto client = clients.begin(); client != clients.end();) {
        if (client->state->ended.load()) {
            client->thread.join();
            client = clients.erase(client);
        } else {
            ++client;
        }
    }
}

void CommitDatabaseServer::addClient(const std::shared_ptr<Socket>& client) {
    client->setNonBlock(false);
    auto state = std::make_shared<ClientState>(::dup(client->fd()));
    std::thread thread([serial = serial_, path = path_, logging = logging_, cancelation = cancelation_, client, state] {
        servedServer = serial;
        serveClient(path, client, logging, cancelation);
        // Whatever ended the client, its peer sees the end now, not at a later step.
        if (state->watch >= 0) ::shutdown(state->watch, SHUT_RDWR);
        state->ended.store(true);
    });
    clients_.push_back(Client{std::move(state), std::move(thread)});
}

bool CommitDatabaseServer::step(std::int32_t timeout) {
    checkOwnProcess("step");
    std::string failure;
    {
        // A step of this thread that waits for a client refuses this one as reentrant.
        const CallLock::Scope turn(sync_->stepping);
        {
            const std::lock_guard<std::mutex> lock(sync_->mutex);
            if (finishing_) return false;
            joinEnded(clients_);
            stepWaiting_ = true;
            stepper_ = std::this_thread::get_id();
        }
        std::shared_ptr<Socket> client;
        try {
            const CallLock::Wait waiting(sync_->stepping);
            client = socket_->acceptNonBlock(timeout);
        } catch (const std::exception& exception) {
            failure = exception.what();
        } catch (...) {
            // The embedding ended the wait: a client that came meanwhile waits for the
            // next step.
            {
                const std::lock_guard<std::mutex> lock(sync_->mutex);
                leaveStepWait();
            }
            sync_->changed.notify_all();
            throw;
        }
        {
            std::unique_lock<std::mutex> lock(sync_->mutex);
            leaveStepWait();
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
    }
    if (failure.empty()) return true;
    if (logging_) logging_->log(50, "*Client Error*\n" + failure);
    return false;
}

void CommitDatabaseServer::leaveStepWait() noexcept {
    stepWaiting_ = false;
    stepper_ = std::thread::id();
    if (closeOnStepLeave_) {
        closeOnStepLeave_ = false;
        socket_->close();
    }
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
        if (client.state->watch >= 0) ::close(client.state->watch);
        client.state->watch = -1;
        // A thread of the parent, which the child does not have: never joined, never
        // destroyed (a joinable std::thread's destructor ends the process).
        new std::thread(std::move(client.thread));
    }
    clients_.clear();
}

void CommitDatabaseServer::finish() { finishWith(true); }

void CommitDatabaseServer::waitForEnded(std::list<Client>& clients,
                                        const std::optional<std::chrono::steady_clock::time_point>& deadline,
                                        bool interruptible) {
    constexpr auto slice = std::chrono::milliseconds(10);
    // Every few slices, so that the embedding is asked well within its interval.
    constexpr int slicesPerCheck = BlockingWait::InterruptionIntervalMilliseconds / 2 / slice.count();
    for (int slices = 1;; ++slices) {
        joinEnded(clients);
        if (clients.empty() || (deadline && std::chrono::steady_clock::now() >= *deadline)) return;
        std::this_thread::sleep_for(slice);
        if (interruptible && slices % slicesPerCheck == 0) BlockingWait::checkInterruption();
    }
}

void CommitDatabaseServer::finishWith(bool interruptible) {
    if (ForkGeneration::inherited(generation_)) {
        releaseInheritedDescriptors();
        return;
    }
    interruptible = interruptible && BlockingWait::interruptible();
    const auto self = std::this_thread::get_id();
    std::list<Client> clients;
    std::chrono::steady_clock::time_point deadline;
    {
        std::unique_lock<std::mutex> lock(sync_->mutex);
        // A finish that this thread runs already, or one on another thread that waits
        // for this thread's step to leave its wait or for this client's thread to end,
        // does the work.
        const bool stepsHere = stepWaiting_ && stepper_ == self;
        if (finishRunning_ && (finisher_ == self || stepsHere || servedServer == serial_)) return;
        while (finishRunning_) {
            if (!interruptible) {
                sync_->changed.wait(lock, [this] { return !finishRunning_; });
                break;
            }
            if (sync_->changed.wait_for(lock, std::chrono::milliseconds(BlockingWait::InterruptionIntervalMilliseconds),
                                        [this] { return !finishRunning_; }))
                break;
            lock.unlock();
            BlockingWait::checkInterruption();
            lock.lock();
        }
        if (finished_) return;
        finishRunning_ = true;
        finisher_ = self;
        if (!finishing_) {
            finishing_ = true;
            finishDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(finishGracePeriod_);
            if (stepWaiting_) {
                ::shutdown(socket_->fd(), SHUT_RDWR);
                if (stepsHere) {
                    // The step below this call on the stack still waits on the socket.
                    closeOnStepLeave_ = true;
                } else {
                    sync_->changed.wait(lock, [this] { return !stepWaiting_; });
                }
            }
            if (!closeOnStepLeave_) socket_->close();
        }
        clients = std::move(clients_);
        clients_.clear();
        deadline = finishDeadline_;
    }
    // The calling thread's own client (a logger's finish), which cannot be waited for here.
    std::list<Client> own;
    for (auto client = clients.begin(); client != clients.end(); ++client) {
        if (client->thread.get_id() == self) {
            own.splice(own.end(), clients, client);
            break;
        }
    }
    try {
        waitForEnded(clients, deadline, interruptible);
        // Clients still connected after the grace period: their reads end once the
        // sockets are shut down, so every thread ends.
        for (auto* list : {&clients, &own})
            for (auto& client : *list)
                if (client.state->watch >= 0) ::shutdown(client.state->watch, SHUT_RDWR);
        waitForEnded(clients, std::nullopt, interruptible);
    } catch (...) {
        // Interrupted: the clients not yet joined stay the server's for the next finish.
        {
            const std::lock_guard<std::mutex> lock(sync_->mutex);
            clients_.splice(clients_.end(), clients);
            clients_.splice(clients_.end(), own);
            finishRunning_ = false;
        }
        sync_->changed.notify_all();
        throw;
    }
    // It ends on its own once the caller returns to it, using nothing of the server.
    for (auto& client : own) client.thread.detach();
    {
        const std::lock_guard<std::mutex> lock(sync_->mutex);
        finished_ = true;
        finishRunning_ = false;
    }
    sync_->changed.notify_all();
}

}  // namespace Zorun
