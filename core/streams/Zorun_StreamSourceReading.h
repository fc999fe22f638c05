#pragma once

#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamLayoutReading.h"
#include "core/streams/Zorun_StreamRawReading.h"
#include "core/streams/Zorun_StreamReading.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Zorun {

// A reader of the binary or the raw format from a byte source. It makes no bounds
// test of its own: a source that cannot deliver raises its own error. Concrete names
// its format (static constexpr bool rawFormat): the raw format asks for an array in
// one block, the binary format one element at a time.
template <typename Concrete>
class StreamSourceReading : public StreamLayoutReading<StreamSourceReading<Concrete>, StreamReading> {
public:
    // The largest piece of a string or Blob asked for at once. A length read from
    // the stream is not trusted: the payload grows piece by piece as the source
    // delivers it, so a corrupt length ends in the source's premature-end error
    // rather than in one allocation of whatever size was claimed.
    static constexpr std::uint64_t payloadPiece = std::uint64_t{1} << 20;

protected:
    StreamSourceReading(std::shared_ptr<StreamRawReading> source, bool swap) noexcept
        : source_(std::move(source)), swap_(swap) {}

private:
    using Base = StreamLayoutReading<StreamSourceReading<Concrete>, StreamReading>;
    friend Base;

    static const std::string& codecNameText() noexcept {
        return Concrete::rawFormat ? StreamCodecNames::Raw : StreamCodecNames::Binary;
    }

    bool swapping() const noexcept { return !Concrete::rawFormat && swap_; }

    void take(std::uint8_t* bytes, std::uint64_t count, const char*) { source_->read(bytes, count); }

    template <typename Number>
    void takeArray(Number* values, std::uint64_t count, const char* operation) {
        if constexpr (Concrete::rawFormat) {
            // More bytes than a request can name cannot be delivered: the source is
            // asked for the most it can be asked for and reports the stream short.
            constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
            const std::uint64_t size = count > most / sizeof(Number) ? most : count * sizeof(Number);
            source_->read(reinterpret_cast<std::uint8_t*>(values), size);
        } else {
            this->takeEach(values, count, operation);
        }
    }

    // An empty string reads nothing more; a Blob always asks for its payload, even
    // of no bytes.
    template <typename Container>
    Container takePayload(std::uint64_t length, const char*) {
        Container payload;
        if constexpr (std::is_same_v<Container, std::string>) {
            if (length == 0) {
                return payload;
            }
        }
        do {
            const std::uint64_t filled = payload.size();
            const std::uint64_t piece = std::min(length - filled, payloadPiece);
            payload.resize(filled + piece);
            source_->read(reinterpret_cast<std::uint8_t*>(payload.data()) + filled, piece);
        } while (payload.size() < length);
        return payload;
    }

    std::shared_ptr<StreamRawReading> source_;
    bool swap_;
};

}  // namespace Zorun
