// Packets come from remote peers: any (packet id, payload) must decode through the
// packet registry to a packet of the id's class or end in a Zorun::Error, never a
// crash, a hang or an allocation beyond what the payload's bytes allow. The first
// byte chooses the codec (bit 0x20: binary, else token-binary), whether a raw 16-byte
// id follows (bit 0x40) or the next byte picks a registered class, and whether the
// rest is the payload as it is or edits (bit 0x80) to a valid service description.
// A decoded packet describes itself and encodes to bytes that decode to a packet
// encoding to the same bytes.

#include "FuzzDefinitions.h"
#include "FuzzEdits.h"

#include "core/foundation/Zorun_Error.h"
#include "core/packets/Zorun_RPCPacketRegistry.h"
#include "core/packets/Zorun_RPCPackets.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/types/Zorun_TypeStructure.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using namespace Zorun;

Blob encoded(const RPCPacket& packet, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const auto encoder = codec->createEncoder();
    packet.encode(encoder);
    return encoder->endEncoding();
}

// A service description with pools, prototypes and the types of the fuzz registry.
const std::shared_ptr<RPCPacket>& sampleService() {
    static const std::shared_ptr<RPCPacket> packet = [] {
        const DefinitionsConst definitions = Fuzz::fuzzDefinitions();
        const auto structure = definitions->structures().at(0);
        std::vector<ServiceRemoteFunctionPoolDescription> pools{
            {UUId::create(),
             "pool",
             "doc",
             {{FunctionPrototype::make("f", {{"p", structure}, {"n", TypeInt32::instance()}}, structure), "f doc"}}}};
        std::vector<ServiceRemoteAttachmentFunctionPoolDescription> attachmentPools{
            {UUId::create(), "edits", "", {{true, FunctionPrototype::make("g", {}, TypeVoid::instance()), ""}}}};
        return std::static_pointer_cast<RPCPacket>(
            RPCPacketReturnService::make(definitions, std::move(pools), std::move(attachmentPools)));
    }();
    return packet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::shared_ptr<StreamCodecInstancing> codec =
        (mode & 0x20) != 0 ? std::static_pointer_cast<StreamCodecInstancing>(StreamBinaryCodec::instance())
                           : std::static_pointer_cast<StreamCodecInstancing>(StreamTokenBinaryCodec::instance());
    const auto& entries = RPCPacketRegistry::entries();
    UUId id;
    std::size_t at = 1;
    if ((mode & 0x40) != 0) {
        if (size < 17) {
            return 0;
        }
        UUId::Bytes bytes;
        std::copy(data + 1, data + 17, bytes.begin());
        id = UUId(bytes);
        at = 17;
    } else {
        id = entries[data[1] % entries.size()].id;
        at = 2;
    }
    // The rest, behind the first byte, which says whether it edits the sample.
    Blob framed{mode};
    framed.insert(framed.end(), data + at, data + size);
    static const Blob tokenSample = encoded(*sampleService(), StreamTokenBinaryCodec::instance());
    static const Blob binarySample = encoded(*sampleService(), StreamBinaryCodec::instance());
    const Blob payload =
        FuzzEdits::inputBlob(framed.data(), framed.size(), (mode & 0x20) != 0 ? binarySample : tokenSample);
    std::shared_ptr<RPCPacket> packet;
    try {
        packet = RPCPacketRegistry::decode(id, payload, codec);
    } catch (const Error&) {
        return 0;
    }
    if (packet == nullptr || packet->packetId != id || packet->description().empty()) {
        __builtin_trap();
    }
    const Blob again = encoded(*packet, codec);
    const auto reread = RPCPacketRegistry::decode(id, again, codec);
    if (encoded(*reread, codec) != again || reread->description() != packet->description()) {
        __builtin_trap();
    }
    return 0;
}
