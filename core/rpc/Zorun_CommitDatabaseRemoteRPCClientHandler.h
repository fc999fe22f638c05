#pragma once

#include "core/blobs/Zorun_Cancelation.h"
#include "core/commits/Zorun_CommitDatabasing.h"
#include "core/foundation/Zorun_Logging.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/rpc/Zorun_CommitDatabaseRemoteRPCSideServer.h"

#include <memory>
#include <string>

namespace Zorun {

// Serves one accepted client of the commit-database server, from "Loop Started" to
// "Loop Ended", and closes the client socket when the connection ends.
class CommitDatabaseRemoteRPCClientHandler {
public:
    static std::shared_ptr<CommitDatabaseRemoteRPCClientHandler> make(std::shared_ptr<Socket> socket,
                                                                     std::shared_ptr<CommitDatabasing> databasing,
                                                                     std::shared_ptr<Cancelation> cancelation);

    CommitDatabaseRemoteRPCClientHandler(std::shared_ptr<Socket> socket,
                                         std::shared_ptr<CommitDatabaseRemoteRPCSideServer> sideServer,
                                         std::string peerName);

    // Runs the side server's loop; an error that ends it closes the connection and is
    // logged at warning level with its text (nothing on the wire changes).
    void run(const std::shared_ptr<Logging>& logging);
    // "[<peer>]:<message>" at level 20 when logging is set.
    void log(const std::string& message, const std::shared_ptr<Logging>& logging, std::uint8_t level = 20) const;
    // Closes the client socket.
    void close(const std::shared_ptr<Logging>& logging);

private:
    std::shared_ptr<Socket> socket_;
    std::shared_ptr<CommitDatabaseRemoteRPCSideServer> sideServer_;
    std::string peerName_;
};

}  // namespace Zorun
