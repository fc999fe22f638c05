/*
 * Opens a TCP or a local socket, sets its options before any request can use it, and hands it to a
 * new driver; only the TCP path has Nagle's delay to switch off.
 */
#include "core/rpc/Zorun_CommitDatabaseRemote.h"

namespace Zorun {

std::shared_ptr<CommitDatabaseRemote> CommitDatabaseRemote::connect(const std::string& host,
                                                                    const std::string& service) {
    auto socket = Socket::createActiveInet(host, service, 2);
    socket->setSigPipeBlocked(true);
    socket->setNoDelay(true);
    return std::make_shared<CommitDatabaseRemote>(std::move(socket));
}

std::shared_ptr<CommitDatabaseRemote> CommitDatabaseRemote::connectLocal(const std::string& path) {
    auto socket = Socket::createActiveLocal(path);
    socket->setSigPipeBlocked(true);
    return std::make_shared<CommitDatabaseRemote>(std::move(socket));
}

}  // namespace Zorun
