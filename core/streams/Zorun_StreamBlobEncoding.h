#pragma once

#include "core/streams/Zorun_BlobBytes.h"
#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamLayoutWriting.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace Zorun {

// An encoder of the binary or the raw format into a Blob of its own. Concrete names
// the class (static component()) and its format (static constexpr bool rawFormat):
// the raw format keeps the host's byte order and tests the ended state of an array
// write even for no elements, naming the array operation; the binary format tests it
// with the element's operation, and only when there are elements.
template <typename Concrete>
class StreamBlobEncoding : public StreamLayoutWriting<StreamBlobEncoding<Concrete>, StreamEncoding> {
public:
    Blob endEncoding() override {
        open("endEncoding");
        ended_ = true;
        Blob result = std::move(blob_);
        blob_.clear();
        return result;
    }

    bool isEnded() const override { return ended_; }

protected:
    explicit StreamBlobEncoding(bool swap) noexcept : swap_(swap) {}

private:
    static constexpr std::size_t InitialCapacity = 128;

    friend class StreamLayoutWriting<StreamBlobEncoding<Concrete>, StreamEncoding>;

    static const std::string& codecNameText() noexcept {
        return Concrete::rawFormat ? StreamCodecNames::Raw : StreamCodecNames::Binary;
    }

    void open(const char* operation) const {
        if (ended_) {
            throw StreamErrors::streamIsEnded(Concrete::component(), operation);
        }
    }

    void put(const std::uint8_t* bytes, std::uint64_t count) {
        // Room for a small record from the start, instead of growing through 1, 2, 4...
        if (blob_.capacity() == 0) {
            blob_.reserve(InitialCapacity);
        }
        appendBytesToVector(blob_, bytes, count);
    }

    bool swapping() const noexcept { return !Concrete::rawFormat && swap_; }

    // One block copy; in a swapped layout the appended elements are then reversed
    // in place, which gives the bytes of writing them one by one.
    template <typename Number>
    void putArray(const Number* values, std::uint64_t count, const char* arrayOperation, const char* scalarOperation) {
        if constexpr (Concrete::rawFormat) {
            open(arrayOperation);
        } else {
            if (count == 0) {
                return;
            }
            open(scalarOperation);
        }
        const std::uint64_t start = blob_.size();
        put(reinterpret_cast<const std::uint8_t*>(values), count * sizeof(Number));
        if (swapping()) {
            StreamLayout::reverseEach<Number>(blob_.data() + start, count);
        }
    }

    Blob blob_;
    bool swap_;
    bool ended_ = false;
};

}  // namespace Zorun
