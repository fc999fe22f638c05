/*
 * Derives a commit's id from a single SHA-1 pass over its bytes, so equal bytes give equal ids.
 */
#include "core/foundation/Zorun_CommitId.h"

#include "core/hash/sha1.h"

namespace Zorun {

CommitId CommitId::fromBytes(const Blob& bytes) {
    sha1_state state;
    sha1_init(state);
    sha1_update(state, bytes.data(), bytes.size());
    Bytes digest;
    sha1_digest(state, digest.data());
    return CommitId(digest);
}

}  // namespace Zorun
