#pragma once

#include <memory>

namespace Zorun {

class StreamBinaryEncoder;
class StreamRawEncoder;
class StreamWriting;

// Where an opcode's body goes: a stream, and where that stream is one of the two blob
// encoders, the encoder itself, so that the opcode's writes are calls on its own class
// (no dispatch per write). The writers that take a stream are given stream(). It
// refers to the caller's stream pointer, so it lives only within the caller's call.
class ValueOpcodeOutput {
public:
    explicit ValueOpcodeOutput(std::shared_ptr<StreamWriting>&& stream) = delete;
    explicit ValueOpcodeOutput(const std::shared_ptr<StreamWriting>& stream) noexcept : stream_(stream) {}
    // stream points to the encoder.
    ValueOpcodeOutput(StreamBinaryEncoder& binary, const std::shared_ptr<StreamWriting>& stream) noexcept
        : stream_(stream), binary_(&binary) {}
    ValueOpcodeOutput(StreamRawEncoder& raw, const std::shared_ptr<StreamWriting>& stream) noexcept
        : stream_(stream), raw_(&raw) {}

    const std::shared_ptr<StreamWriting>& stream() const noexcept { return stream_; }

    // write(out) with out the encoder's own class where there is one, else StreamWriting.
    template <class Write>
    void visit(Write&& write) const {
        if (binary_ != nullptr) {
            write(*binary_);
        } else if (raw_ != nullptr) {
            write(*raw_);
        } else {
            write(*stream_);
        }
    }

private:
    const std::shared_ptr<StreamWriting>& stream_;
    StreamBinaryEncoder* const binary_ = nullptr;
    StreamRawEncoder* const raw_ = nullptr;
};

}  // namespace Zorun
