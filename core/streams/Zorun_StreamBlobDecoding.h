#pragma once

#include "core/streams/Zorun_BlobBytes.h"
#include "core/streams/Zorun_StreamCodecNames.h"
#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamLayoutReading.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Zorun {

// A decoder of the binary or the raw format over a Blob that it reads in place.
// Concrete names the class (static component()) and its format (static constexpr
// bool rawFormat). The binary format names the failing operation, keeps the offset
// inside the Blob and stores the elements of an array that exist before failing on
// the first missing one. The raw format keeps the host's byte order, names its
// bounds test "_checkEOS" for every failure, accepts any offset, and stores an array
// only when all of it is there.
template <typename Concrete>
class StreamBlobDecoding : public StreamLayoutReading<StreamBlobDecoding<Concrete>, StreamDecoding> {
public:
    const Blob& blob() const override { return blob_; }
    bool hasMore() const override { return offset_ < blob_.size(); }
    std::uint64_t offset() const override { return offset_; }

    void setOffset(std::uint64_t offset) override {
        if constexpr (!Concrete::rawFormat) {
            if (offset >= blob_.size()) {
                throw StreamErrors::prematureEnd(Concrete::component(), "setOffset");
            }
        }
        offset_ = offset;
    }

    void rewind() override { offset_ = 0; }

    // For a reader that takes several fixed-size numbers with one bounds test: the next
    // count bytes, taken, or null (nothing taken) when fewer are left.
    const std::uint8_t* takeRun(std::uint64_t count) noexcept {
        if (!available(count)) {
            return nullptr;
        }
        const std::uint8_t* const begin = blob_.data() + offset_;
        offset_ += count;
        return begin;
    }
    // The number held by the bytes at the given place of a run, in the format's order.
    template <typename Number>
    Number numberAt(const std::uint8_t* bytes) const noexcept {
        return StreamLayout::load<Number>(bytes, swapping());
    }
    // The next count bytes, taken; when fewer are left, the error of the read named
    // operation, nothing taken.
    const std::uint8_t* takeBytes(std::uint64_t count, const char* operation) {
        const std::uint8_t* const begin = takeRun(count);
        if (begin == nullptr) {
            fail(operation);
        }
        return begin;
    }

protected:
    StreamBlobDecoding(const Blob& blob, bool swap) noexcept : swap_(swap), blob_(blob) {}

private:
    friend class StreamLayoutReading<StreamBlobDecoding<Concrete>, StreamDecoding>;

    static const std::string& codecNameText() noexcept {
        return Concrete::rawFormat ? StreamCodecNames::Raw : StreamCodecNames::Binary;
    }

    bool swapping() const noexcept { return !Concrete::rawFormat && swap_; }

    bool available(std::uint64_t count) const noexcept {
        return StreamLayout::fitsWithin(blob_.size(), offset_, count);
    }

    [[noreturn]] void fail(const char* operation) const {
        throw StreamErrors::prematureEnd(Concrete::component(), Concrete::rawFormat ? "_checkEOS" : operation);
    }

    void take(std::uint8_t* bytes, std::uint64_t count, const char* operation) {
        if (!available(count)) {
            fail(operation);
        }
        copyBytesAt(blob_, bytes, count, offset_);
        offset_ += count;
    }

    // One block copy of the elements that are there (in the raw format all or none).
    template <typename Number>
    void takeArray(Number* values, std::uint64_t count, const char* operation) {
        const std::uint64_t room = available(0) ? (blob_.size() - offset_) / sizeof(Number) : 0;
        if constexpr (Concrete::rawFormat) {
            if (!available(0) || count > room) {
                fail(operation);
            }
        }
        const std::uint64_t stored = std::min(count, room);
        copyBytesAt(blob_, values, stored * sizeof(Number), offset_);
        offset_ += stored * sizeof(Number);
        if (swapping()) {
            StreamLayout::reverseEach<Number>(values, stored);
        }
        if (stored < count) {
            fail(operation);
        }
    }

    // The claimed length is compared with the bytes left before anything is made.
    template <typename Container>
    Container takePayload(std::uint64_t length, const char* operation) {
        const std::uint8_t* const begin = takeBytes(length, operation);
        return Container(begin, begin + length);
    }

    bool swap_;
    const Blob& blob_;
    std::uint64_t offset_ = 0;
};

}  // namespace Zorun
