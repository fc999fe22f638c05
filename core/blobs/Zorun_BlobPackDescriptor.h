#pragma once

#include "core/blobs/Zorun_BlobLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// The plan of a blob pack: its regions' names, layouts and element counts, in the
// order they were added. Changed by one thread at a time.
class BlobPackDescriptor {
    struct Token {};

public:
    struct Item {
        // 1 to 31 bytes, unique in the descriptor.
        std::string name;
        BlobLayout blobLayout;
        // At least 1.
        std::uint64_t count;
    };

    // Called by make only.
    explicit BlobPackDescriptor(Token) noexcept {}

    // A descriptor of no region.
    static std::shared_ptr<BlobPackDescriptor> make();

    // Appends the region. Checked in this order, the first failure raising with nothing
    // added: BlobPackDescriptorErrors code 2 for an empty name, code 1 for a name of more
    // than 31 bytes, code 3 for a count of 0, code 0 for a name already added. The
    // layout is not checked.
    void addRegion(const std::string& name, const BlobLayout& blobLayout, std::uint64_t count);

    const std::vector<Item>& items() const noexcept { return items_; }

private:
    std::vector<Item> items_;
};

}  // namespace Zorun
