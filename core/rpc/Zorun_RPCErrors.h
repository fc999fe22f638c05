#pragma once

#include "core/foundation/Zorun_Error.h"
#include "core/foundation/Zorun_UUId.h"

#include <string>

// Failures of the remote-call protocols ("RPCErrors").
namespace Zorun::RPCErrors {

// Code 0: "packet ID {<id>} is already registered in protocol <protocol> [<protocol>]."
Error alreadyRegistered(const std::string& component, const std::string& protocolName, const UUId& packetId);
// Code 1: "Unknown RPC packet ID {<id>} [<function name>]."
Error unknownPacketId(const std::string& component, const std::string& function, const UUId& packetId);
// Code 10: "Expected return packet <expected>, got packet <packet name>."
Error unexpectedReturnPacket(const std::string& component, const std::string& packetName,
                             const std::string& expected);
// Code 11: "Expected return packet <expected>, got packetId {<id>}."
Error unexpectedReturnPacketId(const std::string& component, const UUId& packetId, const std::string& expected);
// Code 12: "the peer closed the connection before the reply came [<function name>]."
Error connectionClosedByPeer(const std::string& component, const std::string& function);

}  // namespace Zorun::RPCErrors
