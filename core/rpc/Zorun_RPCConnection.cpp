#include "core/rpc/Zorun_RPCConnection.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/packets/Zorun_RPCPacketThrowError.h"
#include "core/rpc/Zorun_RPCErrors.h"
#include "core/streams/Zorun_StreamTokenBinaryCodec.h"

#include <sys/socket.h>

#include <thread>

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
      writer_(RPCMessageWriter::make(socket_)),
      generation_(ForkGeneration::current()) {}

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

std::shared_ptr<RPCPacket> RPCConnection::exchange(const std::string& component, const Blob& body,
                                                  bool closedBefore) {
    Blob reply;
    try {
        const BlockingWait waiting;
        const CallLock::Wait onPeer(lock_);
        // A close on this thread meanwhile (a signal handler's) leaves the descriptor to
        // this call, which is done with the socket once the wait ends.
        const struct LeaveSocket {
            RPCConnection& connection;
            ~LeaveSocket() {
                if (!connection.closeOnLeave_) return;
                connection.closeOnLeave_ = false;
                connection.closeDescriptor();
            }
        } leaving{*this};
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
        closeDescriptor();
        throw;
    }
    return decodeBody(component, reply);
}

namespace {

// Counts a thread inside call or converse for its lifetime; a close that follows sees it.
class CallInProgress {
public:
    explicit CallInProgress(std::atomic<unsigned>& calls) noexcept : calls_(calls) { calls_.fetch_add(1); }
    ~CallInProgress() { calls_.fetch_sub(1); }
    CallInProgress(const CallInProgress&) = delete;
    CallInProgress& operator=(const CallInProgress&) = delete;

private:
    std::atomic<unsigned>& calls_;
};

}  // namespace

std::shared_ptr<RPCPacket> RPCConnection::call(const std::string& component, const RPCPacket& request) {
    return converse(component, request, nullptr);
}

std::shared_ptr<RPCPacket> RPCConnection::converse(const std::string& component, const RPCPacket& request,
                                                   const Answering& answer) {
    if (ForkGeneration::inherited(generation_)) throw RPCErrors::connectionClosedByPeer(component, "call");
    const CallInProgress counted(calls_);
    const bool closedBefore = closed_;
    const Blob body = encodePacket(codec_->createEncoder(), *codec_, request);
    const CallLock::Scope scope(lock_);
    // A close that came before this call counted may have seen no call to end: the
    // socket is shut down here, so that this call gets the socket's error, not a wait.
    if (closedBefore) shutdownDescriptor();
    auto current = exchange(component, body, closedBefore);
    if (answer) {
        while (const auto answered = answer(*current))
            current = exchange(component, returnBody(*answered), closedBefore);
    }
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

void RPCConnection::shutdownDescriptor() noexcept {
    while (descriptorBusy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    if (socket_->fd() != -1) ::shutdown(socket_->fd(), SHUT_RDWR);
    descriptorBusy_.clear(std::memory_order_release);
}

void RPCConnection::closeDescriptor() noexcept {
    while (descriptorBusy_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    socket_->close();
    descriptorBusy_.clear(std::memory_order_release);
}

void RPCConnection::close() {
    closed_ = true;
    if (ForkGeneration::inherited(generation_)) {
        // The parent still uses the connection: nothing is shut down or sent.
        socket_->close();
        return;
    }
    if (lock_.heldByThisThread()) {
        // A signal handler or a callback on the thread of the call: never a wait here.
        shutdownDescriptor();
        if (lock_.waitedOnByThisThread()) {
            closeOnLeave_ = true;
        } else {
            closeDescriptor();
        }
        return;
    }
    // A call on another thread may wait on the peer: shut down, its wait ends at once,
    // and the descriptor goes only once it has left.
    if (calls_.load() != 0) shutdownDescriptor();
    const CallLock::Scope scope(lock_, CallLock::Scope::UnlessAbandoned{});
    // A holder parked for good (at the interpreter's exit) keeps the descriptor it uses.
    if (scope.held()) closeDescriptor();
}

std::string RPCConnection::traceLine(const RPCPacket& request, std::uint64_t requestSize, const RPCPacket& reply,
                                     std::uint64_t replySize) const {
    return "[" + socket_->peerName() + "]:" + std::to_string(messageCount_) + ":" + request.description() + " -> " +
           reply.description() + " [" + std::to_string(requestSize) + " -> " + std::to_string(replySize) + "]";
}

}  // namespace Zorun
