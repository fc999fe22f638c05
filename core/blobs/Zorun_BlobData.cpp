/*
 * Builds shared blob records in one allocation, handing the by-value bytes on by move.
 */
#include "core/blobs/Zorun_BlobData.h"

namespace Zorun {

std::shared_ptr<BlobData> BlobData::make(const BlobId& blobId, const BlobLayout& blobLayout, Blob blob) {
    return std::make_shared<BlobData>(Token{}, blobId, blobLayout, std::move(blob));
}

}  // namespace Zorun
