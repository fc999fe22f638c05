#pragma once

#include "core/commits/Zorun_CommitWalkCosts.h"
#include "core/rpc/Zorun_CommitDatabaseRemoteRPCSideClient.h"

#include <memory>
#include <string>

namespace Zorun {

// The commit-database driver of a program connected to a commit-database server: it
// opens the socket, sets its options, and serves every operation through the
// "RemoteCommitDatabasing" client.
class CommitDatabaseRemote final : public CommitDatabaseRemoteRPCSideClient {
public:
    // Connects over TCP within 2 seconds, blocks SIGPIPE for the calling thread and
    // switches Nagle's delay off; sends nothing. The socket layer's errors pass through.
    static std::shared_ptr<CommitDatabaseRemote> connect(const std::string& host, const std::string& service);
    // Connects to the server's local socket and blocks SIGPIPE for the calling thread.
    static std::shared_ptr<CommitDatabaseRemote> connectLocal(const std::string& path);

    explicit CommitDatabaseRemote(std::shared_ptr<Socket> socket)
        : CommitDatabaseRemoteRPCSideClient(std::move(socket)) {}

    // What the walks over this connection measured of its requests, for the next ones.
    CommitWalkCosts& walkCosts() noexcept { return walkCosts_; }

private:
    CommitWalkCosts walkCosts_;
};

}  // namespace Zorun
