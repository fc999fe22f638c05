#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/foundation/Zorun_Socket.h"
#include "core/rpc/Zorun_RPCReceiveSpin.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Zorun {

// Cuts the byte stream of a connected socket into frames: an 8-byte big-endian body
// length (at most 2147483647), then the body. At most one receive that takes bytes per
// step: a small piece is received into an inbox of the reader together with what
// follows it, which the next steps take without receiving; the first bytes of a message
// are waited for as RPCReceiveSpin does. The socket is never closed by the reader.
class RPCMessageReader {
public:
    enum State : std::uint32_t { ReadingHeader = 0, ReadingBody = 1, MessageComplete = 2, PeerClosed = 3 };

    // A reader armed for a header.
    static std::shared_ptr<RPCMessageReader> make(std::shared_ptr<Socket> socket);

    explicit RPCMessageReader(std::shared_ptr<Socket> socket);

    // Makes at most one receive that takes bytes (none while the inbox holds bytes) and
    // advances the state. Returns true when progress was made, false in the complete and
    // peer-closed states (without receiving). Throws RPCMessageErrors code 0 (function
    // "step") for a header above the maximum, and the socket's errors unchanged.
    bool step();
    // The state code, 0 to 3.
    std::uint32_t state() const noexcept { return state_; }
    // Moves out the body of the completed message and re-arms the reader for a header.
    Blob take();

private:
    void armForHeader();
    // Makes room for the next receive of the body: the buffer follows the bytes that
    // arrive instead of reserving the announced length at once.
    void growBody();

    std::shared_ptr<Socket> socket_;
    std::uint32_t state_ = ReadingHeader;
    std::uint64_t wanted_ = 0;
    std::uint64_t offset_ = 0;
    Blob buffer_;
    // Bytes received ahead of the state that takes them: [inboxStart_, inboxEnd_).
    std::array<std::uint8_t, 1024> inbox_{};
    std::size_t inboxStart_ = 0;
    std::size_t inboxEnd_ = 0;
    // The wait for the first bytes of each message.
    RPCReceiveSpin firstBytes_;
};

}  // namespace Zorun
