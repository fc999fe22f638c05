#include "core/rpc/Zorun_RPCMessageReader.h"

#include "core/rpc/Zorun_RPCMessageErrors.h"

#include <algorithm>
#include <cstring>

namespace Zorun {

namespace {
const std::string ReaderComponent = "Zorun.RPCMessageReader";
constexpr std::uint64_t FrameHeaderSize = 8;
// The first piece of a body's buffer (all that a peer that announces a long message
// and stalls costs); it doubles as bytes arrive, up to the length.
constexpr std::uint64_t FirstBodyPiece = 64 << 10;
}  // namespace

std::shared_ptr<RPCMessageReader> RPCMessageReader::make(std::shared_ptr<Socket> socket) {
    return std::make_shared<RPCMessageReader>(std::move(socket));
}

RPCMessageReader::RPCMessageReader(std::shared_ptr<Socket> socket) : socket_(std::move(socket)) { armForHeader(); }

void RPCMessageReader::armForHeader() {
    buffer_.assign(FrameHeaderSize, 0);
    state_ = ReadingHeader;
    wanted_ = FrameHeaderSize;
    offset_ = 0;
}

void RPCMessageReader::growBody() {
    const std::uint64_t length = offset_ + wanted_;
    const std::uint64_t size = buffer_.size();
    buffer_.resize(std::min(length, size + std::max(size, FirstBodyPiece)));
}

bool RPCMessageReader::step() {
    if (state_ == MessageComplete || state_ == PeerClosed) return false;
    if (state_ == ReadingBody && wanted_ == 0) {  // an empty body: nothing to receive
        state_ = MessageComplete;
        return true;
    }
    if (offset_ == buffer_.size()) growBody();
    const std::uint64_t room = std::min<std::uint64_t>(wanted_, buffer_.size() - offset_);
    if (inboxStart_ == inboxEnd_ && room < inbox_.size()) {
        // A small piece: one receive takes what else has come too (most often the
        // whole body behind its header), kept in the inbox for the next steps.
        const bool first = state_ == ReadingHeader && offset_ == 0;
        std::int64_t received = 0;
        if (first) {
            received = firstBytes_.receive(*socket_, inbox_.data(), inbox_.size());
        } else {
            socket_->waitReadable();
            received = socket_->recv(inbox_.data(), inbox_.size());
        }
        if (received == 0) {
            state_ = PeerClosed;
            return false;
        }
        inboxStart_ = 0;
        inboxEnd_ = static_cast<std::size_t>(received);
    }
    std::uint64_t received = 0;
    if (inboxStart_ < inboxEnd_) {
        received = std::min<std::uint64_t>(room, inboxEnd_ - inboxStart_);
        std::memcpy(buffer_.data() + offset_, inbox_.data() + inboxStart_, received);
        inboxStart_ += received;
    } else {
        const std::int64_t direct = socket_->recv(buffer_.data() + offset_, room);
        if (direct == 0) {
            state_ = PeerClosed;
            return false;
        }
        received = static_cast<std::uint64_t>(direct);
    }
    wanted_ -= received;
    offset_ += received;
    if (wanted_ > 0) return true;
    if (state_ == ReadingHeader) {
        std::uint64_t length = 0;
        for (std::uint64_t i = 0; i < FrameHeaderSize; ++i) length = (length << 8) | buffer_[i];
        checkMessageSize(ReaderComponent, "step", length);
        buffer_.clear();
        buffer_.resize(std::min(length, FirstBodyPiece));
        state_ = ReadingBody;
        wanted_ = length;
        offset_ = 0;
        return true;
    }
    state_ = MessageComplete;
    return true;
}

Blob RPCMessageReader::take() {
    Blob body = std::move(buffer_);
    armForHeader();
    return body;
}

}  // namespace Zorun
