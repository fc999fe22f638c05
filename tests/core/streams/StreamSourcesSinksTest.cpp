/*
 * Checks the raw byte sources and sinks over blobs, files and shared memory, then the readers that
 * pull typed values out of such sources. Blob and shared-memory endpoints refuse a request that
 * does not fit and keep their offset, while file endpoints stay failed after an error and report
 * an offset with all bits set. Failures go through expectStreamError, which compares component,
 * code and the whole message. The later tests put a recording source under a reader to see how
 * large its requests are when a length is corrupt, large or zero.
 */
#include "StreamTempFiles.h"
#include "StreamTestKit.h"

#include "core/streams/Zorun_StreamBinaryReader.h"
#include "core/streams/Zorun_StreamRawReader.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamReaderFile.h"
#include "core/streams/Zorun_StreamReaderSharedMemory.h"
#include "core/streams/Zorun_StreamTokenBinaryReader.h"
#include "core/streams/Zorun_StreamWriterBlob.h"
#include "core/streams/Zorun_StreamWriterFile.h"
#include "core/streams/Zorun_StreamWriterSharedMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using namespace StreamTest;

// Plays two parts: the offset a file endpoint reports after a failure, and a request size large
// enough to overflow a careless sum of offset and size.
const std::uint64_t AllBits = std::numeric_limits<std::uint64_t>::max();

TEST(StreamReaderBlob, DeliversAllOrNothing) {
    const Blob empty;
    const auto none = StreamReaderBlob::make(empty);
    std::uint8_t bytes[10] = {};
    // Reading zero bytes succeeds even with nothing in the source, so the end of the stream is an
    // error just for requests that need bytes.
    none->read(bytes, 0);
    EXPECT_EQ(none->offset(), 0u);
    expectStreamError([&] { none->read(bytes, 1); }, "Zorun.StreamReaderBlob", 2, premature("read"));
    EXPECT_EQ(none->offset(), 0u);

    const Blob eight = hex("01 02 03 04 05 06 07 08");
    const auto source = StreamReaderBlob::make(eight);
    // The refused request must consume nothing, as the next read still gets the eight bytes from
    // offset 0.
    expectStreamError([&] { source->read(bytes, AllBits); }, "Zorun.StreamReaderBlob", 2, premature("read"));
    source->read(bytes, 8);
    EXPECT_EQ(Blob(bytes, bytes + 8), eight);
    EXPECT_EQ(source->offset(), 8u);
    expectStreamError([&] { source->read(bytes, 1); }, "Zorun.StreamReaderBlob", 2, premature("read"));
    source->read(bytes, 0);
    EXPECT_EQ(source->offset(), 8u);
}

TEST(StreamWriterBlob, AppendsEverything) {
    const auto sink = StreamWriterBlob::make();
    const Blob bytes = hex("01 02 03 04 05");
    sink->write(bytes.data(), 3);
    sink->write(bytes.data(), 5);
    // A null pointer is accepted with size 0, and the offset stays at 3 + 5 = 8.
    sink->write(nullptr, 0);
    EXPECT_EQ(sink->offset(), 8u);
    EXPECT_EQ(sink->blob, hex("01 02 03 01 02 03 04 05"));
}

TEST(StreamReaderFile, MissingFileCannotBeOpened) {
    const TempFolder folder;
    // The parent folder is left uncreated on purpose. With an existing folder the writer would
    // simply create the file, and its open error could not be provoked.
    const std::string path = folder.file("missing") + "/nowhere.bin";
    expectStreamError([&] { StreamReaderFile::make(path); }, "Zorun.StreamReaderFile", 0,
                      "fail to open a stream for " + path + ".");
    expectStreamError([&] { StreamWriterFile::make(path); }, "Zorun.StreamWriterFile", 0,
                      "fail to open a stream for " + path + ".");
}

