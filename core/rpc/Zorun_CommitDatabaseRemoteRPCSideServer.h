#pragma once

#include "core/blobs/Zorun_Cancelation.h"
#include "core/commits/Zorun_CommitDatabasing.h"
#include "core/foundation/Zorun_Logging.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/rpc/Zorun_RPCConnection.h"

#include <memory>

namespace Zorun {

// The server end of "RemoteCommitDatabasing" for one client: reads each request, runs
// it on the client thread's own commit-database driver and answers with exactly one
// reply (an error reply when the operation fails, so the connection goes on).
class CommitDatabaseRemoteRPCSideServer {
public:
    // Blocks SIGPIPE for the calling thread and switches Nagle's delay off (TCP only).
    static std::shared_ptr<CommitDatabaseRemoteRPCSideServer> make(std::shared_ptr<Socket> socket,
                                                                  std::shared_ptr<CommitDatabasing> databasing,
                                                                  std::shared_ptr<Cancelation> cancelation);

    CommitDatabaseRemoteRPCSideServer(std::shared_ptr<Socket> socket, std::shared_ptr<CommitDatabasing> databasing,
                                      std::shared_ptr<Cancelation> cancelation);

    // Serves requests until the peer closes or cancellation is found requested between
    // requests. Undecodable requests and socket errors leave as exceptions.
    void loop(const std::shared_ptr<Logging>& logging);
    // One turn of the loop: false when cancellation was requested or the peer closed,
    // true after one request was answered (traced at level 10 when logging is set).
    bool step(const std::shared_ptr<Logging>& logging);
    // The reply to one request: the driver operation its id names, through the call
    // wrappers; an id of no request gives an error reply "Unknown RPC packet ID {<id>}
    // [_call].".
    std::shared_ptr<RPCPacket> _call(const RPCPacket& request) const;

private:
    std::shared_ptr<RPCConnection> connection_;
    std::shared_ptr<CommitDatabasing> databasing_;
    std::shared_ptr<Cancelation> cancelation_;
};

}  // namespace Zorun
