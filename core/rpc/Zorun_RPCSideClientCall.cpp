/*
 * Builds the error that the header's accepted template throws once a reply is neither the wanted
 * class nor an error reply.
 */
#include "core/rpc/Zorun_RPCSideClientCall.h"

#include "core/rpc/Zorun_RPCErrors.h"

namespace Zorun {

namespace {
const std::string SideClientCallComponent = "Zorun.RPCSideClientCall";
}

Error RPCSideClientCall::unexpected(const RPCPacket& reply, const char* expected) {
    return RPCErrors::unexpectedReturnPacket(SideClientCallComponent, reply.packetName, expected);
}

}  // namespace Zorun