TEST(StreamReaderFile, PathHoldingAZeroByteOpensNoFile) {
    const TempFolder folder;
    const std::string existing = folder.file("kept.bin");
    writeFileBytes(existing, hex("01 02 03"));
    // The system would stop at the zero byte and reach the existing file.
    const std::string path = existing + std::string(1, '\0') + "other";
    expectStreamError([&] { StreamReaderFile::make(path); }, "Zorun.StreamReaderFile", 0,
                      "fail to open a stream for " + path + ".");
    // The writer is the dangerous case, since it cuts an existing file when it opens one. Stopping
    // at the zero byte would empty kept.bin, which the final comparison would show.
    expectStreamError([&] { StreamWriterFile::make(path); }, "Zorun.StreamWriterFile", 0,
                      "fail to open a stream for " + path + ".");
    EXPECT_EQ(fileBytes(existing), hex("01 02 03"));
}

TEST(StreamReaderFile, ShortFileKeepsWhatItDeliveredAndStaysFailed) {
    const TempFolder folder;
    const std::string path = folder.file("four.bin");
    writeFileBytes(path, hex("0A 0B 0C 0D"));
    const auto source = StreamReaderFile::make(path);
    std::uint8_t bytes[10] = {};
    // Ten bytes are asked of a four-byte file. Unlike the blob source, this one hands over the
    // four it has before it throws, so a caller must not take the buffer as untouched after an
    // error.
    expectStreamError([&] { source->read(bytes, 10); }, "Zorun.StreamReaderFile", 2, premature("read"));
    EXPECT_EQ(Blob(bytes, bytes + 4), hex("0A 0B 0C 0D"));
    EXPECT_EQ(source->offset(), AllBits);
    // The failure lasts: a later request fails too, whatever its size was going to be.
    expectStreamError([&] { source->read(bytes, 1); }, "Zorun.StreamReaderFile", 2, premature("read"));
}

TEST(StreamReaderFile, ClosedSourceFailsOnTheNextRead) {
    const TempFolder folder;
    const std::string path = folder.file("two.bin");
    writeFileBytes(path, hex("01 02"));
    const auto source = StreamReaderFile::make(path);
    std::uint8_t byte = 0;
    source->read(&byte, 1);
    EXPECT_EQ(source->offset(), 1u);
    // One of the two bytes is still unread here, so the next error comes from the closing and not
    // from the end of the file.
    source->close();
    expectStreamError([&] { source->read(&byte, 1); }, "Zorun.StreamReaderFile", 2, premature("read"));
    EXPECT_NO_THROW(source->close());
}

TEST(StreamWriterFile, CutsAnExistingFileAndFailsOnceClosed) {
    const TempFolder folder;
    const std::string path = folder.file("out.bin");
    // The old content is longer than the eight bytes written below, so a file that was not cut on
    // opening would still show 0xee bytes behind them.
    writeFileBytes(path, Blob(100, 0xee));
    const auto sink = StreamWriterFile::make(path);
    const Blob bytes = hex("01 02 03 04 05");
    sink->write(bytes.data(), 3);
    sink->write(bytes.data(), 5);
    EXPECT_EQ(sink->offset(), 8u);
    // The file is compared after the close, because written bytes may sit in the stream's buffer
    // until then.
    sink->close();
    EXPECT_EQ(fileBytes(path), hex("01 02 03 01 02 03 04 05"));
    expectStreamError([&] { sink->write(bytes.data(), 1); }, "Zorun.StreamWriterFile", 2, premature("write"));
    EXPECT_EQ(sink->offset(), AllBits);
    // Closing again after the failed write is harmless, and it does not make the sink writable
    // again.
    EXPECT_NO_THROW(sink->close());
    expectStreamError([&] { sink->write(bytes.data(), 1); }, "Zorun.StreamWriterFile", 2, premature("write"));
}

