#pragma once

#include "core/foundation/Zorun_Error.h"

#include <cstdint>
#include <string>

// Errors of the message framing ("RPCMessageErrors").
namespace Zorun::RPCMessageErrors {

// The largest body a frame may carry, in bytes.
inline constexpr std::uint64_t MaximumMessageSize = 2147483647;

// Code 0: "message size <size> is greater than <maximum> [<function>]."
Error messageSizeTooLarge(const std::string& component, const std::string& function, std::uint64_t size,
                          std::uint64_t maximum);

}  // namespace Zorun::RPCMessageErrors

namespace Zorun {

// Returns when size is at most MaximumMessageSize; otherwise throws messageSizeTooLarge
// with the given component and function.
void checkMessageSize(const std::string& component, const std::string& function, std::uint64_t size);

}  // namespace Zorun
