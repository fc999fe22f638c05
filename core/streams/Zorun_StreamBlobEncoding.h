#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamLayoutWriting.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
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
        // Only ever a shrink (written_ is within the blob), which erase makes without
        // resize's growing code.
        blob_.erase(blob_.begin() + static_cast<std::ptrdiff_t>(written_), blob_.end());
        Blob result = std::move(blob_);
        blob_.clear();
        written_ = 0;
        return result;
    }

    bool isEnded() const override { return ended_; }

    // The number of bytes written so far.
    std::uint64_t written() const noexcept { return written_; }
    // Writes into the memory of the blob given instead of a new one, so that records
    // encoded one after another reuse one buffer: its bytes are room, overwritten, and
    // those past the last written are dropped at the end. Nothing once a byte was written.
    void writeInto(Blob&& storage) noexcept {
        if (written_ == 0 && blob_.capacity() == 0) {
            blob_ = std::move(storage);
        }
    }
    // A hint: room for at least count more bytes kept from now on, so that writing them
    // copies nothing already written. Nothing when that room cannot be had.
    void reserveMore(std::uint64_t count) noexcept {
        if (count <= blob_.capacity() - written_ || count > blob_.max_size() - written_) {
            return;
        }
        try {
            blob_.reserve(written_ + count);
        } catch (const std::bad_alloc&) {
        }
    }

protected:
    explicit StreamBlobEncoding(bool swap) noexcept : swap_(swap) {}

private:
    static constexpr std::size_t InitialCapacity = 128;
    static constexpr std::uint64_t RoomStep = 16384;

    friend class StreamLayoutWriting<StreamBlobEncoding<Concrete>, StreamEncoding>;

    static const std::string& codecNameText() noexcept {
        return Concrete::rawFormat ? StreamCodecNames::Raw : StreamCodecNames::Binary;
    }

    void open(const char* operation) const {
        if (ended_) [[unlikely]] {
            throwEnded(operation);
        }
    }

    [[noreturn, gnu::noinline, gnu::cold]] static void throwEnded(const char* operation) {
        throw StreamErrors::streamIsEnded(Concrete::component(), operation);
    }

    void put(const std::uint8_t* bytes, std::uint64_t count) {
        if (count > blob_.size() - written_) [[unlikely]] {
            makeRoom(count);
        }
        if (count != 0) {
            std::memcpy(blob_.data() + written_, bytes, count);
            written_ += count;
        }
    }

    // The blob made long enough for count more bytes, what is written kept: by a step
    // of at least RoomStep within its capacity, so that the bytes it sets are soon
    // written while still in the cache, else by growing its capacity.
    void makeRoom(std::uint64_t count) {
        if (count > blob_.capacity() - written_) {
            // Room for a small record from the start, instead of growing through 1, 2, 4...
            blob_.reserve(std::max<std::uint64_t>({written_ + count, 2 * blob_.capacity(), InitialCapacity}));
        }
        blob_.resize(std::min<std::uint64_t>(blob_.capacity(), std::max(written_ + count, blob_.size() + RoomStep)));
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
        const std::uint64_t start = written_;
        put(reinterpret_cast<const std::uint8_t*>(values), count * sizeof(Number));
        if (swapping()) {
            StreamLayout::reverseEach<Number>(blob_.data() + start, count);
        }
    }

    // The bytes written are the first written_ of the blob; the rest is room, so that
    // a write is one copy, with no growth test per byte.
    Blob blob_;
    std::uint64_t written_ = 0;
    bool swap_;
    bool ended_ = false;
};

}  // namespace Zorun
