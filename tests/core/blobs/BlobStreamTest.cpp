/*
 * Feeds bytes to a blob stream in pieces and checks the id it gives once closed. The stream is
 * told its total size at the start, takes writes until nothing remains, and has an id only after
 * close, so the order is make, write, close, blobId. The expected ids were computed outside the
 * program and are also compared with the id taken from the whole content at once. A last test
 * checks that the plain blob records return the values they were made with.
 */
#include "../types/TestErrors.h"

#include "core/blobs/Zorun_BlobData.h"
#include "core/blobs/Zorun_BlobInfo.h"
#include "core/blobs/Zorun_BlobStatistics.h"
#include "core/blobs/Zorun_BlobStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Zorun {
namespace {

const std::string StreamComponent = "Zorun.BlobStream";
const std::string StreamDomain = "BlobStreamErrors";

Blob countingBytes(std::size_t count, std::uint8_t first) {
    Blob bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

// Writes the content in pieces of the given sizes, the last one repeated to the end.
std::shared_ptr<BlobStream> streamed(const BlobLayout& layout, const Blob& content,
                                     const std::vector<std::size_t>& pieces) {
    const auto stream = BlobStream::make(UUId::create(), layout, content.size());
    std::size_t at = 0;
    for (std::size_t i = 0; at < content.size(); ++i) {
        // The inner min keeps using the last size once the list runs out, and the outer one cuts
        // the final piece to what is left. For 1000 bytes and {1, 63, 64, 100, 37}, the list
        // covers 265 bytes, then 19 more pieces of 37 reach 968 and the last piece is 32. Empty
        // content skips the loop and is only closed.
        const std::size_t piece = std::min(pieces[std::min(i, pieces.size() - 1)], content.size() - at);
        stream->write(content.data() + at, piece);
        at += piece;
        EXPECT_EQ(stream->offset(), at);
        EXPECT_EQ(stream->remaining(), content.size() - at);
    }
    stream->close();
    return stream;
}

// Digests from Python: hashlib.sha1(struct.pack('<qQ', data_type, components) + content).
TEST(BlobStream, IdIsTheDigestOfTheLayoutAndTheContent) {
    Blob thousand(1000);
    for (std::size_t i = 0; i < thousand.size(); ++i) {
        // Steps of 7 modulo 256 make neighbouring bytes differ, so misplaced pieces change the
        // digest: index 36 gives 255 and index 37 gives 6.
        thousand[i] = static_cast<std::uint8_t>((i * 7 + 3) & 0xff);
    }
    struct Case {
        std::string layout;
        Blob content;
        std::string id;
    };
    // The size need not be a whole number of elements here: 1000 bytes are 62.5 elements of
    // double-2.
    const std::vector<Case> cases = {
        {"uchar-1", countingBytes(10, 0), "f487534ead0aa881ed026cd2913f46a8440db31a"},
        {"float-3", {}, "551ce1de4f95abfc4dd6046a460b283c28db87db"},
        // The same bytes under two layouts of the same element size.
        {"uchar-4", countingBytes(8, 1), "f24cf241535d1eb42209a2cd97d1a72082f31f6f"},
        {"uint-1", countingBytes(8, 1), "22812b03d763961225bcde95a53566f983ba78ff"},
        {"double-2", thousand, "69f3ea26f14c9e78819b448bed6269b121f3764a"},
    };
    // One write, byte by byte, and pieces that cross the 64-byte blocks of the digest.
    const std::vector<std::vector<std::size_t>> splits = {{1000}, {1}, {4, 6}, {1, 63, 64, 100, 37}};
    for (const Case& c : cases) {
        const BlobLayout layout = BlobLayout::parse(c.layout);
        for (const auto& pieces : splits) {
            SCOPED_TRACE(c.layout + " in pieces of " + std::to_string(pieces.front()));
            const auto stream = streamed(layout, c.content, pieces);
            EXPECT_TRUE(stream->isClosed());
            EXPECT_EQ(stream->offset(), c.content.size());
            EXPECT_EQ(stream->remaining(), 0u);
            EXPECT_EQ(stream->blobId().representation(), c.id);
            EXPECT_EQ(stream->blobId(), BlobId::fromContent(layout, c.content));
            // Asked again because reading the id must not alter it, as finishing a digest twice
            // could.
            EXPECT_EQ(stream->blobId().representation(), c.id);
        }
    }
}

TEST(BlobStream, ClosesOnlyWhenEveryByteArrived) {
    const UUId id = UUId::create();
    const auto stream = BlobStream::make(id, BlobLayout::parse("short-2"), 10);
    EXPECT_EQ(stream->streamId(), id);
    EXPECT_EQ(stream->blobLayout(), BlobLayout::parse("short-2"));
    EXPECT_EQ(stream->size(), 10u);
    EXPECT_FALSE(stream->isClosed());
    EXPECT_ZORUN_ERROR(stream->blobId(), StreamComponent, StreamDomain, 1, "the blob stream is not closed.");

    const Blob bytes = countingBytes(10, 0);
    stream->write(bytes.data(), 4);
    // A write of no bytes is accepted and leaves the offset at 4.
    stream->write(bytes.data() + 4, 0);
    EXPECT_ZORUN_ERROR(stream->close(), StreamComponent, StreamDomain, 2,
                       "missing 6 bytes to close the stream for the expected size of 10 bytes.");
    EXPECT_FALSE(stream->isClosed());
    // A write that is too long is refused whole: none of the 7 bytes is taken, so the offset stays
    // at 4 and the right 6 bytes still fit.
    EXPECT_ZORUN_ERROR(stream->write(bytes.data() + 4, 7), StreamComponent, StreamDomain, 3,
                       "cannot write 7 bytes to the stream, only 6 bytes remain.");
    EXPECT_EQ(stream->offset(), 4u);
    EXPECT_EQ(stream->remaining(), 6u);
    stream->write(bytes.data() + 4, 6);
    stream->close();
    // Closing a closed stream does nothing.
    stream->close();
    EXPECT_TRUE(stream->isClosed());

    // Nothing remains either, so this would also be one byte too many; error 0 instead of 3 shows
    // that the closed state is checked first.
    EXPECT_ZORUN_ERROR(stream->write(bytes.data(), 1), StreamComponent, StreamDomain, 0,
                       "the blob stream is closed.");
    EXPECT_EQ(stream->offset(), 10u);
    EXPECT_EQ(stream->blobId(), BlobId::fromContent(BlobLayout::parse("short-2"), bytes));
}

TEST(BlobRecords, KeepTheirFields) {
    // One id serves two records of different layouts, so the records must keep the id they are
    // given and not derive it.
    const BlobId id = BlobId::fromContent(BlobLayout(), {1, 2, 3});
    const auto data = BlobData::make(id, BlobLayout::parse("uchar-3"), {1, 2, 3});
    EXPECT_EQ(data->blobId(), id);
    EXPECT_EQ(data->blobLayout(), BlobLayout::parse("uchar-3"));
    EXPECT_EQ(data->blob(), (Blob{1, 2, 3}));

    // The size needs more than 32 bits and the row id is negative, so a narrower or unsigned field
    // would show.
    const auto info = BlobInfo::make(id, BlobLayout::parse("int-1"), 1ull << 33, true, -1);
    EXPECT_EQ(info->blobId(), id);
    EXPECT_EQ(info->blobLayout(), BlobLayout::parse("int-1"));
    EXPECT_EQ(info->size(), 1ull << 33);
    EXPECT_TRUE(info->chunked());
    EXPECT_EQ(info->rowId(), -1);

    const auto statistics = BlobStatistics::make(3, 60, 5, 40);
    EXPECT_EQ(statistics->count(), 3u);
    EXPECT_EQ(statistics->totalSize(), 60u);
    EXPECT_EQ(statistics->minSize(), 5u);
    EXPECT_EQ(statistics->maxSize(), 40u);
}

}  // namespace
}  // namespace Zorun
