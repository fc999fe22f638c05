#pragma once

#include "core/blobs/Zorun_BlobLayout.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"

#include <memory>

namespace Zorun {

// A blob with its id and layout, as storage, synchronisation and peers pass it on.
// Immutable.
class BlobData {
    struct Token {};

public:
    // Called by make only.
    BlobData(Token, const BlobId& blobId, const BlobLayout& blobLayout, Blob blob) noexcept
        : blobId_(blobId), blobLayout_(blobLayout), blob_(std::move(blob)) {}

    // The record of the arguments, the bytes moved in.
    static std::shared_ptr<BlobData> make(const BlobId& blobId, const BlobLayout& blobLayout, Blob blob);

    const BlobId& blobId() const noexcept { return blobId_; }
    const BlobLayout& blobLayout() const noexcept { return blobLayout_; }
    const Blob& blob() const noexcept { return blob_; }

private:
    const BlobId blobId_;
    const BlobLayout blobLayout_;
    const Blob blob_;
};

}  // namespace Zorun
