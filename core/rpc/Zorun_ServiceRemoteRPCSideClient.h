#pragma once

#include "core/attachments/Zorun_AttachmentMutating.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/registry/Zorun_Definitions.h"
#include "core/rpc/Zorun_RPCConnection.h"
#include "core/rpc/Zorun_ServiceRemoteAttachmentFunctionPool.h"
#include "core/rpc/Zorun_ServiceRemoteFunctionPool.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Zorun {

class Value;

// The "RemoteService" end of a connection to a service provider: it fetches the
// service's description once, keeps its pools with look-ups by uuid and by name, and
// calls remote functions, serving the callbacks of an attachment function on the same
// connection. Its errors carry the component "Zorun.ServiceRemoteRPCSideClient". The
// calls of several threads take turns on the connection's lock; the pools, set by
// describe before the client is shared, never change after.
class ServiceRemoteRPCSideClient {
    struct Token {};

public:
    using FunctionPools = std::vector<std::shared_ptr<ServiceRemoteFunctionPool>>;
    using AttachmentFunctionPools = std::vector<std::shared_ptr<ServiceRemoteAttachmentFunctionPool>>;
    using Arguments = std::vector<std::shared_ptr<Value>>;

    ServiceRemoteRPCSideClient(Token, std::shared_ptr<Socket> socket, std::shared_ptr<StreamCodecInstancing> codec);

    // A client over the connected socket, with a protocol table of its own; sends nothing.
    static std::shared_ptr<ServiceRemoteRPCSideClient> make(std::shared_ptr<Socket> socket,
                                                            std::shared_ptr<StreamCodecInstancing> codec);

    // Sends the caller's definitions and takes the service's definitions and pools from
    // the reply. RPCErrors code 11 "Expected return packet ReturnService, got packetId
    // <id>." for any other reply, an error reply included; the connection's and the
    // decoder's errors pass through.
    void describe(const std::shared_ptr<Definitions>& definitions);

    // Calls the function of the pool with the arguments, unchecked, and returns the
    // result read as the function's return type. The pool-uuid error before sending;
    // after the exchange, the provider's error unchanged, RPCErrors code 10 for a reply
    // that is neither "ReturnValue" nor "ThrowError", "unregistered function <name>."
    // and the value reader's errors.
    std::shared_ptr<Value> call(const UUId& poolUUId, const std::string& functionName,
                                const Arguments& arguments) const;
    // Calls the attachment function and serves the provider's callbacks on the
    // documents until its result comes; errors as the first overload, and RPCErrors
    // code 12 when the provider closes the connection before its result. Before
    // sending: the pool-uuid error, ContainerErrors code 0 ("call") for null documents,
    // "unregistered function <name>." for a function the pool lacks.
    std::shared_ptr<Value> call(const std::shared_ptr<AttachmentMutating>& documents, const UUId& poolUUId,
                                const std::string& functionName, const Arguments& arguments) const;

    // True once close was called, and in a process forked after connecting.
    bool isClosed() const noexcept { return connection_->isClosed(); }
    // Closes the connection as RPCConnection::close does: a call in progress on another
    // thread ends with RPCErrors code 12.
    void close() { connection_->close(); }
    // The lock of the connection, held by describe and the calls for their whole run.
    CallLock& callLock() const noexcept { return connection_->callLock(); }

    // The service's definitions; null before describe.
    std::shared_ptr<Definitions> definitions() const { return definitions_; }

    // The first pool of the uuid or the name, or null.
    std::shared_ptr<ServiceRemoteFunctionPool> functionPoolById(const UUId& uuid) const;
    std::shared_ptr<ServiceRemoteFunctionPool> functionPoolByName(const std::string& name) const;
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> attachmentFunctionPoolById(const UUId& uuid) const;
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> attachmentFunctionPoolByName(const std::string& name) const;
    // Every pool, in the order the service sent them.
    const FunctionPools& functionPools() const noexcept { return functionPoolIndex_.pools; }
    const AttachmentFunctionPools& attachmentFunctionPools() const noexcept {
        return attachmentFunctionPoolIndex_.pools;
    }
    // As the look-ups, but ServiceErrors code 3 "the pool with uuid <uuid> is not
    // registered." or code 2 "the pool named <name> is not registered." when absent.
    std::shared_ptr<ServiceRemoteFunctionPool> checkFunctionPoolById(const UUId& uuid) const;
    std::shared_ptr<ServiceRemoteFunctionPool> checkFunctionPoolByName(const std::string& name) const;
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> checkAttachmentFunctionPoolById(const UUId& uuid) const;
    std::shared_ptr<ServiceRemoteAttachmentFunctionPool> checkAttachmentFunctionPoolByName(
        const std::string& name) const;

private:
    template <typename Pool>
    struct PoolIndex {
        std::vector<std::shared_ptr<Pool>> pools;
        std::unordered_map<UUId, std::shared_ptr<Pool>> byUUId;
        std::unordered_map<std::string, std::shared_ptr<Pool>> byName;

        void assign(std::vector<std::shared_ptr<Pool>> received);
    };

    // The encoded vector<any> of the arguments.
    Blob encodeArguments(const Arguments& arguments) const;
    // The encoded result of a "ReturnValue" reply; throws the provider's error of a
    // "ThrowError", RPCErrors code 10 for another packet.
    static const Blob& resultBlobOf(const RPCPacket& reply);
    // The result blob read as the return type of the pool's function of that name.
    template <typename Pool>
    std::shared_ptr<Value> decodeResult(const Blob& result, const Pool& pool, const std::string& functionName) const;

    std::shared_ptr<StreamCodecInstancing> codec_;
    std::shared_ptr<RPCConnection> connection_;
    std::shared_ptr<Definitions> definitions_;
    PoolIndex<ServiceRemoteFunctionPool> functionPoolIndex_;
    PoolIndex<ServiceRemoteAttachmentFunctionPool> attachmentFunctionPoolIndex_;
};

}  // namespace Zorun
