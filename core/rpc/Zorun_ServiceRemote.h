#pragma once

#include "core/rpc/Zorun_ServiceRemoteRPCSideClient.h"

#include <memory>
#include <string>

namespace Zorun {

// A connected remote service: the factories connect, fetch the service's description
// and merge its definitions into the caller's; the calls check pool, function and
// arguments before anything is sent and the result after, each holding the
// connection's lock for its whole run, so that calls from several threads take turns.
// Raises no error of its own.
class ServiceRemote {
    struct Token {};

public:
    using Arguments = ServiceRemoteRPCSideClient::Arguments;

    ServiceRemote(Token, std::shared_ptr<Socket> socket, std::string peerName, std::string sockName);

    // Connects over TCP within 2 seconds, blocks SIGPIPE for the calling thread and
    // switches Nagle's delay off, then describes and merges. The socket layer's errors,
    // the description's and the merge's (TypeErrors code 86) pass through, the
    // connection closed. Null definitions: ContainerErrors code 0 (component
    // "Zorun.ServiceRemote", context "connect"), before connecting.
    static std::shared_ptr<ServiceRemote> connect(const std::string& host, const std::string& service,
                                                  const std::shared_ptr<Definitions>& definitions);
    // As connect, over a local socket, unblocking SIGPIPE for the calling thread.
    static std::shared_ptr<ServiceRemote> connectLocal(const std::string& path,
                                                       const std::shared_ptr<Definitions>& definitions);

    // The checked call of a function: the pool-uuid error, "unregistered function
    // <name>." and the prototype's argument errors before sending; the side client's
    // errors; the prototype's result error.
    std::shared_ptr<Value> callFunction(const UUId& poolUUId, const std::string& functionName,
                                        const Arguments& arguments);
    // The same for an attachment function working on the documents.
    std::shared_ptr<Value> callAttachmentFunction(const std::shared_ptr<AttachmentMutating>& documents,
                                                  const UUId& poolUUId, const std::string& functionName,
                                                  const Arguments& arguments);

    // The peer's and the socket's own names, taken once after connecting.
    const std::string& peerName() const noexcept { return peerName_; }
    const std::string& sockName() const noexcept { return sockName_; }

    // The side client's operations.
    bool isClosed() const noexcept { return sideClient_->isClosed(); }
    void close() { sideClient_->close(); }
    std::shared_ptr<Definitions> definitions() const { return sideClient_->definitions(); }
    std::shared_ptr<ServiceRemoteFunctionPool> functionPoolById(const UUId& uuid) const {
        return sideClient_->functionPoolById(uuid);
    }
    std::shared_ptr<ServiceRemoteFunctionPool> functionPoolByName(const std::string& name) const {
        return sideClient_->functionPoolByName(name);
    }
    const ServiceRemoteRPCSideClient::FunctionPools& functionPools() const noexcept {
        return sideClient_->functionPools();
    }
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> attachmentFunctionPoolById(const UUId& uuid) const {
        return sideClient_->attachmentFunctionPoolById(uuid);
    }
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> attachmentFunctionPoolByName(const std::string& name) const {
        return sideClient_->attachmentFunctionPoolByName(name);
    }
    const ServiceRemoteRPCSideClient::AttachmentFunctionPools& attachmentFunctionPools() const noexcept {
        return sideClient_->attachmentFunctionPools();
    }
    std::shared_ptr<ServiceRemoteFunctionPool> checkFunctionPoolById(const UUId& uuid) const {
        return sideClient_->checkFunctionPoolById(uuid);
    }
    std::shared_ptr<ServiceRemoteFunctionPool> checkFunctionPoolByName(const std::string& name) const {
        return sideClient_->checkFunctionPoolByName(name);
    }
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> checkAttachmentFunctionPoolById(const UUId& uuid) const {
        return sideClient_->checkAttachmentFunctionPoolById(uuid);
    }
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> checkAttachmentFunctionPoolByName(
        const std::string& name) const {
        return sideClient_->checkAttachmentFunctionPoolByName(name);
    }

private:
    static std::shared_ptr<ServiceRemote> described(std::shared_ptr<Socket> socket,
                                                    const std::shared_ptr<Definitions>& definitions);

    const std::string peerName_;
    const std::string sockName_;
    const std::shared_ptr<ServiceRemoteRPCSideClient> sideClient_;
};

}  // namespace Zorun
