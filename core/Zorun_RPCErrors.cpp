/*
 * Builds the error with code 1, placing the packet id's text before the function name in square
 * brackets.
 */
#include "Zorun_RPCErrors.h"

namespace Zorun::RPCErrors {

namespace {
const std::string Domain = "RPCErrors";
}

Error unknownPacketId(const std::string& component, const std::string& function, const UUId& packetId) {
    return Error(component, Domain, 1, "Unknown RPC packet ID " + packetId.representation() + " [" + function + "].");
}

}  // namespace Zorun::RPCErrors
