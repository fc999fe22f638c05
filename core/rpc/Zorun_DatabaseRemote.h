#pragma once

#include "core/rpc/Zorun_DatabaseRemoteRPCSideClient.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// The database driver of a program connected to a database server: the factories open
// the socket, set its options and select a database, and every operation is served by
// the "RemoteDatabasing" client. Releasing the last holder closes the socket; nothing
// is sent then.
class DatabaseRemote final : public DatabaseRemoteRPCSideClient {
public:
    // Connects over TCP within 2 seconds, blocks SIGPIPE for the calling thread,
    // switches Nagle's delay off and selects the database. The socket layer's errors and
    // the server's refusal pass through, and the socket is closed then.
    static std::shared_ptr<DatabaseRemote> connect(const std::string& database, const std::string& host,
                                                   const std::string& service);
    // As connect, over the server's local socket, without the TCP option.
    static std::shared_ptr<DatabaseRemote> connectLocal(const std::string& database, const std::string& socketPath);
    // The names of the server's databases, over a connection that lives for this one
    // exchange; selects nothing.
    static std::vector<std::string> databases(const std::string& host, const std::string& service);
    static std::vector<std::string> databasesLocal(const std::string& socketPath);

    explicit DatabaseRemote(std::shared_ptr<Socket> socket) : DatabaseRemoteRPCSideClient(std::move(socket)) {}

    using DatabaseRemoteRPCSideClient::databases;
};

}  // namespace Zorun
