#pragma once

#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_BlobId.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Zorun {

// Read access to the blobs of a store (a database, a commit database), without knowing
// which store it is. Failures are those of the implementing store.
class BlobGetting {
public:
    virtual ~BlobGetting() = default;

    // Count, total, smallest and largest size of the stored blobs.
    virtual std::shared_ptr<BlobStatistics> blobStatistics() = 0;
    // The ids of the stored blobs, ordered by their 20 bytes.
    virtual std::set<BlobId> blobIds() = 0;
    // What the store knows of the blob, or null when it is not stored.
    virtual std::shared_ptr<BlobInfo> blobInfo(const BlobId& blobId) = 0;
    // One record per stored id, in the set's order; ids not stored are left out.
    virtual std::vector<std::shared_ptr<BlobInfo>> blobInfos(const std::set<BlobId>& blobIds) = 0;
    // The blob's bytes, or nothing when it is not stored.
    virtual std::optional<Blob> blob(const BlobId& blobId) = 0;
    // Copies the whole data of the storage row (the row id of a BlobInfo) into the
    // destination, which holds size bytes.
    virtual void blobRead(std::int64_t rowId, std::uint8_t* destination, std::uint64_t size) = 0;
};

}  // namespace Zorun
