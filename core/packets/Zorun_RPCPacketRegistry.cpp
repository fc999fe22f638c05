/*
 * Looks a packet class up by its id through a hash index over the entry table, then lets that
 * entry's own function read the packet from a decoder made for the payload.
 */
#include "core/packets/Zorun_RPCPacketRegistry.h"

#include "core/rpc/Zorun_RPCErrors.h"

namespace Zorun {

const RPCPacketRegistry::Entry* RPCPacketRegistry::find(const UUId& packetId) {
    // The index holds pointers into the vector behind entries(), so that vector must not change
    // once find has run. If two entries shared an id, emplace would keep the first.
    static const std::unordered_map<UUId, const Entry*> byId = [] {
        std::unordered_map<UUId, const Entry*> index;
        for (const Entry& entry : entries()) {
            index.emplace(entry.id, &entry);
        }
        return index;
    }();
    const auto found = byId.find(packetId);
    return found == byId.end() ? nullptr : found->second;
}

std::shared_ptr<RPCPacket> RPCPacketRegistry::decode(const UUId& packetId, const Blob& payload,
                                                     const std::shared_ptr<StreamCodecInstancing>& codec) {
    const Entry* entry = find(packetId);
    if (entry == nullptr) {
        throw RPCErrors::unknownPacketId("Zorun.RPCPacketRegistry", "decode", packetId);
    }
    const std::shared_ptr<StreamReading> decoder = codec->createDecoder(payload);
    return entry->decode(decoder);
}

}  // namespace Zorun
