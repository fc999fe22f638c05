#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/streams/Zorun_StreamRawWriting.h"

#include <cstdint>
#include <memory>

namespace Zorun {

// A byte sink into a Blob that it owns and grows; never fails.
class StreamWriterBlob final : public StreamRawWriting {
public:
    static std::shared_ptr<StreamWriterBlob> make();

    // Appends the bytes to blob.
    void write(const std::uint8_t* bytes, std::uint64_t size) override;
    // The size of blob.
    std::uint64_t offset() const override;

    // Every byte written so far; writing may go on afterwards.
    Blob blob;
};

}  // namespace Zorun
