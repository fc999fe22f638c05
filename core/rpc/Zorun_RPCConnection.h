#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_CallLock.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/packets/Zorun_RPCPacket.h"
#include "core/rpc/Zorun_RPCMessageReader.h"
#include "core/rpc/Zorun_RPCMessageWriter.h"
#include "core/rpc/Zorun_RPCProtocol.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/streams/Zorun_StreamEncoding.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Zorun {

// One end of a remote-call link over a connected socket: packets go out as framed
// messages whose body is the token-binary envelope (packet id as a UUId, payload as a
// blob). Messages strictly alternate. On the calling end, several threads may share a
// connection: call and converse hold its lock (callLock) for their whole exchange, so
// that one exchange runs at a time; a thread that finds it held waits as a blocking
// wait (Zorun::BlockingWait). The packets are encoded before and decoded after the part
// that uses the socket, which alone runs as a blocking wait and as a CallLock::Wait:
// the same thread calling in again meanwhile (a signal handler) is refused as a
// reentrant call. The answering end (waitMessage, receive, sendReturn) is used by one
// thread. A connection made before a fork is closed in the child: its calls are
// refused and it lets go of its descriptor only.
class RPCConnection {
public:
    // What the calling end answers to a packet that the peer sends during a
    // conversation: the packet to send back, or null when the packet ends it.
    using Answering = std::function<std::shared_ptr<RPCPacket>(const RPCPacket&)>;

    // Sets no socket option: the callers prepare the socket before.
    static std::shared_ptr<RPCConnection> make(std::shared_ptr<Socket> socket, std::shared_ptr<RPCProtocol> protocol);

    RPCConnection(std::shared_ptr<Socket> socket, std::shared_ptr<RPCProtocol> protocol);

    // True once close was called (on any thread), and in a process forked after the
    // connection was made.
    bool isClosed() const noexcept { return closed_.load() || ForkGeneration::inherited(generation_); }
    // Closes the connection; a second close does nothing more. A call in progress on
    // another thread is ended first (its socket shut down) and the descriptor closed
    // once it has left; a close on the thread whose call waits on the peer (a signal
    // handler) shuts the socket down and leaves the descriptor to that call, returning
    // at once. A call begun before the close throws RPCErrors code 12, one begun after it
    // the socket's error. In a forked child it only closes the descriptor; with a call
    // whose thread is parked for good (CallLock::noteThreadParked: at the interpreter's
    // exit) it only shuts the socket down, leaving the descriptor to it. Throws
    // WaitInterrupted only when the embedding ends its wait for a call on another
    // thread to leave (the connection is closed all the same, the descriptor then
    // closed at the latest with the connection).
    void close();
    // Steps the reader until it stops: true when a whole message arrived, false when the
    // peer closed. Throws the framing's and the socket's errors.
    bool waitMessage();
    // The packet of the message that waitMessage completed, its body size in messageSize.
    // An unknown packet id gives an error reply with the caller's component; a malformed
    // envelope or payload throws the codec's or the packet's error.
    std::shared_ptr<RPCPacket> receive(const std::string& component, std::uint64_t& messageSize);
    // Sends the request and returns the reply, whatever its kind. Throws RPCErrors code 12
    // with the caller's component when the peer closed before the whole reply came, and
    // in a forked child before touching the socket; GeneralErrors code 0 "reentrant
    // call: ..." on a thread that waits on this connection already. A wait that the
    // embedding interrupts (WaitInterrupted) closes the connection, whose stream is then
    // mid-message.
    std::shared_ptr<RPCPacket> call(const std::string& component, const RPCPacket& request);
    // Sends the request, then hands each packet received to answer and sends back what
    // it returns (as sendReturn does), until answer returns null; returns that last
    // packet. The lock is held for the whole conversation; answer runs outside the
    // socket's wait. Throws as call does.
    std::shared_ptr<RPCPacket> converse(const std::string& component, const RPCPacket& request,
                                        const Answering& answer);
    // Sends an answer (an error reply instead when the protocol does not know the
    // packet's id) and returns the size of the message body sent.
    std::uint64_t sendReturn(const RPCPacket& packet);
    // "[<peer>]:<count>:<request> -> <reply> [<request size> -> <reply size>]".
    std::string traceLine(const RPCPacket& request, std::uint64_t requestSize, const RPCPacket& reply,
                          std::uint64_t replySize) const;

    const std::shared_ptr<Socket>& socket() const noexcept { return socket_; }
    // The lock of the connection's calls, which every object built on it shares.
    CallLock& callLock() noexcept { return lock_; }
    const std::shared_ptr<RPCProtocol>& protocol() const noexcept { return protocol_; }
    std::uint64_t messageCount() const noexcept { return messageCount_; }

private:
    std::shared_ptr<RPCPacket> decodeBody(const std::string& component, const Blob& body) const;
    // The message body of an answer: the packet, or an error reply when the protocol
    // does not know its id.
    Blob returnBody(const RPCPacket& packet) const;
    // Sends the body and waits for the peer's next packet, the lock held.
    // closedBefore: whether close had begun when the call began.
    std::shared_ptr<RPCPacket> exchange(const std::string& component, const Blob& body, bool closedBefore);
    // Shuts the socket down, or closes it, unless a close did so before; either is done
    // under descriptorBusy_.
    void shutdownDescriptor() noexcept;
    void closeDescriptor() noexcept;

    std::shared_ptr<Socket> socket_;
    std::shared_ptr<RPCProtocol> protocol_;
    std::shared_ptr<StreamCodecInstancing> codec_;
    std::shared_ptr<RPCMessageReader> reader_;
    std::shared_ptr<RPCMessageWriter> writer_;
    std::uint64_t messageCount_ = 0;
    // The fork generation the connection was made in.
    const std::uint64_t generation_;
    CallLock lock_{"Zorun.RPCConnection", "connection"};
    // Set as close begins, before it shuts the socket down.
    std::atomic<bool> closed_{false};
    // How many threads are inside call or converse (waiting for the lock included): a
    // close that sees none needs no shutdown, since a call that begins after it sees it.
    std::atomic<unsigned> calls_{0};
    // Set by a close on the thread whose call uses the socket: that call closes the
    // descriptor as it leaves the socket. Touched by the lock's holder alone.
    bool closeOnLeave_ = false;
    // Taken for the moment of a shutdown or a close of the descriptor, never across a
    // wait, so that a shutdown never reaches a number that another close let go of. A
    // forked child never takes it.
    std::atomic_flag descriptorBusy_ = ATOMIC_FLAG_INIT;
};

// The body of one message: the packet id as a UUId, then the packet's fields encoded by
// a second encoder of the codec, as one blob; written into the given fresh encoder.
Blob encodePacket(const std::shared_ptr<StreamEncoding>& encoder, const StreamCodecInstancing& codec,
                  const RPCPacket& packet);

}  // namespace Zorun
