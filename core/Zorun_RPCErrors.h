#pragma once

#include "Zorun_Error.h"
#include "Zorun_UUId.h"

#include <string>

// Failures of the remote-call protocols ("RPCErrors").
namespace Zorun::RPCErrors {

// Code 1: "Unknown RPC packet ID {<id>} [<function name>]."
Error unknownPacketId(const std::string& component, const std::string& function, const UUId& packetId);

}  // namespace Zorun::RPCErrors
