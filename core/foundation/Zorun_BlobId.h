#pragma once

#include "core/blobs/Zorun_BlobLayout.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_DigestId.h"

#include <functional>

namespace Zorun {

// Names a blob by its layout and content.
class BlobId : public DigestId<BlobId> {
public:
    using DigestId::DigestId;

    static inline const std::string component{"Zorun.BlobId"};
    static inline const std::string domain{"BlobIdErrors"};

    // SHA-1 over the layout's data type (sign-extended to 8 bytes) and component
    // count (8 bytes), both little-endian, then the bytes.
    static BlobId fromContent(const BlobLayout& layout, const Blob& blob);
    // The 16 bytes of the layout that the id hashes before the content.
    static std::array<std::uint8_t, 16> layoutBytes(const BlobLayout& layout) noexcept;
};

}  // namespace Zorun

template <>
struct std::hash<Zorun::BlobId> {
    std::size_t operator()(const Zorun::BlobId& id) const noexcept { return id.hash(); }
};
