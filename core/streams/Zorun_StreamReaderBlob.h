#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/streams/Zorun_StreamRawReading.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// A byte source over a Blob held by the caller, who keeps it alive and unchanged
// while the source is used.
class StreamReaderBlob final : public StreamRawReading {
public:
    static std::shared_ptr<StreamReaderBlob> make(const Blob& blob);
    static std::shared_ptr<StreamReaderBlob> make(Blob&&) = delete;

    explicit StreamReaderBlob(const Blob& blob) noexcept;

    // Copies the next size bytes, or throws StreamErrors code 2 ("read") when fewer
    // remain, copying nothing and leaving the offset.
    void read(std::uint8_t* bytes, std::uint64_t size) override;
    // The bytes read so far.
    std::uint64_t offset() const override;

private:
    const Blob& blob_;
    std::uint64_t offset_ = 0;
};

}  // namespace Zorun
