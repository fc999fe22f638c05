#pragma once

#include "core/blobs/Zorun_BlobPackDescriptor.h"
#include "core/blobs/Zorun_BlobPackRegion.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class ValueBlob;

// Several named arrays (regions) in one blob, which travels and is identified as a
// unit. The blob is in the "BLPK" format, all integers little-endian: the magic
// "BLPK", 4 zero bytes, the region count n (8 bytes), n entries of 64 bytes (the name
// and a NUL in 32 bytes, data type (4), components (1), 3 zero bytes, count (8),
// offset (8), byte count (8)), then the regions' data. The first region starts at
// 16 + 64 n, each next one at the previous end rounded up to a multiple of 8, and the
// blob ends at the last end rounded up likewise (16 bytes without a region). The
// regions share the pack's blob, without a lock.
class BlobPack {
    struct Token {};

public:
    using Regions = std::vector<std::shared_ptr<BlobPackRegion>>;

    // Called by make and fromBlob only.
    BlobPack(Token, std::shared_ptr<ValueBlob> blob, Regions regions) noexcept;

    // A new zero-filled pack blob of the descriptor's regions, in their order.
    // BlobPackErrors code 2 when a byte count or the pack's size exceeds 64 bits, the
    // panic of an unknown data type, and the standard library's error when the blob
    // cannot be allocated.
    static std::shared_ptr<BlobPack> make(const std::shared_ptr<const BlobPackDescriptor>& descriptor);
    // The pack of a blob in the "BLPK" format, whose regions point into that very blob
    // (nothing copied). BlobPackErrors code 1 "the blob content is not a BlobPack:
    // <reason>." when the blob is too short for the header ("blob size < 4", "blob is to
    // small to read entries"), lacks the magic ("magic not found"), announces more
    // entries than it holds ("numberOfRegions exceeds blob capacity"), has a region that
    // ends past the blob ("blob is too small for the maximum offset", checked on every
    // entry first), or else holds an entry of an unknown data type, of no component, or
    // whose byte count is not its count times its element size.
    static std::shared_ptr<BlobPack> fromBlob(const std::shared_ptr<ValueBlob>& blob);

    const std::shared_ptr<ValueBlob>& blob() const noexcept { return blob_; }
    // In the order of the entries.
    const Regions& regions() const noexcept { return regions_; }

    // The first region of that name (compared byte for byte), or null.
    std::shared_ptr<BlobPackRegion> query(const std::string& name) const;
    // As query; BlobPackErrors code 0 "no such region <name>." when there is none.
    std::shared_ptr<BlobPackRegion> check(const std::string& name) const;

private:
    const std::shared_ptr<ValueBlob> blob_;
    const Regions regions_;
};

}  // namespace Zorun
