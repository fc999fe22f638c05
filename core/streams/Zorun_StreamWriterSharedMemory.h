#pragma once

#include "core/foundation/Zorun_SharedMemory.h"
#include "core/streams/Zorun_StreamRawWriting.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// A byte sink into a mapped shared-memory segment, which stays mapped while the
// sink lives. The segment's bytes are never cleared here.
class StreamWriterSharedMemory final : public StreamRawWriting {
public:
    static std::shared_ptr<StreamWriterSharedMemory> make(std::shared_ptr<SharedMemory> memory);

    explicit StreamWriterSharedMemory(std::shared_ptr<SharedMemory> memory) noexcept;

    // Copies the bytes in at the offset, or throws StreamErrors code 2 ("write") when
    // they do not fit before the end of the segment, writing nothing.
    void write(const std::uint8_t* bytes, std::uint64_t size) override;
    // The bytes written since creation or the last rewind.
    std::uint64_t offset() const override;

    // Back to the start of the segment.
    void rewind() noexcept;

private:
    std::shared_ptr<SharedMemory> memory_;
    std::uint64_t offset_ = 0;
};

}  // namespace Zorun
