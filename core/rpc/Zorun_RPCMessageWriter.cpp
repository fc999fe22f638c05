#include "core/rpc/Zorun_RPCMessageWriter.h"

#include "core/rpc/Zorun_RPCMessageErrors.h"

#include <array>

namespace Zorun {

namespace {
const std::string WriterComponent = "Zorun.RPCMessageWriter";
constexpr std::size_t FrameHeaderBytes = 8;
// The largest body copied behind its header to leave in one send.
constexpr std::uint64_t SingleSendBody = 16 << 10;
}  // namespace

std::shared_ptr<RPCMessageWriter> RPCMessageWriter::make(std::shared_ptr<Socket> socket) {
    return std::make_shared<RPCMessageWriter>(std::move(socket));
}

void RPCMessageWriter::sendAll(const std::uint8_t* bytes, std::uint64_t size) {
    while (size > 0) {
        const auto sent = static_cast<std::uint64_t>(socket_->send(bytes, size));
        bytes += sent;
        size -= sent;
    }
}

void RPCMessageWriter::send(const Blob& body) {
    const std::uint64_t size = body.size();
    checkMessageSize(WriterComponent, "send", size);
    std::array<std::uint8_t, FrameHeaderBytes> header{};
    for (std::size_t i = 0; i < FrameHeaderBytes; ++i)
        header[i] = static_cast<std::uint8_t>(size >> (8 * (FrameHeaderBytes - 1 - i)));
    if (size > SingleSendBody) {
        sendAll(header.data(), header.size());
        sendAll(body.data(), size);
        return;
    }
    // A small frame goes out in one send: a second one costs a system call and, over
    // TCP, a segment of its own.
    frame_.assign(header.begin(), header.end());
    frame_.insert(frame_.end(), body.begin(), body.end());
    sendAll(frame_.data(), frame_.size());
}

}  // namespace Zorun
