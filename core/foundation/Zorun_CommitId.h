#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_DigestId.h"

#include <functional>

namespace Zorun {

// Names a commit by the bytes the commit layer builds from it.
class CommitId : public DigestId<CommitId> {
public:
    using DigestId::DigestId;

    static inline const std::string component{"Zorun.CommitId"};
    static inline const std::string domain{"CommitIdErrors"};

    // SHA-1 over the bytes, nothing added.
    static CommitId fromBytes(const Blob& bytes);
};

}  // namespace Zorun

template <>
struct std::hash<Zorun::CommitId> {
    std::size_t operator()(const Zorun::CommitId& id) const noexcept { return id.hash(); }
};
