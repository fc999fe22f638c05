/*
 * Checks the binary format of a blob pack: a 16-byte header, one 64-byte entry for each region,
 * then the data of the regions. A descriptor collects and checks names, layouts and counts;
 * BlobPack::make turns it into offsets and a blob, and fromBlob reads such a blob back. The
 * expected bytes are written by hand, so writing and reading are compared with the format and not
 * just with each other. Pack and regions share one blob. The last tests alter or shorten the bytes
 * and expect the exact reason for the refusal.
 */
#include "../types/TestErrors.h"

#include "core/blobs/Zorun_BlobPack.h"
#include "core/values/Zorun_ValueBlob.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Zorun {
namespace {

// Errors come from two components: the descriptor refuses single regions as they are added, and
// the pack refuses sizes, lookups and blob contents.
const std::string PackComponent = "Zorun.BlobPack";
const std::string PackDomain = "BlobPackErrors";
const std::string DescriptorComponent = "Zorun.BlobPackDescriptor";
const std::string DescriptorDomain = "BlobPackDescriptorErrors";

// The bytes of hexadecimal text; blanks only separate fields for the reader.
Blob hexBytes(const std::string& text) {
    // Blanks are removed before the digits are paired, so they may stand anywhere in the text. The
    // loop takes whole pairs, and a last single digit would be dropped. A pair that does not start
    // with a hexadecimal digit makes std::stoul throw.
    Blob bytes;
    std::string digits;
    for (const char c : text) {
        if (c != ' ') {
            digits += c;
        }
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Two digits make one byte, so zeroBytes(31) is 62 digits and fills a 32-byte name field after a
// one-letter name.
std::string zeroBytes(std::size_t count) { return std::string(2 * count, '0'); }

// 'a': uchar-1 x 3 and 'b': double-1 x 2, as the format lays them out: the header,
// two 64-byte entries (name and NUL in 32 bytes, data type, components, 3 zero bytes,
// count, offset, byte count), 'a' at 144, 5 zero bytes, 'b' at 152, 168 bytes in all.
const std::string TwoRegionsHeader = "424c504b 00000000 0200000000000000";
// Numbers are stored with the lowest byte first: 90 followed by zeros is 0x90 = 144, which is the
// 16-byte header plus two entries of 64 bytes.
const std::string TwoRegionsEntryA =
    "61" + zeroBytes(31) + " 00000000 01 000000 0300000000000000 9000000000000000 0300000000000000";
// 'a' ends at 144 + 3 = 147, and the next multiple of 8 is 152, or 0x98. The byte count 0x10 is
// two doubles of 8 bytes.
const std::string TwoRegionsEntryB =
    "62" + zeroBytes(31) + " 0a000000 01 000000 0200000000000000 9800000000000000 1000000000000000";
// The 24 zero bytes are the 3 of 'a', 5 of padding and the 16 of 'b'. This constant must stay
// below the strings it is built from, because objects in one source file are initialized in the
// order they are defined.
const Blob TwoRegionsBytes = hexBytes(TwoRegionsHeader + TwoRegionsEntryA + TwoRegionsEntryB + zeroBytes(24));

// Describes the same two regions as the bytes above, so make has to reproduce them exactly.
std::shared_ptr<BlobPackDescriptor> twoRegionsDescriptor() {
    const auto descriptor = BlobPackDescriptor::make();
    descriptor->addRegion("a", BlobLayout::parse("uchar-1"), 3);
    descriptor->addRegion("b", BlobLayout::parse("double-1"), 2);
    return descriptor;
}

// count is the number of elements and dataCount the number of components in them, so the two
// differ as soon as a layout has more than one component.
void expectRegion(const BlobPackRegion& region, const std::string& name, const std::string& layout,
                  std::uint64_t count, std::uint64_t dataCount, std::uint64_t offset, std::uint64_t byteCount) {
    SCOPED_TRACE(name);
    EXPECT_EQ(region.name(), name);
    EXPECT_EQ(region.blobLayout().representation(), layout);
    EXPECT_EQ(region.count(), count);
    EXPECT_EQ(region.dataCount(), dataCount);
    EXPECT_EQ(region.offset(), offset);
    EXPECT_EQ(region.byteCount(), byteCount);
}

// Adds the fixed start of the message and the full stop, so callers give just the reason.
void expectNotAPack(const Blob& bytes, const std::string& reason) {
    EXPECT_ZORUN_ERROR(BlobPack::fromBlob(ValueBlob::make(bytes)), PackComponent, PackDomain, 1,
                       "the blob content is not a BlobPack: " + reason + ".");
}

TEST(BlobPack, EmptyPackIsItsHeader) {
    const auto pack = BlobPack::make(BlobPackDescriptor::make());
    // The header holds 4 bytes of magic, 4 zero bytes and the number of regions in 8 bytes, which
    // is 0 here.
    EXPECT_EQ(pack->blob()->blob(), hexBytes("424c504b 00000000 0000000000000000"));
    EXPECT_TRUE(pack->regions().empty());
    EXPECT_TRUE(BlobPack::fromBlob(pack->blob())->regions().empty());
}

TEST(BlobPack, WritesTheFormatAndReadsItBack) {
    const auto pack = BlobPack::make(twoRegionsDescriptor());
    EXPECT_EQ(pack->blob()->blob(), TwoRegionsBytes);
    // An ASSERT, because the next lines index the regions and must not run if there are fewer.
    ASSERT_EQ(pack->regions().size(), 2u);
    expectRegion(*pack->regions()[0], "a", "uchar-1", 3, 3, 144, 3);
    expectRegion(*pack->regions()[1], "b", "double-1", 2, 2, 152, 16);

    const auto blob = ValueBlob::make(TwoRegionsBytes);
    const auto read = BlobPack::fromBlob(blob);
    // Compares the pointers: the pack keeps the blob it was given and does not copy it, and the
    // regions below refer to the same one.
    EXPECT_EQ(read->blob(), blob);
    ASSERT_EQ(read->regions().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const BlobPackRegion& made = *pack->regions()[i];
        expectRegion(*read->regions()[i], made.name(), made.blobLayout().representation(), made.count(),
                     made.dataCount(), made.offset(), made.byteCount());
        EXPECT_EQ(read->regions()[i]->blob(), blob);
    }
}

TEST(BlobPack, DataCountsCountComponents) {
    const auto descriptor = BlobPackDescriptor::make();
    descriptor->addRegion("points", BlobLayout::parse("float-3"), 5);
    // The length is passed explicitly, as the literal alone would end at its NUL and give "a".
    const std::string withNul("a\0b", 3);
    descriptor->addRegion(withNul, BlobLayout::parse("short-2"), 1);
    const auto pack = BlobPack::make(descriptor);
    // Five elements of three floats are 15 components and 60 bytes.
    expectRegion(*pack->regions()[0], "points", "float-3", 5, 15, 144, 60);
    // The first region ends at 144 + 60 = 204, so this one starts at 208. The made pack still has
    // the full name, including the part after the NUL.
    expectRegion(*pack->regions()[1], withNul, "short-2", 1, 2, 208, 4);
    // The data ends at 208 + 4 = 212 and the size is rounded up to 216, so padding follows the
    // last region too.
    EXPECT_EQ(pack->blob()->blob().size(), 216u);
    // A name is stored up to its first NUL byte.
    const auto read = BlobPack::fromBlob(pack->blob());
    expectRegion(*read->regions()[0], "points", "float-3", 5, 15, 144, 60);
    expectRegion(*read->regions()[1], "a", "short-2", 1, 2, 208, 4);
}

TEST(BlobPack, RegionsShareTheBlob) {
    const auto pack = BlobPack::fromBlob(ValueBlob::make(TwoRegionsBytes));
    const auto b = pack->check("b");
    // Writes through the pack's blob and reads through the region's. The offset counts from the
    // start of the blob, so it can be used as an index directly.
    pack->blob()->blob()[b->offset()] = 0x2a;
    EXPECT_EQ(b->blob()->blob()[b->offset()], 0x2a);
    EXPECT_EQ(b->blob(), pack->check("a")->blob());
}

TEST(BlobPack, FindsRegionsByExactName) {
    const auto pack = BlobPack::make(twoRegionsDescriptor());
    EXPECT_EQ(pack->query("b"), pack->regions()[1]);
    EXPECT_EQ(pack->check("a"), pack->regions()[0]);
    // query returns null for an unknown name, while check throws, so a caller of query has to test
    // the result. Case matters, and a name that merely contains a region's name does not match.
    EXPECT_EQ(pack->query("A"), nullptr);
    EXPECT_EQ(pack->query("ab"), nullptr);
    EXPECT_ZORUN_ERROR(pack->check("c"), PackComponent, PackDomain, 0, "no such region c.");
}

TEST(BlobPackDescriptor, ChecksRegionsInOrder) {
    const auto descriptor = BlobPackDescriptor::make();
    // The longest name allowed: 31 characters and the closing NUL fill the 32 bytes of the entry.
    const std::string name31(31, 'n');
    descriptor->addRegion(name31, BlobLayout(), 1);
    descriptor->addRegion("a", BlobLayout(), 1);
    // Not a duplicate of "a", since names are compared with their case.
    descriptor->addRegion("A", BlobLayout(), 1);
    struct Case {
        std::string name;
        std::uint64_t count;
        std::int64_t code;
        std::string message;
    };
    // Most rows break two rules at once to fix the order of the checks: the empty name is reported
    // before its count of 0, and the count of 0 for "a" before the name being taken.
    const std::vector<Case> cases = {
        {"", 0, 2, "region name must not be empty."},
        {name31 + "n", 1, 1, "item's name is limited to 31 chars, got " + name31 + "n."},
        {"a", 0, 3, "region a requires count >= 1."},
        {"a", 1, 0, "the name a is already registered for an item."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_ZORUN_ERROR(descriptor->addRegion(c.name, BlobLayout(), c.count), DescriptorComponent,
                           DescriptorDomain, c.code, c.message);
    }
    // The refused calls must leave nothing behind, so the three regions added at the start are
    // still the sole ones.
    ASSERT_EQ(descriptor->items().size(), 3u);
    EXPECT_EQ(descriptor->items()[2].name, "A");
}

TEST(BlobPack, MakeRefusesPacksBeyond64Bits) {
    const auto wide = BlobPackDescriptor::make();
    // double-4 has 32 bytes, so the region would need 2^62 x 2^5 = 2^67 bytes and the
    // multiplication itself overflows.
    wide->addRegion("wide", BlobLayout::parse("double-4"), std::uint64_t{1} << 62);
    EXPECT_ZORUN_ERROR(BlobPack::make(wide), PackComponent, PackDomain, 2,
                       "the size of the pack exceeds 64 bits at region wide.");
    // Its byte count fits, but not its end after the header.
    const auto last = BlobPackDescriptor::make();
    last->addRegion("small", BlobLayout(), 1);
    // The byte count is 2^64 - 101. The region would start at 152, after the one byte of "small"
    // at 144, and end past 2^64, so the addition has to be checked as well as the product.
    last->addRegion("huge", BlobLayout(), ~std::uint64_t{0} - 100);
    EXPECT_ZORUN_ERROR(BlobPack::make(last), PackComponent, PackDomain, 2,
                       "the size of the pack exceeds 64 bits at region huge.");

    const auto unknown = BlobPackDescriptor::make();
    // The descriptor accepts the unknown data type. The error appears in make, which needs the
    // element size, and therefore carries the component of BlobLayout.
    unknown->addRegion("x", BlobLayout(11, 1), 1);
    EXPECT_ZORUN_ERROR(BlobPack::make(unknown), "Zorun.BlobLayout", "PanicErrors", 10,
                       "Panic: unhandled DataType [sizeOf].");
}

TEST(BlobPack, FromBlobRefusesTruncatedBlobs) {
    expectNotAPack(hexBytes("424c50"), "blob size < 4");
    // Long enough for the magic but with other bytes, so the magic is judged before the blob is
    // found too short for a header.
    expectNotAPack(hexBytes("41424344"), "magic not found");
    // These sizes have the right magic but end before the 16 header bytes are complete.
    for (std::size_t size = 4; size < 16; ++size) {
        expectNotAPack(Blob(TwoRegionsBytes.begin(), TwoRegionsBytes.begin() + size), "blob is to small to read entries");
    }
    // The header announces one region and the blob ends right after it, so no entry can be read.
    expectNotAPack(hexBytes("424c504b 00000000 0100000000000000"), "numberOfRegions exceeds blob capacity");
    // Cut inside the entries, then inside the data of 'a' and of 'b'.
    for (const std::size_t size : {17, 79, 80, 143}) {
        expectNotAPack(Blob(TwoRegionsBytes.begin(), TwoRegionsBytes.begin() + size),
                       "numberOfRegions exceeds blob capacity");
    }
    // The entries end at 144, so these sizes can be read that far, but 'a' needs 147 bytes and 'b'
    // needs 168.
    for (const std::size_t size : {144, 146, 153, 167}) {
        expectNotAPack(Blob(TwoRegionsBytes.begin(), TwoRegionsBytes.begin() + size),
                       "blob is too small for the maximum offset");
    }
    // 'b' ends at 168: the padding after 'a' is not needed.
    EXPECT_EQ(BlobPack::fromBlob(ValueBlob::make(TwoRegionsBytes))->regions().size(), 2u);
}

// Entries from a database or a peer that would give a region claiming more bytes than
// it has, or an element size views cannot use.
TEST(BlobPack, FromBlobRefusesEntriesThatOverstateTheirBytes) {
    // Just the second entry varies; header, first entry and data stay valid, so the reason can be
    // traced to that entry.
    struct Case {
        std::string entryB;
        std::string reason;
    };
    const std::string Name = "62" + zeroBytes(31);
    // Regions are numbered from 0, so region 1 is 'b'. The rows that expect another reason than
    // the maximum offset keep offset plus byte count within the 168 bytes, such as 144 + 24,
    // because the end of a region is checked first.
    const std::vector<Case> cases = {
        // Two doubles in 8 bytes, and in 24.
        {Name + "0a000000 01 000000 0200000000000000 9800000000000000 0800000000000000",
         "the byte count of region 1 is not its count times its element size"},
        {Name + "0a000000 01 000000 0200000000000000 9000000000000000 1800000000000000",
         "the byte count of region 1 is not its count times its element size"},
        // 2^61 doubles: count x element size wraps to 0.
        {Name + "0a000000 01 000000 0000000000000020 9800000000000000 0000000000000000",
         "the byte count of region 1 is not its count times its element size"},
        // 2^60 double-2 elements: components x count fits, bytes do not.
        {Name + "0a000000 02 000000 0000000000000010 9800000000000000 0000000000000000",
         "the byte count of region 1 is not its count times its element size"},
        {Name + "0b000000 01 000000 0200000000000000 9800000000000000 1000000000000000",
         "region 1 has the unknown data type 11"},
        {Name + "ffffffff 01 000000 0200000000000000 9800000000000000 1000000000000000",
         "region 1 has the unknown data type -1"},
        {Name + "0a000000 00 000000 0200000000000000 9800000000000000 0000000000000000", "region 1 has no component"},
        // offset + byte count wraps past 2^64.
        {Name + "0a000000 01 000000 0200000000000000 f8ffffffffffffff 1000000000000000",
         "blob is too small for the maximum offset"},
        // A region past the end is refused for that, the format's own reason, whatever
        // else is wrong with its entry.
        {Name + "0a000000 01 000000 0200000000000000 9800000000000000 2000000000000000",
         "blob is too small for the maximum offset"},
        {Name + "0b000000 00 000000 0200000000000000 a000000000000000 1000000000000000",
         "blob is too small for the maximum offset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryB);
        // The 24 data bytes are kept in each row, so the blob has 168 bytes whatever the entry
        // claims.
        expectNotAPack(hexBytes(TwoRegionsHeader + TwoRegionsEntryA + c.entryB + zeroBytes(24)), c.reason);
    }
    // The first entry's unknown data type does not hide the second region's end past the blob.
    const std::string badEntryA =
        "61" + zeroBytes(31) + " 0b000000 01 000000 0300000000000000 9000000000000000 0300000000000000";
    // The second region would end at 160 + 16 = 176, past 168. Its error wins over the data type
    // 11 of the first, so the ends of the regions have to be checked in a pass of their own before
    // the other fields are judged.
    expectNotAPack(hexBytes(TwoRegionsHeader + badEntryA + Name +
                            "0a000000 01 000000 0200000000000000 a000000000000000 1000000000000000" + zeroBytes(24)),
                   "blob is too small for the maximum offset");
}

}  // namespace
}  // namespace Zorun