// /dev/full takes every write into the stream's buffer and refuses the flush.
TEST(StreamWriterFile, CloseReportsBufferedBytesThatCannotBeWrittenOut) {
    const auto sink = StreamWriterFile::make("/dev/full");
    const Blob bytes = hex("01 02 03");
    sink->write(bytes.data(), bytes.size());
    // The loss surfaces here and not in write, so a caller that skips close would not learn of it.
    // A second close does not report it again, but the offset keeps showing the failure.
    expectStreamError([&] { sink->close(); }, "Zorun.StreamWriterFile", 2, premature("close"));
    EXPECT_NO_THROW(sink->close());
    EXPECT_EQ(sink->offset(), AllBits);
}

TEST(StreamWriterSharedMemory, WritesUpToTheEndOfTheSegment) {
    const TempSegment segment(16);
    const auto sink = StreamWriterSharedMemory::make(segment.memory());
    const Blob first = hex("01 02 03 04 05 06 07 08 09 0A");
    const Blob second = hex("0B 0C 0D 0E 0F 10");
    sink->write(first.data(), 10);
    sink->write(second.data(), 6);
    EXPECT_EQ(sink->offset(), 16u);
    expectStreamError([&] { sink->write(first.data(), 1); }, "Zorun.StreamWriterSharedMemory", 2, premature("write"));
    // With the offset at 16, adding this size wraps around to 15, which looks as if it fitted into
    // the segment. The bounds check has to hold without relying on that sum.
    expectStreamError([&] { sink->write(first.data(), AllBits); }, "Zorun.StreamWriterSharedMemory", 2,
                      premature("write"));
    EXPECT_EQ(sink->offset(), 16u);
    sink->write(nullptr, 0);
    EXPECT_EQ(segment.bytes(), concat({first, second}));

    // Back at offset 0 the full 16 bytes fit again and replace the earlier ones.
    sink->rewind();
    const Blob again(16, 0xaa);
    sink->write(again.data(), 16);
    EXPECT_EQ(segment.bytes(), again);
}

TEST(StreamReaderSharedMemory, SeesTheSinksBytesWithAnOffsetOfItsOwn) {
    const TempSegment segment(8);
    const auto sink = StreamWriterSharedMemory::make(segment.memory());
    // The source uses a second mapping opened by name, so the bytes really pass through the shared
    // object and not through a common pointer.
    const auto source = StreamReaderSharedMemory::make(segment.reopen());
    const Blob bytes = hex("01 02 03 04");
    sink->write(bytes.data(), 4);

    std::uint8_t read[8] = {};
    source->read(read, 2);
    EXPECT_EQ(Blob(read, read + 2), hex("01 02"));
    EXPECT_EQ(source->offset(), 2u);
    EXPECT_EQ(sink->offset(), 4u);
    source->read(read, 6);
    // The source is bounded by the segment's size, not by how far the sink has written: after 03
    // 04 come the four zero bytes the sink has not reached yet.
    EXPECT_EQ(Blob(read, read + 6), hex("03 04 00 00 00 00"));
    expectStreamError([&] { source->read(read, 1); }, "Zorun.StreamReaderSharedMemory", 2, premature("read"));
    EXPECT_EQ(source->offset(), 8u);
    source->rewind();
    // The sink was not rewound with the source, so this copy lands at offsets 4 to 7 and the
    // source then reads both copies.
    sink->write(bytes.data(), 4);
    source->read(read, 8);
    EXPECT_EQ(Blob(read, read + 8), hex("01 02 03 04 01 02 03 04"));
}

// A source that records the size of every request.
class RequestRecordingSource : public StreamRawReading {
public:
    explicit RequestRecordingSource(const Blob& blob) : inner_(blob) {}
    // Rejects a temporary blob at compile time, so the caller has to keep a named one alive beside
    // the source.
    explicit RequestRecordingSource(Blob&&) = delete;
    void read(std::uint8_t* bytes, std::uint64_t size) override {
        // Recorded before the call is passed on, so a request that throws is listed too. The
        // corrupt-length test depends on this.
        requests.push_back(size);
        inner_.read(bytes, size);
    }
    std::uint64_t offset() const override { return inner_.offset(); }
    std::vector<std::uint64_t> requests;

private:
    StreamReaderBlob inner_;
};

