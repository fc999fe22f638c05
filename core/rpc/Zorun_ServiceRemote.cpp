/*
 * Opens a connection to a service and makes checked calls over it. Both factories check the
 * registry, open and set up a socket, then go through described, which returns a remote only once
 * the service's definitions are merged. Later calls look the function up in the pools held by the
 * side client, check the arguments, send, and check the result. The side client, shared by all
 * these steps, also holds the lock that keeps calls apart.
 */
#include "core/rpc/Zorun_ServiceRemote.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

namespace Zorun {

namespace {

// The caller's registry, into which the service's definitions merge, must be given.
void serviceRemoteCheckDefinitions(const std::shared_ptr<Definitions>& definitions, const std::string& context) {
    if (!definitions) throw ContainerErrors::unexpectedNullValue("Zorun.ServiceRemote", context);
}

}  // namespace

ServiceRemote::ServiceRemote(Token, std::shared_ptr<Socket> socket, std::string peerName, std::string sockName)
    : peerName_(std::move(peerName)),
      sockName_(std::move(sockName)),
      sideClient_(ServiceRemoteRPCSideClient::make(std::move(socket), StreamTokenBinaryCodec::instance())) {}

std::shared_ptr<ServiceRemote> ServiceRemote::described(std::shared_ptr<Socket> socket,
                                                        const std::shared_ptr<Definitions>& definitions) {
    // Both names are read while the socket is still held here, since it is moved into the remote
    // below.
    std::string peerName = socket->peerName();
    std::string sockName = socket->localName();
    auto remote = std::make_shared<ServiceRemote>(Token{}, std::move(socket), std::move(peerName), std::move(sockName));
    try {
        // Describing comes first, because the merge below reads the definitions that the side
        // client holds.
        remote->sideClient_->describe(definitions);
        definitions->extend(remote->sideClient_->definitions());
    } catch (...) {
        // The caller never receives this remote and so could not close it; the original exception
        // then goes on unchanged.
        remote->close();
        throw;
    }
    return remote;
}

std::shared_ptr<ServiceRemote> ServiceRemote::connect(const std::string& host, const std::string& service,
                                                      const std::shared_ptr<Definitions>& definitions) {
    serviceRemoteCheckDefinitions(definitions, "connect");
    auto socket = Socket::createActiveInet(host, service, 2);
    socket->setSigPipeBlocked(true);
    socket->setNoDelay(true);
    return described(std::move(socket), definitions);
}

std::shared_ptr<ServiceRemote> ServiceRemote::connectLocal(const std::string& path,
                                                           const std::shared_ptr<Definitions>& definitions) {
    serviceRemoteCheckDefinitions(definitions, "connectLocal");
    auto socket = Socket::createActiveLocal(path);
    socket->setSigPipeBlocked(false);
    return described(std::move(socket), definitions);
}

std::shared_ptr<Value> ServiceRemote::callFunction(const UUId& poolUUId, const std::string& functionName,
                                                   const Arguments& arguments) {
    const CallLock::Scope scope(sideClient_->callLock());
    // The lookup fails before anything is sent when the pool or the function is unknown, and the
    // function found serves both the argument and the result check.
    const auto function = sideClient_->checkFunctionPoolById(poolUUId)->check(functionName);
    function->checkArguments(arguments);
    return function->checkResult(sideClient_->call(poolUUId, functionName, arguments));
}

std::shared_ptr<Value> ServiceRemote::callAttachmentFunction(const std::shared_ptr<AttachmentMutating>& documents,
                                                             const UUId& poolUUId, const std::string& functionName,
                                                             const Arguments& arguments) {
    const CallLock::Scope scope(sideClient_->callLock());
    // Looks in the attachment pools, which are separate from the function pools that callFunction
    // searches. The documents play no part in these checks and are only handed on to the side
    // client.
    const auto function = sideClient_->checkAttachmentFunctionPoolById(poolUUId)->check(functionName);
    function->checkArguments(arguments);
    return function->checkResult(sideClient_->call(documents, poolUUId, functionName, arguments));
}

}  // namespace Zorun
