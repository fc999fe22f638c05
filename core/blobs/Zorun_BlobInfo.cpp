/*
 * Builds the immutable record of a stored blob, handing each argument to the constructor without
 * any check.
 */
#include "core/blobs/Zorun_BlobInfo.h"

namespace Zorun {

std::shared_ptr<BlobInfo> BlobInfo::make(const BlobId& blobId, const BlobLayout& blobLayout, std::uint64_t size,
                                         bool chunked, std::int64_t rowId) {
    return std::make_shared<BlobInfo>(Token{}, blobId, blobLayout, size, chunked, rowId);
}

}  // namespace Zorun
