#pragma once

#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamTokenReading.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

// Reads the "StreamTokenBinary" format from a Blob in place, through a binary
// decoder whose offset counts the token bytes. A missing token throws StreamErrors
// code 2, a token of 18 or more code 10, a token of another kind code 11, all naming
// the operation called; an array whose stored count is not the one asked for throws
// the GeneralErrors failed assertion "count == size" before its elements are read.
class StreamTokenBinaryDecoder final
    : public StreamTokenReading<StreamTokenBinaryDecoder, StreamDecoding, StreamBinaryDecoder> {
public:
    // A decoder of the very Blob given, from offset 0; the caller keeps the Blob
    // alive and unchanged while the decoder is used.
    static std::shared_ptr<StreamTokenBinaryDecoder> make(const Blob& blob);
    static std::shared_ptr<StreamTokenBinaryDecoder> make(Blob&&) = delete;

    explicit StreamTokenBinaryDecoder(std::shared_ptr<StreamBinaryDecoder> inner) noexcept;

    // Those of the binary decoder, whose errors they raise.
    const Blob& blob() const override;
    bool hasMore() const override;
    std::uint64_t offset() const override;
    void setOffset(std::uint64_t offset) override;
    void rewind() override;

private:
    friend class StreamTokenReading<StreamTokenBinaryDecoder, StreamDecoding, StreamBinaryDecoder>;
    static const std::string& component() noexcept;
    void checkCount(std::uint64_t count, std::uint64_t size) const;
};

}  // namespace Zorun
