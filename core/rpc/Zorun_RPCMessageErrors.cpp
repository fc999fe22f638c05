/*
 * Bounds the 64-bit frame length on both ends: the reader checks a decoded length before sizing
 * the body's buffer, and the writer checks a body before sending its header.
 */
#include "core/rpc/Zorun_RPCMessageErrors.h"

namespace Zorun::RPCMessageErrors {

Error messageSizeTooLarge(const std::string& component, const std::string& function, std::uint64_t size,
                          std::uint64_t maximum) {
    return Error(component, "RPCMessageErrors", 0,
                 "message size " + std::to_string(size) + " is greater than " + std::to_string(maximum) + " [" +
                     function + "].");
}

}  // namespace Zorun::RPCMessageErrors

namespace Zorun {

void checkMessageSize(const std::string& component, const std::string& function, std::uint64_t size) {
    // The maximum itself passes: 2147483647 returns, 2147483648 throws.
    if (size > RPCMessageErrors::MaximumMessageSize)
        throw RPCMessageErrors::messageSizeTooLarge(component, function, size, RPCMessageErrors::MaximumMessageSize);
}

}  // namespace Zorun
