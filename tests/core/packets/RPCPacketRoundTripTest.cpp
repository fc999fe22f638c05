// Every packet class of the table, made from sample fields and from empty ones, goes
// through its encoding and back through the registry by its id, in the token-binary
// format of the connections and in the binary format.

#include "RPCPacketTestSupport.h"
#include "core/packets/RPCPacketSamples.h"

#include "core/foundation/Zorun_Error.h"
#include "core/packets/Zorun_RPCPacketRegistry.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <gtest/gtest.h>

#include <set>

namespace Zorun {
namespace {

std::vector<std::shared_ptr<StreamCodecInstancing>> codecs() {
    return {StreamTokenBinaryCodec::instance(), StreamBinaryCodec::instance()};
}

// Encodes the packet, decodes it through the registry and checks the result.
void expectRoundTrip(const Testing::PacketSample& sample, const std::shared_ptr<RPCPacket>& packet,
                     const std::shared_ptr<StreamCodecInstancing>& codec) {
    const Blob payload = Testing::encodedPacket(*packet, codec);
    const auto decoded = RPCPacketRegistry::decode(sample.id, payload, codec);
    ASSERT_NE(decoded, nullptr);
    // The dynamic types of the packets themselves, not of a call's result.
    const RPCPacket& decodedPacket = *decoded;
    const RPCPacket& givenPacket = *packet;
    EXPECT_EQ(typeid(decodedPacket), typeid(givenPacket));
    EXPECT_EQ(decoded->packetId, sample.id);
    EXPECT_EQ(decoded->packetName, packet->packetName);
    EXPECT_EQ(decoded->packetName, RPCPacketRegistry::find(sample.id)->packetName);
    sample.expectSameFields(*packet, *decoded);
    EXPECT_EQ(Testing::encodedPacket(*decoded, codec), payload) << "re-encoding";
    EXPECT_EQ(decoded->description(), packet->description());
}

TEST(RPCPacketRoundTrip, TheSamplesCoverEveryClassOfTheRegistry) {
    const auto samples = Testing::packetSamples();
    const auto& entries = RPCPacketRegistry::entries();
    ASSERT_EQ(samples.size(), 107u);
    ASSERT_EQ(entries.size(), samples.size());
    std::set<UUId> ids;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].id, entries[i].id) << samples[i].className;
        EXPECT_STREQ(samples[i].className, entries[i].className);
        ids.insert(samples[i].id);
    }
    EXPECT_EQ(ids.size(), 107u);
}

TEST(RPCPacketRoundTrip, EverySampleDecodesThroughItsIdToEqualFields) {
    for (const auto& sample : Testing::packetSamples()) {
        SCOPED_TRACE(sample.className);
        for (const auto& codec : codecs()) {
            SCOPED_TRACE(codec->name());
            expectRoundTrip(sample, sample.makeSample(), codec);
            expectRoundTrip(sample, sample.makeEmpty(), codec);
        }
    }
}

TEST(RPCPacketRoundTrip, EverySampleDescribesItselfInItsForm) {
    for (const auto& sample : Testing::packetSamples()) {
        EXPECT_EQ(sample.makeSample()->description(), sample.expectedDescription) << sample.className;
        EXPECT_FALSE(sample.makeEmpty()->description().empty()) << sample.className;
    }
}

// Every proper prefix of a payload is refused with a system error, never read as a
// packet: decode reads exactly its fields.
TEST(RPCPacketRoundTrip, EveryPayloadCutShortFailsWithAnError) {
    const auto codec = StreamTokenBinaryCodec::instance();
    for (const auto& sample : Testing::packetSamples()) {
        const Blob payload = Testing::encodedPacket(*sample.makeSample(), codec);
        for (std::size_t size = 0; size < payload.size(); ++size) {
            const Blob cut(payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_THROW(RPCPacketRegistry::decode(sample.id, cut, codec), Error)
                << sample.className << " cut at " << size;
        }
    }
}

// Bytes after the fields are not looked at.
TEST(RPCPacketRoundTrip, BytesAfterTheFieldsAreIgnored) {
    const auto codec = StreamTokenBinaryCodec::instance();
    for (const auto& sample : Testing::packetSamples()) {
        const auto packet = sample.makeSample();
        Blob payload = Testing::encodedPacket(*packet, codec);
        payload.push_back(0xff);
        const auto decoded = RPCPacketRegistry::decode(sample.id, payload, codec);
        sample.expectSameFields(*packet, *decoded);
    }
}

}  // namespace
}  // namespace Zorun
