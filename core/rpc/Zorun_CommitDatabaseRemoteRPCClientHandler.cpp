#include "core/rpc/Zorun_CommitDatabaseRemoteRPCClientHandler.h"

#include "core/foundation/Zorun_ForcedUnwind.h"

#include <sys/socket.h>

#include <exception>

namespace Zorun {

std::shared_ptr<CommitDatabaseRemoteRPCClientHandler> CommitDatabaseRemoteRPCClientHandler::make(
    std::shared_ptr<Socket> socket, std::shared_ptr<CommitDatabasing> databasing,
    std::shared_ptr<Cancelation> cancelation) {
    std::string peerName = socket->peerName();
    auto sideServer = CommitDatabaseRemoteRPCSideServer::make(socket, std::move(databasing), std::move(cancelation));
    return std::make_shared<CommitDatabaseRemoteRPCClientHandler>(std::move(socket), std::move(sideServer),
                                                                  std::move(peerName));
}

CommitDatabaseRemoteRPCClientHandler::CommitDatabaseRemoteRPCClientHandler(
    std::shared_ptr<Socket> socket, std::shared_ptr<CommitDatabaseRemoteRPCSideServer> sideServer,
    std::string peerName)
    : socket_(std::move(socket)), sideServer_(std::move(sideServer)), peerName_(std::move(peerName)) {}

void CommitDatabaseRemoteRPCClientHandler::log(const std::string& message, const std::shared_ptr<Logging>& logging,
                                               std::uint8_t level) const {
    if (logging) logging->log(level, "[" + peerName_ + "]:" + message);
}

void CommitDatabaseRemoteRPCClientHandler::close(const std::shared_ptr<Logging>&) {
    // The server keeps a second descriptor of the connection: shut down, the connection
    // ends for the peer now rather than when that descriptor is closed.
    if (socket_->fd() != -1) ::shutdown(socket_->fd(), SHUT_RDWR);
    socket_->close();
}

void CommitDatabaseRemoteRPCClientHandler::run(const std::shared_ptr<Logging>& logging) {
    log("Loop Started", logging);
    try {
        sideServer_->loop(logging);
    } catch (const std::exception& exception) {
        log(std::string("Loop failed: ") + exception.what(), logging, 30);
    } catch (...) {
        // A thread that is being ended (an interpreter that finalises ends the threads
        // that call into it) goes on unwinding to the thread's start.
        if (handlingForcedUnwind()) throw;
        log("Loop failed: unknown exception", logging, 30);
    }
    close(logging);
    log("Loop Ended", logging);
}

}  // namespace Zorun
