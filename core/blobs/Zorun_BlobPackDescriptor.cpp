/*
 * Collects the regions of a future blob pack in a list that BlobPack::make later walks in order.
 * Each addition is tested before the list changes, so a refused region leaves the plan as it was.
 */
#include "core/blobs/Zorun_BlobPackDescriptor.h"

#include "core/blobs/Zorun_BlobPackDescriptorErrors.h"

#include <algorithm>

namespace Zorun {

namespace {
const std::string BlobPackDescriptorComponent = "Zorun.BlobPackDescriptor";
// The name field of an entry holds the name and a NUL byte.
constexpr std::size_t BlobPackDescriptorMaximumName = 31;
}  // namespace

std::shared_ptr<BlobPackDescriptor> BlobPackDescriptor::make() {
    return std::make_shared<BlobPackDescriptor>(Token{});
}

void BlobPackDescriptor::addRegion(const std::string& name, const BlobLayout& blobLayout, std::uint64_t count) {
    if (name.empty()) {
        throw BlobPackDescriptorErrors::emptyName(BlobPackDescriptorComponent);
    }
    // Counts bytes, not characters, so a UTF-8 name with accented letters reaches the limit
    // sooner.
    if (name.size() > BlobPackDescriptorMaximumName) {
        throw BlobPackDescriptorErrors::nameTooLong(BlobPackDescriptorComponent, name);
    }
    if (count == 0) {
        throw BlobPackDescriptorErrors::countBelowOne(BlobPackDescriptorComponent, name);
    }
    // Compares with every earlier name, because BlobPack::query returns the first match and would
    // hide a second region of that name.
    if (std::any_of(items_.begin(), items_.end(), [&name](const Item& item) { return item.name == name; })) {
        throw BlobPackDescriptorErrors::nameAlreadyRegistered(BlobPackDescriptorComponent, name);
    }
    items_.push_back(Item{name, blobLayout, count});
}

}  // namespace Zorun
