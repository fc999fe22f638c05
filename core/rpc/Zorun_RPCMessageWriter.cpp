#include "core/rpc/Zorun_RPCMessageWriter.h"

#include "core/rpc/Zorun_RPCMessageErrors.h"

#include <array>

namespace Zorun {

namespace {
const std::string WriterComponent = "Zorun.RPCMessageWriter";
}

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
    std::array<std::uint8_t, 8> header{};
    for (int i = 0; i < 8; ++i) header[i] = static_cast<std::uint8_t>(size >> (8 * (7 - i)));
    sendAll(header.data(), header.size());
    sendAll(body.data(), size);
}

}  // namespace Zorun
