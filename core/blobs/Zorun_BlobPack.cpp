/*
 * Writes and reads blobs that hold several named arrays behind a table of entries. make first
 * computes where each region goes, then allocates the blob at its final size and fills in the
 * header and entries, leaving the regions' data to be written later. fromBlob goes the other way:
 * it tests the header, then the end of every region, then the rest of each entry, before it builds
 * the pack. Both give every region the same shared blob, and query and check search the resulting
 * list by name.
 */
#include "core/blobs/Zorun_BlobPack.h"

#include "core/blobs/Zorun_BlobPackErrors.h"
#include "core/foundation/Zorun_ByteOrder.h"
#include "core/values/Zorun_ValueBlob.h"

#include <cstring>
#include <utility>

namespace Zorun {

namespace {
const std::string BlobPackComponent = "Zorun.BlobPack";

constexpr std::uint8_t BlobPackMagic[4] = {'B', 'L', 'P', 'K'};
constexpr std::uint64_t BlobPackHeaderSize = 16;
constexpr std::uint64_t BlobPackEntrySize = 64;
constexpr std::uint64_t BlobPackNameFieldSize = 32;
constexpr std::uint64_t BlobPackAlignment = 8;

// Where the fields lie in an entry.
constexpr std::uint64_t BlobPackDataTypeAt = 32;
// A single byte; the three after it stay zero, so that the count starts at a multiple of 8.
constexpr std::uint64_t BlobPackComponentsAt = 36;
constexpr std::uint64_t BlobPackCountAt = 40;
constexpr std::uint64_t BlobPackOffsetAt = 48;
constexpr std::uint64_t BlobPackByteCountAt = 56;

// The placement of one region of a pack being built.
struct BlobPackPlacement {
    std::uint64_t offset;
    // The region's own bytes, without the padding that may follow them.
    std::uint64_t byteCount;
};

// Declared noreturn, so the code after a call may rely on the refused condition being false.
[[noreturn]] void refuseBlobPackContent(const std::string& reason) {
    throw BlobPackErrors::notABlobPack(BlobPackComponent, reason);
}

// end rounded up to a multiple of 8, or false when that exceeds 64 bits.
bool blobPackAlignedEnd(std::uint64_t offset, std::uint64_t byteCount, std::uint64_t& aligned) {
    std::uint64_t end = 0;
    // Adding 7 before clearing the low three bits rounds up: offset 80 and 12 bytes end at 92, 92
    // + 7 = 99, and the mask gives 96. An end of 96 stays 96. Both additions are tested, since the
    // rounding alone can pass 64 bits.
    if (__builtin_add_overflow(offset, byteCount, &end) || __builtin_add_overflow(end, BlobPackAlignment - 1, &end)) {
        return false;
    }
    aligned = end & ~(BlobPackAlignment - 1);
    return true;
}

// The first byte of entry index of the blob, whose header and entries fit in it.
const std::uint8_t* blobPackEntry(const Blob& bytes, std::uint64_t index) {
    return bytes.data() + BlobPackHeaderSize + index * BlobPackEntrySize;
}

// Whether the region of entry index ends inside the blob (offset plus byte count,
// without overflow): the format's own check, made on every entry before any other.
bool blobPackEntryFits(const Blob& bytes, std::uint64_t index) {
    const std::uint8_t* entry = blobPackEntry(bytes, index);
    std::uint64_t end = 0;
    return !__builtin_add_overflow(ByteOrder::loadLittleEndian<std::uint64_t>(entry + BlobPackOffsetAt),
                                   ByteOrder::loadLittleEndian<std::uint64_t>(entry + BlobPackByteCountAt), &end) &&
           end <= bytes.size();
}

// Reads entry index of the blob, whose header and entries fit in it and whose region
// ends inside it, into a region.
std::shared_ptr<BlobPackRegion> readBlobPackEntry(const std::shared_ptr<ValueBlob>& blob, std::uint64_t index) {
    const Blob& bytes = std::as_const(*blob).blob();
    const std::uint8_t* entry = blobPackEntry(bytes, index);
    // The search stops at the field's 32 bytes, so a name without a NUL is taken as all 32 of them
    // and never runs into the data type.
    const void* nul = std::memchr(entry, 0, BlobPackNameFieldSize);
    std::string name(reinterpret_cast<const char*>(entry),
                     nul ? static_cast<const std::uint8_t*>(nul) - entry : BlobPackNameFieldSize);
    const BlobLayout layout(ByteOrder::loadLittleEndian<std::int32_t>(entry + BlobPackDataTypeAt),
                            entry[BlobPackComponentsAt]);
    const auto count = ByteOrder::loadLittleEndian<std::uint64_t>(entry + BlobPackCountAt);
    const auto offset = ByteOrder::loadLittleEndian<std::uint64_t>(entry + BlobPackOffsetAt);
    const auto byteCount = ByteOrder::loadLittleEndian<std::uint64_t>(entry + BlobPackByteCountAt);

    // A region must never claim more bytes than it has: views and buffers over it
    // trust its count, layout and byte count.
    const std::string region = "region " + std::to_string(index);
    // Must come before layout.byteCount() below, which would raise the panic of sizeOf instead of
    // the BlobPack error.
    if (!BlobLayout::isKnownDataType(layout.dataType)) {
        refuseBlobPackContent(region + " has the unknown data type " + std::to_string(layout.dataType));
    }
    // With 0 components an element would take 0 bytes, and any count would then agree with a byte
    // count of 0.
    if (layout.components == 0) {
        refuseBlobPackContent(region + " has no component");
    }
    std::uint64_t expectedByteCount = 0;
    // For float-3 and a count of 5 the entry must say 60. The multiplication is tested for
    // overflow, as a wrapped product could equal a small byte count. A count of 0 passes with a
    // byte count of 0.
    if (__builtin_mul_overflow(count, layout.byteCount(), &expectedByteCount) || expectedByteCount != byteCount) {
        refuseBlobPackContent("the byte count of " + region + " is not its count times its element size");
    }
    // components * count <= byteCount, so it does not overflow either.
    const std::uint64_t dataCount = layout.components * count;
    return BlobPackRegion::make(std::move(name), layout, count, dataCount, offset, byteCount, blob);
}
}  // namespace

BlobPack::BlobPack(Token, std::shared_ptr<ValueBlob> blob, Regions regions) noexcept
    : blob_(std::move(blob)), regions_(std::move(regions)) {}

std::shared_ptr<BlobPack> BlobPack::make(const std::shared_ptr<const BlobPackDescriptor>& descriptor) {
    const std::vector<BlobPackDescriptor::Item>& items = descriptor->items();
    const std::uint64_t n = items.size();
    std::vector<BlobPackPlacement> placements;
    placements.reserve(items.size());
    // The data starts right after the entries. With two regions that is 16 + 128 = 144; five
    // uchar-1 elements take 144 to 149, the next region starts at 152, and two float-3 elements
    // end at 176, the size of the blob.
    std::uint64_t offset = BlobPackHeaderSize + BlobPackEntrySize * n;
    for (const BlobPackDescriptor::Item& item : items) {
        std::uint64_t byteCount = 0;
        std::uint64_t next = 0;
        // The multiplication runs first and sets byteCount, which the second test then reads.
        // byteCount() on the layout panics for an unknown data type, which the descriptor lets
        // through.
        if (__builtin_mul_overflow(item.blobLayout.byteCount(), item.count, &byteCount) ||
            !blobPackAlignedEnd(offset, byteCount, next)) {
            throw BlobPackErrors::packExceeds64Bits(BlobPackComponent, item.name);
        }
        placements.push_back({offset, byteCount});
        offset = next;
    }

    // After the loop offset is the aligned end of the last region, hence the size of the whole
    // pack. The code below does not write the reserved bytes or the padding, so they keep the
    // zeros the blob starts with.
    std::shared_ptr<ValueBlob> blob = ValueBlob::make(offset);
    std::uint8_t* bytes = blob->blob().data();
    std::memcpy(bytes, BlobPackMagic, sizeof BlobPackMagic);
    ByteOrder::storeLittleEndian(n, bytes + 8);
    Regions regions;
    regions.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const BlobPackDescriptor::Item& item = items[i];
        const BlobPackPlacement& placement = placements[i];
        std::uint8_t* entry = bytes + BlobPackHeaderSize + i * BlobPackEntrySize;
        // Names are at most 31 bytes: the zero bytes after them hold the NUL.
        std::memcpy(entry, item.name.data(), item.name.size());
        ByteOrder::storeLittleEndian(item.blobLayout.dataType, entry + BlobPackDataTypeAt);
        entry[BlobPackComponentsAt] = item.blobLayout.components;
        ByteOrder::storeLittleEndian(item.count, entry + BlobPackCountAt);
        ByteOrder::storeLittleEndian(placement.offset, entry + BlobPackOffsetAt);
        ByteOrder::storeLittleEndian(placement.byteCount, entry + BlobPackByteCountAt);
        // The number of single values, components times count, cannot overflow: each value takes
        // at least one byte, so it is at most the byte count tested above.
        regions.push_back(BlobPackRegion::make(item.name, item.blobLayout, item.count,
                                               std::uint64_t{item.blobLayout.components} * item.count,
                                               placement.offset, placement.byteCount, blob));
    }
    return std::make_shared<BlobPack>(Token{}, std::move(blob), std::move(regions));
}

