/*
 * Makes the immutable record of one region of a blob pack. The counts, offset and sizes are stored
 * as given, with no check against each other or the blob, so the caller must have worked them out
 * before.
 */
#include "core/blobs/Zorun_BlobPackRegion.h"

#include "core/values/Zorun_ValueBlob.h"

namespace Zorun {

BlobPackRegion::BlobPackRegion(Token, std::string name, const BlobLayout& blobLayout, std::uint64_t count,
                               std::uint64_t dataCount, std::uint64_t offset, std::uint64_t byteCount,
                               std::shared_ptr<ValueBlob> blob) noexcept
    : name_(std::move(name)),
      blobLayout_(blobLayout),
      count_(count),
      dataCount_(dataCount),
      offset_(offset),
      byteCount_(byteCount),
      blob_(std::move(blob)) {}

// The constructor has to be public for std::make_shared; the private Token is what keeps outside
// code from naming its first argument.
std::shared_ptr<BlobPackRegion> BlobPackRegion::make(std::string name, const BlobLayout& blobLayout,
                                                     std::uint64_t count, std::uint64_t dataCount,
                                                     std::uint64_t offset, std::uint64_t byteCount,
                                                     std::shared_ptr<ValueBlob> blob) {
    return std::make_shared<BlobPackRegion>(Token{}, std::move(name), blobLayout, count, dataCount, offset, byteCount,
                                            std::move(blob));
}

}  // namespace Zorun
