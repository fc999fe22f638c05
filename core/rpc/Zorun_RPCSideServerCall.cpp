/*
 * Answers operations that yield no value, and builds the error that guarded falls back on for
 * exceptions that are not an Error.
 */
#include "core/rpc/Zorun_RPCSideServerCall.h"

#include "core/foundation/Zorun_GeneralErrors.h"

namespace Zorun {

namespace {
const std::string SideServerCallComponent = "Zorun.RPCSideServerCall";
}

std::shared_ptr<RPCPacket> RPCSideServerCall::callVoid(const std::function<void()>& operation) {
    return guarded([&]() -> std::shared_ptr<RPCPacket> {
        // A throw here skips the ReturnVoid below and is answered by guarded instead.
        operation();
        return RPCPacketReturnVoid::make();
    });
}

Error RPCSideServerCall::errorFromException(const std::exception& exception) {
    return GeneralErrors::error(SideServerCallComponent, exception.what());
}

}  // namespace Zorun
