#pragma once

#include "core/streams/Zorun_StreamRawWriting.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace Zorun {

// A byte sink into a file opened for binary output, created or cut to length 0.
class StreamWriterFile final : public StreamRawWriting {
public:
    // Opens the file; throws StreamErrors code 0 when it cannot be opened or created, or
    // when the path holds a zero byte.
    static std::shared_ptr<StreamWriterFile> make(const std::string& path);

    explicit StreamWriterFile(std::ofstream stream) noexcept;

    // Writes the bytes, or throws StreamErrors code 2 ("write") when the file stream
    // fails; once failed, every later write fails too.
    void write(const std::uint8_t* bytes, std::uint64_t size) override;
    // The write position; all bits set once the sink has failed.
    std::uint64_t offset() const override;

    // Flushes and closes the file. Throws StreamErrors code 2 ("close") when the bytes
    // still buffered cannot be written out (the file is closed all the same); closing
    // a closed file does nothing. Later writes of one byte or more fail.
    void close();

private:
    mutable std::ofstream stream_;
};

}  // namespace Zorun
