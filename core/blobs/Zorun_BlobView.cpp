/*
 * Reads a blob as an array of equally sized elements. Both make functions refuse an element of 0
 * bytes, and the one that takes a count allocates a blob and hands it to the other, which derives
 * the count from the size. Reads through at then share one decoder, moved to the element's offset
 * each time.
 */
#include "core/blobs/Zorun_BlobView.h"

#include "core/blobs/Zorun_BlobLayoutErrors.h"
#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/streams/Zorun_StreamBinaryDecoder.h"
#include "core/values/Zorun_ValueBlob.h"
#include "core/values/Zorun_ValueReader.h"

#include <limits>
#include <utility>

namespace Zorun {

namespace {
const std::string BlobViewComponent = "Zorun.BlobView";

// The byte count of one element, refused when 0 so that nothing divides by it.
std::uint64_t blobViewElementByteCount(const BlobLayout& blobLayout) {
    const std::uint64_t byteCount = blobLayout.byteCount();
    if (byteCount == 0) {
        throw BlobLayoutErrors::componentOutOfRange(BlobViewComponent);
    }
    return byteCount;
}
}  // namespace

// The later initializers read the members encoderLayout_ and blob_, not the parameters, which are
// already moved from; this relies on those two members being declared first.
BlobView::BlobView(Token, std::shared_ptr<BlobEncoderLayout> encoderLayout, std::shared_ptr<ValueBlob> blob,
                   std::uint64_t count)
    : encoderLayout_(std::move(encoderLayout)),
      blob_(std::move(blob)),
      count_(count),
      elementByteCount_(encoderLayout_->blobLayout().byteCount()),
      decoder_(StreamBinaryDecoder::make(std::as_const(*blob_).blob())) {}

std::shared_ptr<BlobView> BlobView::make(const BlobLayout& blobLayout, std::shared_ptr<ValueBlob> blob) {
    const std::uint64_t elementByteCount = blobViewElementByteCount(blobLayout);
    const std::uint64_t size = blob->blob().size();
    // A remainder would leave a partial element at the end. With 12-byte elements, 36 bytes give a
    // count of 3 and 40 are refused; an empty blob gives a count of 0.
    if (size % elementByteCount != 0) {
        throw BlobLayoutErrors::sizeNotMultipleOfElement(BlobViewComponent, size, elementByteCount);
    }
    return std::make_shared<BlobView>(Token{}, BlobEncoderLayout::make(blobLayout), std::move(blob),
                                      size / elementByteCount);
}

std::shared_ptr<BlobView> BlobView::make(const BlobLayout& blobLayout, std::uint64_t count) {
    const std::uint64_t elementByteCount = blobViewElementByteCount(blobLayout);
    // Dividing the maximum tests the product without computing it. For 8-byte elements a count of
    // 2^61 is refused, where the multiplication would wrap to 0.
    if (count > std::numeric_limits<std::uint64_t>::max() / elementByteCount) {
        throw BlobLayoutErrors::sizeExceeds64Bits(BlobViewComponent, count, elementByteCount);
    }
    return make(blobLayout, ValueBlob::make(count * elementByteCount));
}

std::shared_ptr<Value> BlobView::at(std::uint64_t index) const {
    if (index >= count_) {
        throw ContainerErrors::indexOutOfRange(BlobViewComponent, "at", index);
    }
    // The position is set from the index on every read, so elements can be read in any order. As
    // index is below count, the element ends inside the size measured by make: index 2 of 12-byte
    // elements covers bytes 24 to 35.
    decoder_->setOffset(index * elementByteCount_);
    // The value reader reads a number, or a vec's numbers in one array read, exactly
    // as the element's stream operations of the binary format lay them out.
    return ValueReader::read(encoderLayout_->type(), decoder_, nullptr, false);
}

}  // namespace Zorun
