/*
 * Builds the tables that lead from a packet id to a decode function, and decodes payloads through
 * them. The three protocol makers filter one shared registry by their bit, and add fills the new
 * table entry by entry. A later decode looks the id up and runs the function found over a fresh
 * decoder of the codec.
 */
#include "core/rpc/Zorun_RPCProtocol.h"

#include "core/packets/Zorun_RPCPacketRegistry.h"
#include "core/packets/Zorun_RPCPacketThrowError.h"
#include "core/rpc/Zorun_RPCErrors.h"

namespace Zorun {

namespace {

const std::string ProtocolComponent = "Zorun.RPCProtocol";

// A protocol holding every packet class that the registry marks with the protocol's bit.
std::shared_ptr<RPCProtocol> makeProtocolOf(std::string name, unsigned protocolBit) {
    auto protocol = RPCProtocol::make(std::move(name));
    // The protocols field is a bit mask, so one registry entry can belong to several protocols.
    for (const auto& entry : RPCPacketRegistry::entries())
        if (entry.protocols & protocolBit) protocol->add(entry.id, entry.decode);
    return protocol;
}

}  // namespace

std::shared_ptr<RPCProtocol> RPCProtocol::make(std::string name) {
    return std::make_shared<RPCProtocol>(std::move(name));
}

void RPCProtocol::add(const UUId& packetId, Decode decode) {
    // emplace keeps an existing entry and reports false, so a duplicate id throws without
    // replacing the first decoder.
    if (!decoders_.emplace(packetId, decode).second)
        throw RPCErrors::alreadyRegistered(ProtocolComponent, name_, packetId);
}

std::shared_ptr<RPCPacket> RPCProtocol::decode(const std::string& component, const UUId& packetId,
                                               const Blob& payload,
                                               const std::shared_ptr<StreamCodecInstancing>& codec) const {
    const auto found = decoders_.find(packetId);
    // The payload stays unread here, and the caller gets the failure as an ordinary packet.
    if (found == decoders_.end())
        return RPCPacketThrowError::make(RPCErrors::unknownPacketId(component, "decode", packetId));
    std::shared_ptr<StreamReading> reader = codec->createDecoder(payload);
    return found->second(reader);
}

std::shared_ptr<RPCProtocol> makeRemoteCommitDatabasingProtocol() {
    return makeProtocolOf("RemoteCommitDatabasing", RPCPacketRegistry::CommitDatabasing);
}

std::shared_ptr<RPCProtocol> makeRemoteDatabasingProtocol() {
    return makeProtocolOf("RemoteDatabasing", RPCPacketRegistry::Databasing);
}

std::shared_ptr<RPCProtocol> makeRemoteServiceProtocol() {
    return makeProtocolOf("RemoteService", RPCPacketRegistry::Service);
}

}  // namespace Zorun
