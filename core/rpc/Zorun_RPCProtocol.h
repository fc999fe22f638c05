#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_UUId.h"
#include "core/packets/Zorun_RPCPacket.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamReading.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

namespace Zorun {

// The packets one end of a connection can decode: a named table from packet id to the
// decoder of the packet's class. Filled by its builder, read-only afterwards.
class RPCProtocol {
public:
    // Reads one packet from a reader positioned at the start of its payload.
    using Decode = std::shared_ptr<RPCPacket> (*)(const std::shared_ptr<StreamReading>&);

    static std::shared_ptr<RPCProtocol> make(std::string name);

    explicit RPCProtocol(std::string name) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }
    // Registers the decoder of a packet id. Throws RPCErrors code 0 (component
    // "Zorun.RPCProtocol") when the id is registered already; the first entry stays.
    void add(const UUId& packetId, Decode decode);
    bool has(const UUId& packetId) const { return decoders_.count(packetId) != 0; }
    // The number of registered packet ids.
    std::size_t size() const noexcept { return decoders_.size(); }
    // The packet that the id's decoder reads from a decoder of the codec over the
    // payload. An id that is not registered gives an error reply carrying RPCErrors code 1
    // "Unknown RPC packet ID {<id>} [decode]." with the given component, not an
    // exception; the stream's and the decoder's errors pass through.
    std::shared_ptr<RPCPacket> decode(const std::string& component, const UUId& packetId, const Blob& payload,
                                      const std::shared_ptr<StreamCodecInstancing>& codec) const;

private:
    std::string name_;
    std::unordered_map<UUId, Decode> decoders_;
};

// New protocols, each built anew per connection: "RemoteCommitDatabasing" (73 packets),
// "RemoteDatabasing" (57) and "RemoteService" (22), each holding the error reply.
std::shared_ptr<RPCProtocol> makeRemoteCommitDatabasingProtocol();
std::shared_ptr<RPCProtocol> makeRemoteDatabasingProtocol();
std::shared_ptr<RPCProtocol> makeRemoteServiceProtocol();

}  // namespace Zorun
