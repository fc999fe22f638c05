/*
 * Copies bytes into a shared-memory segment at a running offset; after a rewind, writes overwrite
 * from the start.
 */
#include "core/streams/Zorun_StreamWriterSharedMemory.h"

#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamLayout.h"

#include <cstring>
#include <string>
#include <utility>

namespace Zorun {

namespace {
const std::string StreamWriterSharedMemoryComponent = "Zorun.StreamWriterSharedMemory";
}

std::shared_ptr<StreamWriterSharedMemory> StreamWriterSharedMemory::make(std::shared_ptr<SharedMemory> memory) {
    return std::make_shared<StreamWriterSharedMemory>(std::move(memory));
}

StreamWriterSharedMemory::StreamWriterSharedMemory(std::shared_ptr<SharedMemory> memory) noexcept
    : memory_(std::move(memory)) {}

void StreamWriterSharedMemory::write(const std::uint8_t* bytes, std::uint64_t size) {
    // In a 16-byte segment at offset 12, 4 bytes fit and move the offset to 16, while 5 throw and
    // leave it at 12.
    if (!StreamLayout::fitsWithin(memory_->size(), offset_, size)) {
        throw StreamErrors::prematureEnd(StreamWriterSharedMemoryComponent, "write");
    }
    // An empty write may come with a null pointer, which memcpy does not allow even for size 0.
    if (size != 0) {
        std::memcpy(static_cast<std::uint8_t*>(memory_->address()) + offset_, bytes, size);
    }
    offset_ += size;
}

std::uint64_t StreamWriterSharedMemory::offset() const { return offset_; }

void StreamWriterSharedMemory::rewind() noexcept { offset_ = 0; }

}  // namespace Zorun
