#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_Socket.h"

#include <memory>

namespace Zorun {

// Writes frames into a connected socket: the 8-byte big-endian body length, then the
// body, in one send for a small body and two for a large one. Keeps no state between
// messages but a buffer; never closes the socket.
class RPCMessageWriter {
public:
    static std::shared_ptr<RPCMessageWriter> make(std::shared_ptr<Socket> socket);

    explicit RPCMessageWriter(std::shared_ptr<Socket> socket) : socket_(std::move(socket)) {}

    // Sends one frame holding body, resending until every byte is out. Throws
    // RPCMessageErrors code 0 (function "send") before writing anything when the body
    // exceeds the maximum, and the socket's errors (the frame then stays partly written).
    void send(const Blob& body);

private:
    void sendAll(const std::uint8_t* bytes, std::uint64_t size);

    std::shared_ptr<Socket> socket_;
    // The frame of a small body, kept between sends for its capacity.
    Blob frame_;
};

}  // namespace Zorun
