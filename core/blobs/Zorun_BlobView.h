#pragma once

#include "core/blobs/Zorun_BlobEncoderLayout.h"
#include "core/blobs/Zorun_BlobLayout.h"

#include <cstdint>
#include <memory>

namespace Zorun {

class StreamBinaryDecoder;
class Value;
class ValueBlob;

// Reads the bytes of a blob as elements of a layout, one value per element (a number
// of the element type, or a vec of it for several components), in the binary stream
// format: fixed-width little-endian numbers packed back to back. The view keeps the
// blob alive and never writes it; every read sees the bytes as they are then. One
// thread at a time: a read moves the position of the view's one decoder.
class BlobView {
    struct Token {};

public:
    // Called by make only.
    BlobView(Token, std::shared_ptr<BlobEncoderLayout> encoderLayout, std::shared_ptr<ValueBlob> blob,
             std::uint64_t count);

    // The view of the blob. BlobLayoutErrors code 3 for a layout of 0 components, code 0
    // when the blob's size is not a multiple of the element's byte count; the panics of
    // an unknown data type.
    static std::shared_ptr<BlobView> make(const BlobLayout& blobLayout, std::shared_ptr<ValueBlob> blob);
    // The view of a new blob of count zero elements; the errors above, and
    // BlobLayoutErrors code 4 when the blob's size would exceed 64 bits.
    static std::shared_ptr<BlobView> make(const BlobLayout& blobLayout, std::uint64_t count);

    const std::shared_ptr<BlobEncoderLayout>& encoderLayout() const noexcept { return encoderLayout_; }
    const std::shared_ptr<ValueBlob>& blob() const noexcept { return blob_; }
    const BlobLayout& blobLayout() const noexcept { return encoderLayout_->blobLayout(); }
    // The number of elements.
    std::uint64_t count() const noexcept { return count_; }
    // The number of data-type values: count times components.
    std::uint64_t dataCount() const noexcept { return count_ * blobLayout().components; }

    // A new value of the element at the index, of the encoder layout's type;
    // ContainerErrors code -2 "Index <index> is out of range [at]." when the index is
    // not below count.
    std::shared_ptr<Value> at(std::uint64_t index) const;

private:
    const std::shared_ptr<BlobEncoderLayout> encoderLayout_;
    const std::shared_ptr<ValueBlob> blob_;
    const std::uint64_t count_;
    const std::uint64_t elementByteCount_;
    const std::shared_ptr<StreamBinaryDecoder> decoder_;
};

}  // namespace Zorun
