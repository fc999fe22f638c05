#pragma once

#include "core/foundation/Zorun_SharedMemory.h"
#include "core/streams/Zorun_StreamRawReading.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// A byte source over a mapped shared-memory segment, which stays mapped while the
// source lives.
class StreamReaderSharedMemory final : public StreamRawReading {
public:
    static std::shared_ptr<StreamReaderSharedMemory> make(std::shared_ptr<SharedMemory> memory);

    explicit StreamReaderSharedMemory(std::shared_ptr<SharedMemory> memory) noexcept;

    // Copies the next size bytes, or throws StreamErrors code 2 ("read") when fewer
    // remain before the end of the segment, copying nothing and leaving the offset.
    void read(std::uint8_t* bytes, std::uint64_t size) override;
    // The bytes read since creation or the last rewind.
    std::uint64_t offset() const override;

    // Back to the start of the segment.
    void rewind() noexcept;

private:
    std::shared_ptr<SharedMemory> memory_;
    std::uint64_t offset_ = 0;
};

}  // namespace Zorun
