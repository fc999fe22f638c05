#pragma once

#include "core/blobs/Zorun_BlobLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class ValueBlob;

// One named array of a blob pack: count elements of a layout in the byte range
// [offset, offset + byteCount) of the pack's blob, which the region shares. Users read
// and write those bytes in place. Every region that BlobPack makes or reads has
// byteCount = count times the layout's byteCount and ends inside the blob.
class BlobPackRegion {
    struct Token {};

public:
    // Called by make only.
    BlobPackRegion(Token, std::string name, const BlobLayout& blobLayout, std::uint64_t count, std::uint64_t dataCount,
                   std::uint64_t offset, std::uint64_t byteCount, std::shared_ptr<ValueBlob> blob) noexcept;

    // A region holding the arguments unchanged.
    static std::shared_ptr<BlobPackRegion> make(std::string name, const BlobLayout& blobLayout, std::uint64_t count,
                                                std::uint64_t dataCount, std::uint64_t offset,
                                                std::uint64_t byteCount, std::shared_ptr<ValueBlob> blob);

    const std::string& name() const noexcept { return name_; }
    const BlobLayout& blobLayout() const noexcept { return blobLayout_; }
    // The number of elements.
    std::uint64_t count() const noexcept { return count_; }
    // The number of data-type values: components times count.
    std::uint64_t dataCount() const noexcept { return dataCount_; }
    // The position of the region's first byte in the blob.
    std::uint64_t offset() const noexcept { return offset_; }
    std::uint64_t byteCount() const noexcept { return byteCount_; }
    // The pack's blob, shared with the pack and its other regions.
    const std::shared_ptr<ValueBlob>& blob() const noexcept { return blob_; }

private:
    const std::string name_;
    const BlobLayout blobLayout_;
    const std::uint64_t count_;
    const std::uint64_t dataCount_;
    const std::uint64_t offset_;
    const std::uint64_t byteCount_;
    const std::shared_ptr<ValueBlob> blob_;
};

}  // namespace Zorun
