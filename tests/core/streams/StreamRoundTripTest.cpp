// Every codec through every transport: what is written is read back unchanged, the
// writers send the very bytes the encoders build, and the sizers agree with them.

#include "StreamTempFiles.h"
#include "StreamTestKit.h"

#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamBinaryReader.h"
#include "core/streams/Zorun_StreamBinaryWriter.h"
#include "core/streams/Zorun_StreamRawCodec.h"
#include "core/streams/Zorun_StreamRawReader.h"
#include "core/streams/Zorun_StreamRawWriter.h"
#include "core/streams/Zorun_StreamReaderBlob.h"
#include "core/streams/Zorun_StreamReaderFile.h"
#include "core/streams/Zorun_StreamReaderSharedMemory.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryReader.h"
#include "core/streams/Zorun_StreamTokenBinaryWriter.h"
#include "core/streams/Zorun_StreamWriterBlob.h"
#include "core/streams/Zorun_StreamWriterFile.h"
#include "core/streams/Zorun_StreamWriterSharedMemory.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Zorun {
namespace {

using namespace StreamTest;

// Bundles one codec with factories for its writer and reader, which the codec object is not asked
// for here. The factories return the abstract interfaces, so the tests below need no concrete
// types.
struct CodecUnderTest {
    std::string name;
    std::shared_ptr<StreamCodecInstancing> codec;
    std::function<std::shared_ptr<StreamWriting>(std::shared_ptr<StreamRawWriting>)> writer;
    std::function<std::shared_ptr<StreamReading>(std::shared_ptr<StreamRawReading>)> reader;
};

// The three types must belong to the same codec, and the name must be the one the codec itself
// reports, which NamesAgreeWithTheCodec checks. Writer and Reader need a static make that accepts
// a shared transport.
template <typename Codec, typename Writer, typename Reader>
CodecUnderTest codecUnderTest(const std::string& name) {
    return {name, Codec::instance(), [](auto sink) { return Writer::make(std::move(sink)); },
            [](auto source) { return Reader::make(std::move(source)); }};
}

const CodecUnderTest& codecNamed(const std::string& name) {
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. A further codec needs a row here and its name in the list of test parameters at the
    // end.
    static const std::vector<CodecUnderTest> codecs = {
        codecUnderTest<StreamBinaryCodec, StreamBinaryWriter, StreamBinaryReader>("StreamBinary"),
        codecUnderTest<StreamRawCodec, StreamRawWriter, StreamRawReader>("StreamRaw"),
        codecUnderTest<StreamTokenBinaryCodec, StreamTokenBinaryWriter, StreamTokenBinaryReader>("StreamTokenBinary"),
    };
    for (const CodecUnderTest& codec : codecs) {
        if (codec.name == name) {
            return codec;
        }
    }
    // Reached when a test parameter has no row above; throwing makes that test fail instead of
    // returning a dangling reference.
    throw std::logic_error("no codec " + name);
}

class StreamRoundTrip : public ::testing::TestWithParam<std::string> {
protected:
    const CodecUnderTest& codec() const { return codecNamed(GetParam()); }

