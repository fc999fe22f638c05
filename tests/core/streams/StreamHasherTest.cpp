#include "StreamTestKit.h"

#include "core/foundation/Zorun_HashMD5.h"
#include "core/foundation/Zorun_HashSHA1.h"
#include "core/foundation/Zorun_Hashing.h"
#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamHasher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Zorun {
namespace {

using namespace StreamTest;

// Records every update as its own piece of bytes.
class RecordingHashing : public Hashing {
public:
    void update(const void* data, std::size_t count) override {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // The bytes are copied because the caller's buffer need not outlive the call. A call with
        // a count of zero still adds an empty piece, so empty updates stay visible.
        updates.emplace_back(bytes, bytes + count);
    }
    void reset() override { updates.clear(); }
    std::string name() const override { return "recording"; }
    std::size_t digestSize() const override { return 0; }
    std::size_t blockSize() const override { return 1; }
    Blob digest() const override { return {}; }
    std::string hexdigest() const override { return {}; }

    // Joins the pieces and so drops their boundaries; tests that care about the boundaries compare
    // updates itself.
    Blob fed() const {
        Blob all;
        for (const Blob& piece : updates) {
            all.insert(all.end(), piece.begin(), piece.end());
        }
        return all;
    }

    std::vector<Blob> updates;
};

TEST(StreamHasher, FeedsExactlyTheBinaryLayout) {
    const auto hashing = std::make_shared<RecordingHashing>();
    // The hasher is a temporary, but the shared hashing object outlives it and keeps what was fed.
    writeSample(*StreamHasher::make(hashing));
    EXPECT_EQ(hashing->fed(), sampleBinaryBytes());
}

TEST(StreamHasher, FeedsEachValueInItsOwnUpdates) {
    const std::uint32_t pair[2] = {1, 2};
    struct Case {
        std::function<void(StreamWriting&)> write;
        std::vector<std::string> updates;
    };
    // An empty string feeds only its length, whereas an empty blob feeds its length and then an
    // update of zero bytes. An empty array feeds nothing, and an array of two feeds one update per
    // element.
    const std::vector<Case> cases = {
        {[](auto& w) { w.writeString(""); }, {"00 00 00 00 00 00 00 00"}},
        {[](auto& w) { w.writeString("abc"); }, {"03 00 00 00 00 00 00 00", "61 62 63"}},
        {[](auto& w) { w.writeBlob(Blob()); }, {"00 00 00 00 00 00 00 00", ""}},
        {[](auto& w) { w.writeBool(true); }, {"01"}},
        {[](auto& w) { w.writeUInt16(258); }, {"02 01"}},
        {[&](auto& w) { w.writeUInt32s(pair, 0); }, {}},
        {[&](auto& w) { w.writeUInt32s(pair, 2); }, {"01 00 00 00", "02 00 00 00"}},
    };
    for (const Case& c : cases) {
        const auto hashing = std::make_shared<RecordingHashing>();
        c.write(*StreamHasher::make(hashing));
        std::vector<Blob> expected;
        for (const std::string& piece : c.updates) {
            expected.push_back(hex(piece));
        }
        EXPECT_EQ(hashing->updates, expected);
    }
}

TEST(StreamHasher, SwappedHasherFeedsNumbersReversed) {
    const auto hashing = std::make_shared<RecordingHashing>();
    // With the flag set on a little-endian host, 258, which is 0x0102, is fed as 01 02, and the
    // string's length 1 as seven zeros and a 01. The character itself is untouched.
    StreamHasher hasher(hashing, true);
    hasher.writeUInt16(258);
    hasher.writeString("a");
    EXPECT_EQ(hashing->fed(), hex("01 02 00 00 00 00 00 00 00 01 61"));
}

// The digests of the sample's bytes as Python's hashlib gives them.
TEST(StreamHasher, DigestEqualsTheDigestOfTheBinaryEncodersBlob) {
    const auto encoder = StreamBinaryEncoder::make();
    writeSample(*encoder);
    const Blob blob = encoder->endEncoding();

    const auto md5 = HashMD5::make();
    writeSample(*StreamHasher::make(md5));
    EXPECT_EQ(md5->hexdigest(), HashMD5::hash(blob.data(), blob.size()));
    // The comparison above would still hold if encoder and hasher shared a mistake in the layout;
    // the fixed digest would not.
    EXPECT_EQ(md5->hexdigest(), "2450da4a824f2898705bcf52481b3d2e");

    const auto sha1 = HashSHA1::make();
    writeSample(*StreamHasher::make(sha1));
    EXPECT_EQ(sha1->hexdigest(), "a501d0a9d98b933e14de3587f4ada8fd2b00e08c");
}

TEST(StreamHasher, IsNamedStreamHasher) {
    EXPECT_EQ(StreamHasher::make(std::make_shared<RecordingHashing>())->codecName(), "StreamHasher");
}

}  // namespace
}  // namespace Zorun
