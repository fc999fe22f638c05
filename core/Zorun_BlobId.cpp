/*
 * Derives a blob's id as the SHA-1 of its layout followed by its bytes, so the same bytes under
 * another layout are hashed as different input.
 */
#include "Zorun_BlobId.h"

#include "Zorun_ByteOrder.h"
#include "sha1.h"

namespace Zorun {

BlobId BlobId::fromContent(const BlobLayout& layout, const Blob& blob) {
    std::uint8_t layoutBytes[16];
    // Both layout fields are widened to eight little-endian bytes, so the hashed input does not
    // depend on the host; 3 components become 03 and seven zero bytes.
    ByteOrder::storeLittleEndian(static_cast<std::int64_t>(layout.dataType), layoutBytes);
    ByteOrder::storeLittleEndian(static_cast<std::uint64_t>(layout.components), layoutBytes + 8);
    sha1_state state;
    sha1_init(state);
    sha1_update(state, layoutBytes, 8);
    sha1_update(state, layoutBytes + 8, 8);
    sha1_update(state, blob.data(), blob.size());
    Bytes digest;
    sha1_digest(state, digest.data());
    return BlobId(digest);
}

}  // namespace Zorun
