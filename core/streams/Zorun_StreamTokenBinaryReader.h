#pragma once

#include "core/streams/Zorun_StreamBinaryReader.h"
#include "core/streams/Zorun_StreamReading.h"
#include "core/streams/Zorun_StreamTokenReading.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

// Reads the "StreamTokenBinary" format from a byte source, through a binary reader,
// with the token checks and errors of the token-binary decoder; the source's errors
// reading a value pass through.
class StreamTokenBinaryReader final
    : public StreamTokenReading<StreamTokenBinaryReader, StreamReading, StreamBinaryReader> {
public:
    // A reader consuming the source, which it keeps alive.
    static std::shared_ptr<StreamTokenBinaryReader> make(std::shared_ptr<StreamRawReading> source);

    explicit StreamTokenBinaryReader(std::shared_ptr<StreamBinaryReader> inner) noexcept;

private:
    friend class StreamTokenReading<StreamTokenBinaryReader, StreamReading, StreamBinaryReader>;
    static const std::string& component() noexcept;
    void checkCount(std::uint64_t count, std::uint64_t size) const;
};

}  // namespace Zorun
