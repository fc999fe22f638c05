/*
 * Makes the immutable record of blob counts and sizes; the figures are stored as given, without a
 * check between them.
 */
#include "core/blobs/Zorun_BlobStatistics.h"

namespace Zorun {

std::shared_ptr<BlobStatistics> BlobStatistics::make(std::uint64_t count, std::uint64_t totalSize,
                                                     std::uint64_t minSize, std::uint64_t maxSize) {
    return std::make_shared<BlobStatistics>(Token{}, count, totalSize, minSize, maxSize);
}

}  // namespace Zorun