// A corrupt length claiming a terabyte in front of a few bytes: the readers ask
// for a bounded piece and fail with the source's error; nothing near the claimed
// size is allocated.
TEST(StreamReaders, CorruptPayloadLengthEndsInThePrematureEndOfTheSource) {
    const TempFolder folder;
    const std::string path = folder.file("corrupt.bin");
    // The length is little-endian: the 01 at byte 5 stands for 2^40, with three payload bytes
    // behind it.
    const Blob claim = hex("00 00 00 00 00 01 00 00 61 62 63");
    writeFileBytes(path, claim);
    expectStreamError([&] { StreamBinaryReader::make(StreamReaderFile::make(path))->readBlob(); },
                      "Zorun.StreamReaderFile", 2, premature("read"));
    expectStreamError([&] { StreamRawReader::make(StreamReaderFile::make(path))->readString(); },
                      "Zorun.StreamReaderFile", 2, premature("read"));
    // 0E is the string token, which the token reader expects in front of the length.
    const Blob tokened = concat({hex("0E"), claim});
    expectStreamError([&] { StreamTokenBinaryReader::make(StreamReaderBlob::make(tokened))->readString(); },
                      "Zorun.StreamReaderBlob", 2, premature("read"));

    const Blob huge = hex("FF FF FF FF FF FF FF FF 61");
    const auto source = std::make_shared<RequestRecordingSource>(huge);
    EXPECT_THROW(StreamBinaryReader::make(source)->readString(), Error);
    // Eight bytes for the length, then one piece of 2^20 bytes. That piece already fails, so no
    // further request follows.
    EXPECT_EQ(source->requests, (std::vector<std::uint64_t>{8, std::uint64_t{1} << 20}));
}

TEST(StreamReaders, LargePayloadIsReadInBoundedPieces) {
    const std::uint64_t length = 3 * (std::uint64_t{1} << 20) + 5;
    // The length 3 * 2^20 + 5 is 0x300005, written as 05 00 30 and five zero bytes.
    Blob stream = hex("05 00 30 00 00 00 00 00");
    for (std::uint64_t i = 0; i < length; ++i) {
        // Neighbouring bytes differ by 7, so a piece stored a few bytes off would be noticed.
        stream.push_back(static_cast<std::uint8_t>(i * 7));
    }
    const auto source = std::make_shared<RequestRecordingSource>(stream);
    const Blob payload = StreamBinaryReader::make(source)->readBlob();
    ASSERT_EQ(payload.size(), length);
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), stream.begin() + 8));
    EXPECT_LE(*std::max_element(source->requests.begin(), source->requests.end()), std::uint64_t{1} << 20);

    const Blob abc = hex("03 00 00 00 00 00 00 00 61 62 63");
    const auto small = std::make_shared<RequestRecordingSource>(abc);
    EXPECT_EQ(StreamBinaryReader::make(small)->readString(), "abc");
    // A payload below the limit is requested with its exact size, not rounded up to a full piece.
    EXPECT_EQ(small->requests, (std::vector<std::uint64_t>{8, 3}));
}

TEST(StreamReaders, EmptyStringAsksForNothingAndEmptyBlobForNoBytes) {
    // Sixteen zero bytes are two lengths of 0, one for the string and one for the blob.
    const Blob zeros(16, 0);
    const auto source = std::make_shared<RequestRecordingSource>(zeros);
    const auto reader = StreamBinaryReader::make(source);
    EXPECT_EQ(reader->readString(), "");
    EXPECT_EQ(reader->readBlob(), Blob());
    // The string stops after its length, while the blob still issues a request for 0 bytes. A
    // source therefore has to accept an empty read, even at its end.
    EXPECT_EQ(source->requests, (std::vector<std::uint64_t>{8, 8, 0}));
}

}  // namespace
}  // namespace Zorun
