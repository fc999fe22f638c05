#include "core/streams/Zorun_StreamReaderBlob.h"

#include "core/streams/Zorun_BlobBytes.h"
#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamLayout.h"

#include <string>

namespace Zorun {

namespace {
const std::string StreamReaderBlobComponent = "Zorun.StreamReaderBlob";
}

std::shared_ptr<StreamReaderBlob> StreamReaderBlob::make(const Blob& blob) {
    return std::make_shared<StreamReaderBlob>(blob);
}

StreamReaderBlob::StreamReaderBlob(const Blob& blob) noexcept : blob_(blob) {}

void StreamReaderBlob::read(std::uint8_t* bytes, std::uint64_t size) {
    if (!StreamLayout::fitsWithin(blob_.size(), offset_, size)) {
        throw StreamErrors::prematureEnd(StreamReaderBlobComponent, "read");
    }
    copyBytesAt(blob_, bytes, size, offset_);
    offset_ += size;
}

std::uint64_t StreamReaderBlob::offset() const { return offset_; }

}  // namespace Zorun
