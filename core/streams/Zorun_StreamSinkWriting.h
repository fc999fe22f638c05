#pragma once

#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamLayoutWriting.h"
#include "core/streams/Zorun_StreamRawWriting.h"
#include "core/streams/Zorun_StreamWriting.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Zorun {

// A writer of the binary or the raw format into a byte sink. It has no state of its
// own and raises nothing itself: the sink's errors pass through. Concrete names its
// format (static constexpr bool rawFormat): the raw format hands an array to the
// sink in one block, the binary format one element at a time.
template <typename Concrete>
class StreamSinkWriting : public StreamLayoutWriting<StreamSinkWriting<Concrete>, StreamWriting> {
protected:
    StreamSinkWriting(std::shared_ptr<StreamRawWriting> sink, bool swap) noexcept
        : sink_(std::move(sink)), swap_(swap) {}

private:
    using Base = StreamLayoutWriting<StreamSinkWriting<Concrete>, StreamWriting>;
    friend Base;

    static const std::string& codecNameText() noexcept {
        return Concrete::rawFormat ? StreamCodecNames::Raw : StreamCodecNames::Binary;
    }

    void open(const char*) const noexcept {}

    void put(const std::uint8_t* bytes, std::uint64_t count) { sink_->write(bytes, count); }

    bool swapping() const noexcept { return !Concrete::rawFormat && swap_; }

    template <typename Number>
    void putArray(const Number* values, std::uint64_t count, const char*, const char*) {
        if constexpr (Concrete::rawFormat) {
            put(reinterpret_cast<const std::uint8_t*>(values), count * sizeof(Number));
        } else {
            this->putEach(values, count);
        }
    }

    std::shared_ptr<StreamRawWriting> sink_;
    bool swap_;
};

}  // namespace Zorun
