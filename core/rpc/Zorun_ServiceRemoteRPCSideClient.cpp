/*
 * Keeps the caller's image of a remote service and turns function calls into packet exchanges on
 * one connection. describe comes first: it fills the definitions and the two pool indexes, which
 * the calls then use to find the pool and to read the result as the function's return type. A
 * plain call is one request and one reply, while an attachment call may answer callbacks in
 * between. Both hold the connection's lock from the pool look-up to the decoded result, so no
 * other thread's call comes between a request and its reply.
 */
#include "core/rpc/Zorun_ServiceRemoteRPCSideClient.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/rpc/Zorun_RPCErrors.h"
#include "core/rpc/Zorun_ServiceErrors.h"
#include "core/rpc/Zorun_ServiceRemoteAttachmentCallbacks.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueDecoder.h"
#include "core/values/Zorun_ValueEncoder.h"
#include "core/values/Zorun_ValueVector.h"

namespace Zorun {

namespace {

const std::string ServiceSideClientComponent = "Zorun.ServiceRemoteRPCSideClient";
// Only the text of resultBlobOf's error; it has to be kept in step with the packet ids accepted
// there.
const std::string ExpectedFunctionReply = "RPCPacketReturnValue|RPCPacketThrowError";

// The client's images of the pools that a service described.
std::shared_ptr<ServiceRemoteFunctionPool> serviceRemotePoolOf(const ServiceRemoteFunctionPoolDescription& pool) {
    ServiceRemoteFunctionPool::Functions functions;
    functions.reserve(pool.functions.size());
    // The order sent is kept because it matters: the pool's index gives a repeated name to the
    // first function that has it.
    for (const auto& function : pool.functions)
        functions.push_back(ServiceRemoteFunctionPoolFunction::make(function.prototype, function.documentation));
    return ServiceRemoteFunctionPool::make(pool.uuid, pool.name, functions, pool.documentation);
}

std::shared_ptr<ServiceRemoteAttachmentFunctionPool> serviceRemotePoolOf(
    const ServiceRemoteAttachmentFunctionPoolDescription& pool) {
    ServiceRemoteAttachmentFunctionPool::Functions functions;
    functions.reserve(pool.functions.size());
    for (const auto& function : pool.functions)
        functions.push_back(ServiceRemoteAttachmentFunctionPoolFunction::make(function.isMutating, function.prototype,
                                                                              function.documentation));
    return ServiceRemoteAttachmentFunctionPool::make(pool.uuid, pool.name, functions, pool.documentation);
}

// Only Pool is named by the caller. The deduced Description picks the serviceRemotePoolOf
// overload, so Pool has to be the type which that overload builds.
template <typename Pool, typename Description>
std::vector<std::shared_ptr<Pool>> serviceRemotePoolsOf(const std::vector<Description>& descriptions) {
    std::vector<std::shared_ptr<Pool>> pools;
    pools.reserve(descriptions.size());
    for (const auto& description : descriptions) pools.push_back(serviceRemotePoolOf(description));
    return pools;
}

// The maps used here hold shared pointers, so null can stand for an absent key.
template <typename Map, typename Key>
typename Map::mapped_type serviceRemoteLookup(const Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

// Turns the null of a look-up into an error that names the uuid asked for; a pool that was found
// passes through unchanged.
template <typename Pool>
std::shared_ptr<Pool> serviceRemoteCheckedById(std::shared_ptr<Pool> pool, const UUId& uuid) {
    if (!pool) throw ServiceErrors::poolUUIdNotRegistered(ServiceSideClientComponent, uuid);
    return pool;
}

template <typename Pool>
std::shared_ptr<Pool> serviceRemoteCheckedByName(std::shared_ptr<Pool> pool, const std::string& name) {
    if (!pool) throw ServiceErrors::poolNameNotRegistered(ServiceSideClientComponent, name);
    return pool;
}

}  // namespace

// Replaces all that was held, so nothing of an earlier description stays reachable through the
// index.
template <typename Pool>
void ServiceRemoteRPCSideClient::PoolIndex<Pool>::assign(std::vector<std::shared_ptr<Pool>> received) {
    pools = std::move(received);
    byUUId.clear();
    byName.clear();
    // The first pool of a uuid or a name wins.
    for (const auto& pool : pools) {
        // emplace leaves an existing key alone, and the two maps are independent. If pools A and B
        // share a name but not a uuid, byName gives A, byUUId finds both, and pools lists both.
        byUUId.emplace(pool->uuid(), pool);
        byName.emplace(pool->name(), pool);
    }
}

// definitions_ stays null and both indexes stay empty until describe, so a call made earlier ends
// with the pool-uuid error and sends no request.
ServiceRemoteRPCSideClient::ServiceRemoteRPCSideClient(Token, std::shared_ptr<Socket> socket,
                                                       std::shared_ptr<StreamCodecInstancing> codec)
    : codec_(std::move(codec)), connection_(RPCConnection::make(std::move(socket), makeRemoteServiceProtocol())) {}

std::shared_ptr<ServiceRemoteRPCSideClient> ServiceRemoteRPCSideClient::make(
    std::shared_ptr<Socket> socket, std::shared_ptr<StreamCodecInstancing> codec) {
    return std::make_shared<ServiceRemoteRPCSideClient>(Token{}, std::move(socket), std::move(codec));
}

// The members are assigned only after the reply has passed the packet check, so a failed exchange
// or a wrong packet leaves an earlier description in place.
void ServiceRemoteRPCSideClient::describe(const std::shared_ptr<Definitions>& definitions) {
    const CallLock::Scope scope(connection_->callLock());
    const auto reply = connection_->call(ServiceSideClientComponent, *RPCPacketCallService::make(definitions));
    // The static_cast below checks nothing itself, so no other packet type may get past this test.
    if (reply->packetId != RPCPacketReturnService::ID)
        throw RPCErrors::unexpectedReturnPacketId(ServiceSideClientComponent, reply->packetId, "ReturnService");
    auto& service = static_cast<RPCPacketReturnService&>(*reply);
    // The reply's registry was made by its decoder and belongs to no one else.
    definitions_ = std::const_pointer_cast<Definitions>(service.definitions);
    // The look-ups read the indexes without taking the lock, so describe has to finish before
    // other threads use the client.
    functionPoolIndex_.assign(serviceRemotePoolsOf<ServiceRemoteFunctionPool>(service.functionPools));
    attachmentFunctionPoolIndex_.assign(
        serviceRemotePoolsOf<ServiceRemoteAttachmentFunctionPool>(service.attachmentFunctionPools));
}

// Wrapping each argument in an any lets one vector carry mixed types: an integer and a string
// become two elements, in call order. No arguments still encode as a vector, an empty one.
Blob ServiceRemoteRPCSideClient::encodeArguments(const Arguments& arguments) const {
    const auto vector = ValueVector::make(TypeVector::vectorOfAny(), false, StreamBinaryCodec::instance());
    for (const auto& argument : arguments) vector->append(ValueAny::make(argument));
    return ValueEncoder::encode(vector, codec_);
}

// The blob returned is a reference into the reply, so the caller must keep the packet alive until
// decodeResult has read it.
const Blob& ServiceRemoteRPCSideClient::resultBlobOf(const RPCPacket& reply) {
    if (reply.packetId == RPCPacketReturnValue::ID) return static_cast<const RPCPacketReturnValue&>(reply).value;
    // The throw copies the error, which therefore outlives the packet.
    if (reply.packetId == RPCPacketThrowError::ID) throw static_cast<const RPCPacketThrowError&>(reply).error;
    throw RPCErrors::unexpectedReturnPacket(ServiceSideClientComponent, reply.packetName, ExpectedFunctionReply);
}

template <typename Pool>
std::shared_ptr<Value> ServiceRemoteRPCSideClient::decodeResult(const Blob& result, const Pool& pool,
                                                                const std::string& functionName) const {
    // For a plain call this is the first check of the name, so an unknown one has already gone to
    // the provider. For an attachment call it repeats the check made before sending.
    const auto function = pool.check(functionName);
    return ValueDecoder::decode(result, codec_, function->prototype()->returnType(), definitions_, false);
}

std::shared_ptr<Value> ServiceRemoteRPCSideClient::call(const UUId& poolUUId, const std::string& functionName,
                                                        const Arguments& arguments) const {
    const CallLock::Scope scope(connection_->callLock());
    const auto pool = checkFunctionPoolById(poolUUId);
    const auto request =
        RPCPacketCallFunction::make(pool->uuid(), std::string(functionName), encodeArguments(arguments));
    const auto reply = connection_->call(ServiceSideClientComponent, *request);
    return decodeResult(resultBlobOf(*reply), *pool, functionName);
}

std::shared_ptr<Value> ServiceRemoteRPCSideClient::call(const std::shared_ptr<AttachmentMutating>& documents,
                                                        const UUId& poolUUId, const std::string& functionName,
                                                        const Arguments& arguments) const {
    // The lock stays held while the callbacks are served, so other threads' calls wait for the
    // whole conversation, not just for one reply.
    const CallLock::Scope scope(connection_->callLock());
    const auto pool = checkAttachmentFunctionPoolById(poolUUId);
    // The order of the checks decides which error is seen when several things are wrong: the pool
    // first, then the documents, then the function name.
    if (!documents) throw ContainerErrors::unexpectedNullValue(ServiceSideClientComponent, "call");
    const auto function = pool->check(functionName);
    // The callbacks need to know whether the function is mutable, hence the look-up before
    // sending. The lambda below refers to this object, so it must stay in scope until converse
    // returns.
    const ServiceRemoteAttachmentCallbacks callbacks(documents, definitions_, codec_, functionName,
                                                     function->isMutable());
    const auto request =
        RPCPacketCallAttachmentFunction::make(pool->uuid(), std::string(functionName), encodeArguments(arguments));
    // Each callback is answered before the next packet is read, until the result.
    const auto current = connection_->converse(ServiceSideClientComponent, *request,
                                               [&](const RPCPacket& packet) { return callbacks.answer(packet); });
    // The packet that ended the conversation gets the same test as a plain reply, so a provider's
    // error is rethrown here too.
    return decodeResult(resultBlobOf(*current), *pool, functionName);
}

// Like the three look-ups after it, returns shared ownership: a pool already handed out stays
// alive even if describe replaces the indexes.
std::shared_ptr<ServiceRemoteFunctionPool> ServiceRemoteRPCSideClient::functionPoolById(const UUId& uuid) const {
    return serviceRemoteLookup(functionPoolIndex_.byUUId, uuid);
}
std::shared_ptr<ServiceRemoteFunctionPool> ServiceRemoteRPCSideClient::functionPoolByName(
    const std::string& name) const {
    return serviceRemoteLookup(functionPoolIndex_.byName, name);
}
std::shared_ptr<ServiceRemoteAttachmentFunctionPool> ServiceRemoteRPCSideClient::attachmentFunctionPoolById(
    const UUId& uuid) const {
    return serviceRemoteLookup(attachmentFunctionPoolIndex_.byUUId, uuid);
}
std::shared_ptr<ServiceRemoteAttachmentFunctionPool> ServiceRemoteRPCSideClient::attachmentFunctionPoolByName(
    const std::string& name) const {
    return serviceRemoteLookup(attachmentFunctionPoolIndex_.byName, name);
}

// Goes through functionPoolById, so both agree on which pool a uuid means and differ only when
// there is none.
std::shared_ptr<ServiceRemoteFunctionPool> ServiceRemoteRPCSideClient::checkFunctionPoolById(const UUId& uuid) const {
    return serviceRemoteCheckedById(functionPoolById(uuid), uuid);
}
std::shared_ptr<ServiceRemoteFunctionPool> ServiceRemoteRPCSideClient::checkFunctionPoolByName(
    const std::string& name) const {
    return serviceRemoteCheckedByName(functionPoolByName(name), name);
}
// Plain and attachment pools have separate indexes: the uuid of a pool that is only in the plain
// index counts as not registered here.
std::shared_ptr<ServiceRemoteAttachmentFunctionPool> ServiceRemoteRPCSideClient::checkAttachmentFunctionPoolById(
    const UUId& uuid) const {
    return serviceRemoteCheckedById(attachmentFunctionPoolById(uuid), uuid);
}
// When several pools share the name this gives the first one; the later ones are reached by uuid
// or through the full list.
std::shared_ptr<ServiceRemoteAttachmentFunctionPool> ServiceRemoteRPCSideClient::checkAttachmentFunctionPoolByName(
    const std::string& name) const {
    return serviceRemoteCheckedByName(attachmentFunctionPoolByName(name), name);
}

}  // namespace Zorun
