// Blob packs arrive from databases and peers: reading any bytes as a pack either gives
// a pack or throws a Zorun::Error. Every region of a pack read lies inside the blob and
// holds exactly count elements of its layout, so that a view over its bytes reads each
// element; a pack built from the regions read reads back the same regions, placed as
// the built pack placed them.
#include "core/blobs/Zorun_BlobPack.h"
#include "core/blobs/Zorun_BlobView.h"
#include "core/foundation/Zorun_Error.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueBlob.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace {

void requireBlobPackFuzz(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// A view over a copy of the region's bytes reads its first and last elements.
void readBlobPackFuzzRegion(const Zorun::BlobPackRegion& region) {
    const Zorun::Blob& bytes = region.blob()->blob();
    requireBlobPackFuzz(region.offset() <= bytes.size() && region.byteCount() <= bytes.size() - region.offset());
    requireBlobPackFuzz(region.byteCount() == region.count() * region.blobLayout().byteCount());
    requireBlobPackFuzz(region.dataCount() == region.count() * region.blobLayout().components);
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(region.offset());
    const auto copy = Zorun::ValueBlob::make(Zorun::Blob(begin, begin + static_cast<std::ptrdiff_t>(region.byteCount())));
    const auto view = Zorun::BlobView::make(region.blobLayout(), copy);
    requireBlobPackFuzz(view->count() == region.count());
    if (view->count() != 0) {
        requireBlobPackFuzz(view->at(0) != nullptr && view->at(view->count() - 1) != nullptr);
    }
}

// Whether the regions have the names and counts a descriptor accepts, and make a pack
// of a few MiB at most (overlapping regions may claim the same bytes many times).
bool blobPackFuzzDescribable(const Zorun::BlobPack::Regions& regions) {
    std::set<std::string> names;
    std::uint64_t bytes = 0;
    for (const auto& region : regions) {
        if (region->name().empty() || region->name().size() > 31 || region->count() == 0 ||
            !names.insert(region->name()).second) {
            return false;
        }
        bytes += region->byteCount();
        if (bytes > (std::uint64_t{1} << 22)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<Zorun::BlobPack> pack;
    try {
        pack = Zorun::BlobPack::fromBlob(Zorun::ValueBlob::make(Zorun::Blob(data, data + size)));
    } catch (const Zorun::Error&) {
        return 0;
    } catch (...) {
        __builtin_trap();
    }
    for (const auto& region : pack->regions()) {
        readBlobPackFuzzRegion(*region);
    }
    if (!blobPackFuzzDescribable(pack->regions())) {
        return 0;
    }
    const auto descriptor = Zorun::BlobPackDescriptor::make();
    for (const auto& region : pack->regions()) {
        descriptor->addRegion(region->name(), region->blobLayout(), region->count());
    }
    const auto made = Zorun::BlobPack::make(descriptor);
    const auto reread = Zorun::BlobPack::fromBlob(made->blob());
    requireBlobPackFuzz(reread->regions().size() == pack->regions().size());
    for (std::size_t i = 0; i < pack->regions().size(); ++i) {
        const auto& original = *pack->regions()[i];
        const auto& again = *reread->regions()[i];
        const auto& built = *made->regions()[i];
        requireBlobPackFuzz(again.name() == original.name() && again.blobLayout() == original.blobLayout() &&
                            again.count() == original.count() && again.byteCount() == original.byteCount() &&
                            again.offset() == built.offset() && again.dataCount() == built.dataCount());
    }
    return 0;
}
