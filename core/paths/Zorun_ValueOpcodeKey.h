#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/values/Zorun_HashBytes.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace Zorun {

// Names one document: the attachment, the concept instance and the instance's own
// concept. The hash is computed once, when the key is built from its three ids; nil ids
// are accepted. Keys order by instance id, then attachment, then concept runtime id.
class ValueOpcodeKey {
public:
    ValueOpcodeKey(const UUId& attachmentRuntimeId, const UUId& instanceId, const UUId& conceptRuntimeId) noexcept
        : attachmentRuntimeId_(attachmentRuntimeId),
          instanceId_(instanceId),
          conceptRuntimeId_(conceptRuntimeId),
          hash_(hashCombine(hashCombine(attachmentRuntimeId.hash(), instanceId.hash()), conceptRuntimeId.hash())) {}

    const UUId& attachmentRuntimeId() const noexcept { return attachmentRuntimeId_; }
    const UUId& instanceId() const noexcept { return instanceId_; }
    const UUId& conceptRuntimeId() const noexcept { return conceptRuntimeId_; }
    // The fold of the three ids' hashes, the attachment's as the seed.
    std::uint64_t hash() const noexcept { return hash_; }

    bool operator==(const ValueOpcodeKey& other) const noexcept {
        return attachmentRuntimeId_ == other.attachmentRuntimeId_ && instanceId_ == other.instanceId_ &&
               conceptRuntimeId_ == other.conceptRuntimeId_;
    }
    bool operator!=(const ValueOpcodeKey& other) const noexcept { return !(*this == other); }
    bool operator<(const ValueOpcodeKey& other) const noexcept;
    bool operator>(const ValueOpcodeKey& other) const noexcept { return other < *this; }
    bool operator<=(const ValueOpcodeKey& other) const noexcept { return !(other < *this); }
    bool operator>=(const ValueOpcodeKey& other) const noexcept { return !(*this < other); }

private:
    UUId attachmentRuntimeId_;
    UUId instanceId_;
    UUId conceptRuntimeId_;
    std::uint64_t hash_;
};

}  // namespace Zorun

template <>
struct std::hash<Zorun::ValueOpcodeKey> {
    std::size_t operator()(const Zorun::ValueOpcodeKey& key) const noexcept { return key.hash(); }
};
