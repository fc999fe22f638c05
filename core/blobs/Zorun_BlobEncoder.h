#pragma once

#include "core/blobs/Zorun_BlobEncoderLayout.h"
#include "core/blobs/Zorun_BlobLayout.h"

#include <memory>

namespace Zorun {

class StreamBinaryEncoder;
class Value;
class ValueBlob;

// Builds a blob of a layout one element at a time, in the form a BlobView of the same
// layout reads back: the elements' numbers fixed-width and little-endian, back to
// back, without header or padding. Open from make until endEncoding; never reset.
class BlobEncoder {
    struct Token {};

public:
    // Called by make only.
    BlobEncoder(Token, std::shared_ptr<BlobEncoderLayout> encoderLayout);

    // An encoder with no bytes; the panic of an unknown data type.
    static std::shared_ptr<BlobEncoder> make(const BlobLayout& blobLayout);

    const std::shared_ptr<BlobEncoderLayout>& encoderLayout() const noexcept { return encoderLayout_; }
    const BlobLayout& blobLayout() const noexcept { return encoderLayout_->blobLayout(); }

    // Appends one element. The value must be of the encoder layout's type: TypeErrors
    // code 110 "expected <type>, got <value's type> [write]." otherwise (ContainerErrors
    // code 0 for null), nothing written; StreamErrors code 1 after endEncoding.
    void write(const std::shared_ptr<Value>& value);
    // Ends the encoder and returns its bytes (moved) as a new blob value; StreamErrors
    // code 1 "Stream is ended [endEncoding]." when called again.
    std::shared_ptr<ValueBlob> endEncoding();

private:
    const std::shared_ptr<BlobEncoderLayout> encoderLayout_;
    const std::shared_ptr<StreamBinaryEncoder> encoder_;
};

}  // namespace Zorun
