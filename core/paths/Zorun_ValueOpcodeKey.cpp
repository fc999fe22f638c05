#include "core/paths/Zorun_ValueOpcodeKey.h"

#include "core/values/Zorun_HashBytes.h"

#include <tuple>

namespace Zorun {

ValueOpcodeKey::ValueOpcodeKey(const UUId& attachmentRuntimeId, const UUId& instanceId,
                               const UUId& conceptRuntimeId) noexcept
    : attachmentRuntimeId_(attachmentRuntimeId),
      instanceId_(instanceId),
      conceptRuntimeId_(conceptRuntimeId),
      hash_(hashCombine(hashCombine(attachmentRuntimeId.hash(), instanceId.hash()), conceptRuntimeId.hash())) {}

bool ValueOpcodeKey::operator<(const ValueOpcodeKey& other) const noexcept {
    return std::tie(instanceId_, attachmentRuntimeId_, conceptRuntimeId_) <
           std::tie(other.instanceId_, other.attachmentRuntimeId_, other.conceptRuntimeId_);
}

}  // namespace Zorun
