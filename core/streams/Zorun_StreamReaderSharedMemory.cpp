#include "core/streams/Zorun_StreamReaderSharedMemory.h"

#include "core/streams/Zorun_StreamErrors.h"
#include "core/streams/Zorun_StreamLayout.h"

#include <cstring>
#include <string>
#include <utility>

namespace Zorun {

namespace {
const std::string StreamReaderSharedMemoryComponent = "Zorun.StreamReaderSharedMemory";
}

std::shared_ptr<StreamReaderSharedMemory> StreamReaderSharedMemory::make(std::shared_ptr<SharedMemory> memory) {
    return std::make_shared<StreamReaderSharedMemory>(std::move(memory));
}

StreamReaderSharedMemory::StreamReaderSharedMemory(std::shared_ptr<SharedMemory> memory) noexcept
    : memory_(std::move(memory)) {}

void StreamReaderSharedMemory::read(std::uint8_t* bytes, std::uint64_t size) {
    if (!StreamLayout::fitsWithin(memory_->size(), offset_, size)) {
        throw StreamErrors::prematureEnd(StreamReaderSharedMemoryComponent, "read");
    }
    if (size != 0) {
        std::memcpy(bytes, static_cast<const std::uint8_t*>(memory_->address()) + offset_, size);
    }
    offset_ += size;
}

std::uint64_t StreamReaderSharedMemory::offset() const { return offset_; }

void StreamReaderSharedMemory::rewind() noexcept { offset_ = 0; }

}  // namespace Zorun
