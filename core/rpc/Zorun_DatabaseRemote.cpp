/*
 * Builds a usable driver in two stages: a helper opens the socket and sets its options, then
 * setDatabase runs its exchanges over that socket before the driver is handed out. The two listing
 * functions stop after the first stage, so their driver never holds definitions or a codec. When
 * the second stage throws, the driver's last holder goes with the exception.
 */
#include "core/rpc/Zorun_DatabaseRemote.h"

namespace Zorun {

namespace {

// A remote database over a TCP connection prepared as every client's is.
std::shared_ptr<DatabaseRemote> databaseRemoteOverInet(const std::string& host, const std::string& service) {
    auto socket = Socket::createActiveInet(host, service, 2);
    socket->setSigPipeBlocked(true);
    // A call sends its request and then waits for the reply, so a small segment held back by
    // Nagle's algorithm would delay the whole exchange.
    socket->setNoDelay(true);
    return std::make_shared<DatabaseRemote>(std::move(socket));
}

// The same over a local socket.
std::shared_ptr<DatabaseRemote> databaseRemoteOverLocal(const std::string& socketPath) {
    auto socket = Socket::createActiveLocal(socketPath);
    socket->setSigPipeBlocked(true);
    return std::make_shared<DatabaseRemote>(std::move(socket));
}

std::shared_ptr<DatabaseRemote> databaseRemoteSelecting(std::shared_ptr<DatabaseRemote> remote,
                                                        const std::string& database) {
    remote->setDatabase(database);
    return remote;
}

}  // namespace

std::shared_ptr<DatabaseRemote> DatabaseRemote::connect(const std::string& database, const std::string& host,
                                                        const std::string& service) {
    return databaseRemoteSelecting(databaseRemoteOverInet(host, service), database);
}

std::shared_ptr<DatabaseRemote> DatabaseRemote::connectLocal(const std::string& database,
                                                             const std::string& socketPath) {
    return databaseRemoteSelecting(databaseRemoteOverLocal(socketPath), database);
}

std::vector<std::string> DatabaseRemote::databases(const std::string& host, const std::string& service) {
    // The temporary driver lives until the end of this expression, so the names have arrived
    // before its socket closes.
    return databaseRemoteOverInet(host, service)->databases();
}

std::vector<std::string> DatabaseRemote::databasesLocal(const std::string& socketPath) {
    return databaseRemoteOverLocal(socketPath)->databases();
}

}  // namespace Zorun
