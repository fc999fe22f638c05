#include "core/streams/Zorun_StreamTokenBinaryDecoder.h"

#include "core/foundation/Zorun_GeneralErrors.h"

namespace Zorun {

namespace {
const std::string StreamTokenBinaryDecoderComponent = "Zorun.StreamTokenBinaryDecoder";
}

std::shared_ptr<StreamTokenBinaryDecoder> StreamTokenBinaryDecoder::make(const Blob& blob) {
    return std::make_shared<StreamTokenBinaryDecoder>(StreamBinaryDecoder::make(blob));
}

StreamTokenBinaryDecoder::StreamTokenBinaryDecoder(std::shared_ptr<StreamBinaryDecoder> inner) noexcept
    : StreamTokenReading(std::move(inner)) {}

const Blob& StreamTokenBinaryDecoder::blob() const { return inner().blob(); }

bool StreamTokenBinaryDecoder::hasMore() const { return inner().hasMore(); }

std::uint64_t StreamTokenBinaryDecoder::offset() const { return inner().offset(); }

void StreamTokenBinaryDecoder::setOffset(std::uint64_t offset) { inner().setOffset(offset); }

void StreamTokenBinaryDecoder::rewind() { inner().rewind(); }

const std::string& StreamTokenBinaryDecoder::component() noexcept { return StreamTokenBinaryDecoderComponent; }

void StreamTokenBinaryDecoder::checkCount(std::uint64_t count, std::uint64_t size) const {
    ZORUN_ASSERT(StreamTokenBinaryDecoderComponent, count == size);
}

}  // namespace Zorun
