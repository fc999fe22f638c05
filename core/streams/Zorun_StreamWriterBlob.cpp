/*
 * Appends each write to the end of a growing blob, whose size serves as the offset, so no separate
 * counter exists.
 */
#include "core/streams/Zorun_StreamWriterBlob.h"

#include "core/streams/Zorun_BlobBytes.h"

namespace Zorun {

std::shared_ptr<StreamWriterBlob> StreamWriterBlob::make() { return std::make_shared<StreamWriterBlob>(); }

void StreamWriterBlob::write(const std::uint8_t* bytes, std::uint64_t size) { appendBytesToVector(blob, bytes, size); }

std::uint64_t StreamWriterBlob::offset() const { return blob.size(); }

}  // namespace Zorun
