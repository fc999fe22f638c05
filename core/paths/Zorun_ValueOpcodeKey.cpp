/*
 * Orders keys with the instance id compared first, so all keys of one instance sort side by side.
 */
#include "core/paths/Zorun_ValueOpcodeKey.h"

#include <tuple>

namespace Zorun {

bool ValueOpcodeKey::operator<(const ValueOpcodeKey& other) const noexcept {
    return std::tie(instanceId_, attachmentRuntimeId_, conceptRuntimeId_) <
           std::tie(other.instanceId_, other.attachmentRuntimeId_, other.conceptRuntimeId_);
}

}  // namespace Zorun
