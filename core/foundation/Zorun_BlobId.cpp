#include "core/foundation/Zorun_BlobId.h"

#include "core/foundation/Zorun_ByteOrder.h"
#include "core/hash/sha1.h"

namespace Zorun {

std::array<std::uint8_t, 16> BlobId::layoutBytes(const BlobLayout& layout) noexcept {
    std::array<std::uint8_t, 16> bytes;
    ByteOrder::storeLittleEndian(static_cast<std::int64_t>(layout.dataType), bytes.data());
    ByteOrder::storeLittleEndian(static_cast<std::uint64_t>(layout.components), bytes.data() + 8);
    return bytes;
}

BlobId BlobId::fromContent(const BlobLayout& layout, const Blob& blob) {
    const std::array<std::uint8_t, 16> prefix = layoutBytes(layout);
    sha1_state state;
    sha1_init(state);
    sha1_update(state, prefix.data(), prefix.size());
    sha1_update(state, blob.data(), blob.size());
    Bytes digest;
    sha1_digest(state, digest.data());
    return BlobId(digest);
}

}  // namespace Zorun
