#pragma once

#include "core/blobs/Zorun_BlobLayout.h"
#include "core/foundation/Zorun_BlobId.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// What storage knows of one blob. Immutable.
class BlobInfo {
    struct Token {};

public:
    // Called by make only.
    BlobInfo(Token, const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size, bool chunked,
             std::int64_t rowId) noexcept
        : blobId_(blobId), blobLayout_(blobLayout), size_(size), chunked_(chunked), rowId_(rowId) {}

    // The record of the arguments, unchanged.
    static std::shared_ptr<BlobInfo> make(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size,
                                          bool chunked, std::int64_t rowId);

    const BlobId& blobId() const noexcept { return blobId_; }
    const BlobLayout& blobLayout() const noexcept { return blobLayout_; }
    // The byte count.
    std::uint64_t size() const noexcept { return size_; }
    // Whether the blob is stored in chunks (beyond 2 GB), read through incremental input.
    bool chunked() const noexcept { return chunked_; }
    // The row of the blob in the SQLite blob table.
    std::int64_t rowId() const noexcept { return rowId_; }

private:
    const BlobId blobId_;
    const BlobLayout blobLayout_;
    const std::uint64_t size_;
    const bool chunked_;
    const std::int64_t rowId_;
};

}  // namespace Zorun