std::shared_ptr<BlobPack> BlobPack::fromBlob(const std::shared_ptr<ValueBlob>& blob) {
    const Blob& bytes = std::as_const(*blob).blob();
    const std::uint64_t size = bytes.size();
    // The magic can be compared only when four bytes exist. The full header is tested after it, so
    // a 10-byte blob that starts with the magic is refused for its size and not for its magic.
    if (size < sizeof BlobPackMagic) {
        refuseBlobPackContent("blob size < 4");
    }
    if (std::memcmp(bytes.data(), BlobPackMagic, sizeof BlobPackMagic) != 0) {
        refuseBlobPackContent("magic not found");
    }
    if (size < BlobPackHeaderSize) {
        refuseBlobPackContent("blob is to small to read entries");
    }
    const auto n = ByteOrder::loadLittleEndian<std::uint64_t>(bytes.data() + 8);
    // Dividing avoids the overflow that 16 + 64 * n could have for a huge n, and the subtraction
    // cannot wrap since size is at least 16. A blob of 144 bytes holds at most (144 - 16) / 64 = 2
    // entries. The test also bounds the reserve and both loops below.
    if (n > (size - BlobPackHeaderSize) / BlobPackEntrySize) {
        refuseBlobPackContent("numberOfRegions exceeds blob capacity");
    }
    // A pass of its own, so a region past the end is reported even when an earlier entry has
    // another defect.
    for (std::uint64_t index = 0; index < n; ++index) {
        if (!blobPackEntryFits(bytes, index)) {
            refuseBlobPackContent("blob is too small for the maximum offset");
        }
    }
    Regions regions;
    regions.reserve(n);
    for (std::uint64_t index = 0; index < n; ++index) {
        regions.push_back(readBlobPackEntry(blob, index));
    }
    return std::make_shared<BlobPack>(Token{}, blob, std::move(regions));
}

// Searches in entry order. Names from a descriptor are unique, but fromBlob does not compare
// names, so a later region with a repeated name is reached through regions() only.
std::shared_ptr<BlobPackRegion> BlobPack::query(const std::string& name) const {
    for (const std::shared_ptr<BlobPackRegion>& region : regions_) {
        if (region->name() == name) {
            return region;
        }
    }
    return nullptr;
}

std::shared_ptr<BlobPackRegion> BlobPack::check(const std::string& name) const {
    std::shared_ptr<BlobPackRegion> region = query(name);
    if (!region) {
        throw BlobPackErrors::noSuchRegion(BlobPackComponent, name);
    }
    return region;
}

}  // namespace Zorun
