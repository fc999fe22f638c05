#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/packets/Zorun_RPCPacket.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamReading.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Zorun {

// Every packet class of the remote protocols, by packet id: the registry from which
// the protocols take their decoders. Built once, on first use, and read-only after.
class RPCPacketRegistry {
public:
    // Reads a packet of one class from a reader at the start of its payload.
    using Decode = std::shared_ptr<RPCPacket> (*)(const std::shared_ptr<StreamReading>&);

    // The protocols that register a packet class, as bits of Entry::protocols.
    static constexpr unsigned CommitDatabasing = 1;  // "RemoteCommitDatabasing"
    static constexpr unsigned Databasing = 2;        // "RemoteDatabasing"
    static constexpr unsigned Service = 4;           // "RemoteService"

    struct Entry {
        UUId id;
        const char* className;
        const char* packetName;
        Decode decode;
        unsigned protocols;
    };

    // The 107 packet classes, the error reply first, then the requests, the callbacks
    // and the replies.
    static const std::vector<Entry>& entries();

    // The entry of the packet id, or null when no class has it.
    static const Entry* find(const UUId& packetId);

    // The packet of the id read from the payload with a decoder of the codec; bytes
    // left unread are ignored. RPCErrors code 1 (component "Zorun.RPCPacketRegistry",
    // function "decode") for an id that no class has; the errors of the decoder pass
    // through.
    static std::shared_ptr<RPCPacket> decode(const UUId& packetId, const Blob& payload,
                                             const std::shared_ptr<StreamCodecInstancing>& codec);
};

}  // namespace Zorun
