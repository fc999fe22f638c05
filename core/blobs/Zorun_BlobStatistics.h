#pragma once

#include <cstdint>
#include <memory>

namespace Zorun {

// Counts and sizes over all blobs of a database. Immutable.
class BlobStatistics {
    struct Token {};

public:
    // Called by make only.
    BlobStatistics(Token, std::uint64_t count, std::uint64_t totalSize, std::uint64_t minSize,
                   std::uint64_t maxSize) noexcept
        : count_(count), totalSize_(totalSize), minSize_(minSize), maxSize_(maxSize) {}

    // The record of the arguments, unchanged.
    static std::shared_ptr<BlobStatistics> make(std::uint64_t count, std::uint64_t totalSize, std::uint64_t minSize,
                                                std::uint64_t maxSize);

    // The number of blobs.
    std::uint64_t count() const noexcept { return count_; }
    // The sum of their byte counts.
    std::uint64_t totalSize() const noexcept { return totalSize_; }
    // The byte counts of the smallest and of the biggest blob.
    std::uint64_t minSize() const noexcept { return minSize_; }
    std::uint64_t maxSize() const noexcept { return maxSize_; }

private:
    const std::uint64_t count_;
    const std::uint64_t totalSize_;
    const std::uint64_t minSize_;
    const std::uint64_t maxSize_;
};

}  // namespace Zorun
