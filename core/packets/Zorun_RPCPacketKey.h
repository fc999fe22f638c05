#pragma once

#include "core/foundation/Zorun_UUId.h"

namespace Zorun {

// The key of a document as packets carry it: the instance id of the key, then the
// runtime id of the concept of that instance. A small value type.
struct RPCPacketKey {
    UUId instanceId;
    UUId conceptRuntimeId;

    friend bool operator==(const RPCPacketKey&, const RPCPacketKey&) noexcept = default;
};

}  // namespace Zorun