    // Takes a new encoder per call because an ended encoder accepts no more writes. Repeated calls
    // must give identical bytes, as the tests use the result as their reference.
    Blob encodedSample() const {
        const std::shared_ptr<StreamEncoding> encoder = codec().codec->createEncoder();
        writeSample(*encoder);
        return encoder->endEncoding();
    }
};

TEST_P(StreamRoundTrip, EncoderAndDecoderCarryEveryKind) {
    const Blob blob = encodedSample();
    const std::shared_ptr<StreamDecoding> decoder = codec().codec->createDecoder(blob);
    // The same address means that the decoder refers to the caller's blob and holds no copy, so
    // the blob must outlive the decoder and stay unchanged while it is in use.
    EXPECT_EQ(&decoder->blob(), &blob);
    readSample(*decoder);
    // Reading the sample must use up the blob exactly; leftover bytes would mean that a read took
    // less than its write produced.
    EXPECT_EQ(decoder->offset(), blob.size());
    EXPECT_FALSE(decoder->hasMore());
    // The second pass shows that no state other than the offset survives the first.
    decoder->rewind();
    readSample(*decoder);
}

TEST_P(StreamRoundTrip, WriterAndReaderOverBlobsMatchTheEncoder) {
    const auto sink = StreamWriterBlob::make();
    // The writer is a temporary and the bytes are compared after it is gone, so whatever it was
    // given must have reached the sink by then.
    writeSample(*codec().writer(sink));
    EXPECT_EQ(sink->blob, encodedSample());

    const auto source = StreamReaderBlob::make(sink->blob);
    readSample(*codec().reader(source));
    // The source's own offset shows that the reader fetched what it needed and did not read ahead
    // or stop short.
    EXPECT_EQ(source->offset(), sink->blob.size());
}

TEST_P(StreamRoundTrip, WriterAndReaderOverFilesMatchTheEncoder) {
    const TempFolder folder;
    const std::string path = folder.file("sample.bin");
    {
        // The inner block lets go of the sink before the file is looked at.
        const auto sink = StreamWriterFile::make(path);
        writeSample(*codec().writer(sink));
        // Closing comes before the comparison, since bytes still held in a buffer would be absent
        // from the file.
        sink->close();
    }
    EXPECT_EQ(fileBytes(path), encodedSample());

    const auto source = StreamReaderFile::make(path);
    readSample(*codec().reader(source));
    EXPECT_EQ(source->offset(), encodedSample().size());
}

TEST_P(StreamRoundTrip, WriterAndReaderOverSharedMemoryMatchTheEncoder) {
    const Blob encoded = encodedSample();
    // The segment is exactly as large as the encoding, so the sink has to fill it to the last
    // byte, and the offset check below confirms that it did.
    const TempSegment segment(encoded.size());
    const auto sink = StreamWriterSharedMemory::make(segment.memory());
    writeSample(*codec().writer(sink));
    EXPECT_EQ(sink->offset(), encoded.size());
    EXPECT_EQ(segment.bytes(), encoded);

    // Reading goes through a reopened handle and not the one the writer used, so the data has to
    // come from the shared segment itself.
    const auto source = StreamReaderSharedMemory::make(segment.reopen());
    readSample(*codec().reader(source));
    EXPECT_EQ(source->offset(), encoded.size());
}

TEST_P(StreamRoundTrip, NamesAgreeWithTheCodec) {
    // An empty blob is enough, because creating a decoder or a reader reads nothing; only the
    // names are asked for.
    const Blob blob;
    const auto sink = StreamWriterBlob::make();
    const auto source = StreamReaderBlob::make(blob);
    EXPECT_EQ(codec().codec->name(), GetParam());
    EXPECT_EQ(codec().codec->createEncoder()->codecName(), GetParam());
    EXPECT_EQ(codec().codec->createDecoder(blob)->codecName(), GetParam());
    EXPECT_EQ(codec().writer(sink)->codecName(), GetParam());
    EXPECT_EQ(codec().reader(source)->codecName(), GetParam());
}

TEST_P(StreamRoundTrip, NewStreamsStartEmptyAndOpen) {
    const std::shared_ptr<StreamEncoding> encoder = codec().codec->createEncoder();
    EXPECT_FALSE(encoder->isEnded());
    // Ending at once gives no bytes at all: none of the codecs puts a header or trailer around the
    // values.
    EXPECT_TRUE(encoder->endEncoding().empty());
    EXPECT_TRUE(encoder->isEnded());

    const Blob empty;
    const std::shared_ptr<StreamDecoding> decoder = codec().codec->createDecoder(empty);
    EXPECT_FALSE(decoder->hasMore());
    EXPECT_EQ(decoder->offset(), 0u);
    decoder->rewind();
    // Only the error type is checked, since the component and the operation named in the message
    // differ between the codecs.
    EXPECT_THROW(decoder->readBool(), Error);
}

// Each entry writes one value or array and asks the sizer for its size.
struct SizedWrite {
    std::string name;
    std::function<void(StreamWriting&)> write;
    std::function<std::uint64_t(const StreamSizing&)> size;
};

std::vector<SizedWrite> sizedWrites() {
    // Static because the returned functions use it after this function has returned; as a static
    // it also needs no capture.
    static const Sample s;
    std::vector<SizedWrite> writes = {
        {"Bool", [](auto& w) { w.writeBool(true); }, [](auto& z) { return z.sizeOfBool(); }},
        {"UInt8", [](auto& w) { w.writeUInt8(1); }, [](auto& z) { return z.sizeOfUInt8(); }},
        {"UInt16", [](auto& w) { w.writeUInt16(1); }, [](auto& z) { return z.sizeOfUInt16(); }},
        {"UInt32", [](auto& w) { w.writeUInt32(1); }, [](auto& z) { return z.sizeOfUInt32(); }},
        {"UInt64", [](auto& w) { w.writeUInt64(1); }, [](auto& z) { return z.sizeOfUInt64(); }},
        {"Int8", [](auto& w) { w.writeInt8(1); }, [](auto& z) { return z.sizeOfInt8(); }},
        {"Int16", [](auto& w) { w.writeInt16(1); }, [](auto& z) { return z.sizeOfInt16(); }},
        {"Int32", [](auto& w) { w.writeInt32(1); }, [](auto& z) { return z.sizeOfInt32(); }},
        {"Int64", [](auto& w) { w.writeInt64(1); }, [](auto& z) { return z.sizeOfInt64(); }},
        {"Float", [](auto& w) { w.writeFloat(1); }, [](auto& z) { return z.sizeOfFloat(); }},
        {"Double", [](auto& w) { w.writeDouble(1); }, [](auto& z) { return z.sizeOfDouble(); }},
        {"BlobId", [](auto& w) { w.writeBlobId(s.blobId); }, [](auto& z) { return z.sizeOfBlobId(); }},
        {"CommitId", [](auto& w) { w.writeCommitId(s.commitId); }, [](auto& z) { return z.sizeOfCommitId(); }},
        {"UUId", [](auto& w) { w.writeUUId(s.uuid); }, [](auto& z) { return z.sizeOfUUId(); }},
    };
    // Three elements show the cost per element, and zero shows whether an empty array takes any
    // room, which a codec may answer differently. Each array in Sample must hold at least three
    // elements, as the writes read that many from data().
    for (const std::uint64_t n : {0u, 3u}) {
        // The functions capture n by value because they are called long after this loop variable
        // is gone.
        const std::vector<SizedWrite> arrays = {
            {"UInt8s", [n](auto& w) { w.writeUInt8s(s.uint8s.data(), n); }, [n](auto& z) { return z.sizeOfUInt8s(n); }},
            {"UInt16s", [n](auto& w) { w.writeUInt16s(s.uint16s.data(), n); },
             [n](auto& z) { return z.sizeOfUInt16s(n); }},
            {"UInt32s", [n](auto& w) { w.writeUInt32s(s.uint32s.data(), n); },
             [n](auto& z) { return z.sizeOfUInt32s(n); }},
            {"UInt64s", [n](auto& w) { w.writeUInt64s(s.uint64s.data(), n); },
             [n](auto& z) { return z.sizeOfUInt64s(n); }},
            {"Int8s", [n](auto& w) { w.writeInt8s(s.int8s.data(), n); }, [n](auto& z) { return z.sizeOfInt8s(n); }},
            {"Int16s", [n](auto& w) { w.writeInt16s(s.int16s.data(), n); }, [n](auto& z) { return z.sizeOfInt16s(n); }},
            {"Int32s", [n](auto& w) { w.writeInt32s(s.int32s.data(), n); }, [n](auto& z) { return z.sizeOfInt32s(n); }},
            {"Int64s", [n](auto& w) { w.writeInt64s(s.int64s.data(), n); }, [n](auto& z) { return z.sizeOfInt64s(n); }},
            {"Floats", [n](auto& w) { w.writeFloats(s.floats.data(), n); }, [n](auto& z) { return z.sizeOfFloats(n); }},
            {"Doubles", [n](auto& w) { w.writeDoubles(s.doubles.data(), n); },
             [n](auto& z) { return z.sizeOfDoubles(n); }},
        };
        for (const SizedWrite& array : arrays) {
            // The count goes into the name, as in UInt16s[3], so that a failure tells the empty
            // case from the filled one.
            writes.push_back({array.name + "[" + std::to_string(n) + "]", array.write, array.size});
        }
    }
    return writes;
}

TEST_P(StreamRoundTrip, SizerGivesTheBytesTheEncoderAppends) {
    const std::shared_ptr<StreamSizing> sizer = codec().codec->createSizer();
    for (const SizedWrite& entry : sizedWrites()) {
        // Each entry gets its own encoder, both because endEncoding closes it and so that the
        // blob's size is the size of that entry alone. One sizer can serve all entries, as it is
        // only asked and holds no written data.
        const std::shared_ptr<StreamEncoding> encoder = codec().codec->createEncoder();
        entry.write(*encoder);
        EXPECT_EQ(encoder->endEncoding().size(), entry.size(*sizer)) << entry.name;
    }
}

// The last argument uses the codec name as the test suffix in place of an index. GoogleTest
// accepts only letters, digits and underscores there, so a codec name with other characters would
// need converting first.
INSTANTIATE_TEST_SUITE_P(Codecs, StreamRoundTrip, ::testing::Values("StreamBinary", "StreamRaw", "StreamTokenBinary"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace Zorun
