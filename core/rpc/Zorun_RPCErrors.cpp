/*
 * Builds the error values of the remote-call layer, which share one domain and differ by code; the
 * functions return the Error instead of throwing it, so RPCProtocol::add can throw one while
 * RPCProtocol::decode wraps another in a reply packet.
 */
#include "core/rpc/Zorun_RPCErrors.h"

namespace Zorun::RPCErrors {

namespace {
const std::string Domain = "RPCErrors";
}

// The protocol name goes in twice, the second time in brackets: for RemoteService the text ends
// "protocol RemoteService [RemoteService]."
Error alreadyRegistered(const std::string& component, const std::string& protocolName, const UUId& packetId) {
    return Error(component, Domain, 0,
                 "packet ID " + packetId.representation() + " is already registered in protocol " + protocolName +
                     " [" + protocolName + "].");
}

Error unknownPacketId(const std::string& component, const std::string& function, const UUId& packetId) {
    return Error(component, Domain, 1, "Unknown RPC packet ID " + packetId.representation() + " [" + function + "].");
}

Error unexpectedReturnPacket(const std::string& component, const std::string& packetName,
                             const std::string& expected) {
    return Error(component, Domain, 10, "Expected return packet " + expected + ", got packet " + packetName + ".");
}

// Identifies the packet by its id, where unexpectedReturnPacket takes a packet name.
Error unexpectedReturnPacketId(const std::string& component, const UUId& packetId, const std::string& expected) {
    return Error(component, Domain, 11,
                 "Expected return packet " + expected + ", got packetId " + packetId.representation() + ".");
}

Error connectionClosedByPeer(const std::string& component, const std::string& function) {
    return Error(component, Domain, 12, "the peer closed the connection before the reply came [" + function + "].");
}

}  // namespace Zorun::RPCErrors
