#include "core/rpc/Zorun_RPCConnection.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/packets/Zorun_RPCPacketThrowError.h"
#include "core/rpc/Zorun_RPCErrors.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <sys/socket.h>

namespace Zorun {

namespace {
const std::string ConnectionComponent = "Zorun.RPCConnection";
}

Blob encodePacket(const std::shared_ptr<StreamEncoding>& encoder, const StreamCodecInstancing& codec,
                  const RPCPacket& packet) {
    const auto payload = codec.createEncoder();
    packet.encode(payload);
    encoder->writeUUId(packet.packetId);
    encoder->writeBlob(payload->endEncoding());
    return encoder->endEncoding();
}

std::shared_ptr<RPCConnection> RPCConnection::make(std::shared_ptr<Socket> socket,
                                                   std::shared_ptr<RPCProtocol> protocol) {
    return std::make_shared<RPCConnection>(std::move(socket), std::move(protocol));
}

RPCConnection::RPCConnection(std::shared_ptr<Socket> socket, std::shared_ptr<RPCProtocol> protocol)
    : socket_(std::move(socket)),
      protocol_(std::move(protocol)),
      codec_(StreamTokenBinaryCodec::instance()),
      reader_(RPCMessageReader::make(socket_)),
      writer_(RPCMessageWriter::make(socket_)) {}

bool RPCConnection::waitMessage() {
    while (reader_->step()) {
    }
    return reader_->state() == RPCMessageReader::MessageComplete;
}

std::shared_ptr<RPCPacket> RPCConnection::decodeBody(const std::string& component, const Blob& body) const {
    const auto decoder = codec_->createDecoder(body);
    const UUId packetId = decoder->readUUId();
    const Blob payload = decoder->readBlob();
    return protocol_->decode(component, packetId, payload, codec_);
}

std::shared_ptr<RPCPacket> RPCConnection::receive(const std::string& component, std::uint64_t& messageSize) {
    ++messageCount_;
    const Blob body = reader_->take();
    messageSize = body.size();
    return decodeBody(component, body);
}

std::unique_lock<std::mutex> RPCConnection::lockExchange() {
    std::unique_lock<std::mutex> lock(exchange_, std::try_to_lock);
    if (!lock.owns_lock()) {
        const BlockingWait waiting;
        lock.lock();
    }
    return lock;
}

std::shared_ptr<RPCPacket> RPCConnection::exchange(const std::string& component, const Blob& body,
                                                  bool closedBefore) {
    Blob reply;
    try {
        const BlockingWait waiting;
        try {
            ++messageCount_;
            writer_->send(body);
            if (!waitMessage()) throw RPCErrors::connectionClosedByPeer(component, "call");
            reply = reader_->take();
        } catch (const Error& error) {
            // What the socket says once close on another thread shut it down or closed it.
            if (closedBefore || !closed_ || error.component() != Socket::component()) throw;
            throw RPCErrors::connectionClosedByPeer(component, "call");
        }
    } catch (const WaitInterrupted&) {
        // The stream stopped mid-message: nothing more can be sent or read on it.
        closed_ = true;
        const std::lock_guard<std::mutex> descriptor(descriptor_);
        socket_->close();
        throw;
    }
    return decodeBody(component, reply);
}

std::shared_ptr<RPCPacket> RPCConnection::call(const std::string& component, const RPCPacket& request) {
    const bool closedBefore = closed_;
    const Blob body = encodePacket(codec_->createEncoder(), *codec_, request);
    const auto lock = lockExchange();
    return exchange(component, body, closedBefore);
}

std::shared_ptr<RPCPacket> RPCConnection::converse(const std::string& component, const RPCPacket& request,
                                                   const Answering& answer) {
    const bool closedBefore = closed_;
    const Blob body = encodePacket(codec_->createEncoder(), *codec_, request);
    const auto lock = lockExchange();
    auto current = exchange(component, body, closedBefore);
    while (const auto answered = answer(*current))
        current = exchange(component, returnBody(*answered), closedBefore);
    return current;
}

Blob RPCConnection::returnBody(const RPCPacket& packet) const {
    if (protocol_->has(packet.packetId)) return encodePacket(codec_->createEncoder(), *codec_, packet);
    const auto refusal =
        RPCPacketThrowError::make(RPCErrors::unknownPacketId(ConnectionComponent, "sendReturn", packet.packetId));
    return encodePacket(codec_->createEncoder(), *codec_, *refusal);
}

std::uint64_t RPCConnection::sendReturn(const RPCPacket& packet) {
    const Blob body = returnBody(packet);
    writer_->send(body);
    return body.size();
}

void RPCConnection::close() noexcept {
    closed_ = true;
    std::unique_lock<std::mutex> lock(exchange_, std::try_to_lock);
    if (!lock.owns_lock()) {
        // A call waits on another thread: shutting the socket down ends its wait
        // without the descriptor going away under it.
        {
            const std::lock_guard<std::mutex> descriptor(descriptor_);
            if (socket_->fd() != -1) ::shutdown(socket_->fd(), SHUT_RDWR);
        }
        const BlockingWait waiting;
        lock.lock();
    }
    const std::lock_guard<std::mutex> descriptor(descriptor_);
    socket_->close();
}

std::string RPCConnection::traceLine(const RPCPacket& request, std::uint64_t requestSize, const RPCPacket& reply,
                                     std::uint64_t replySize) const {
    return "[" + socket_->peerName() + "]:" + std::to_string(messageCount_) + ":" + request.description() + " -> " +
           reply.description() + " [" + std::to_string(requestSize) + " -> " + std::to_string(replySize) + "]";
}

}  // namespace Zorun
