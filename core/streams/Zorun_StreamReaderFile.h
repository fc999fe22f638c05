#pragma once

#include "core/streams/Zorun_StreamRawReading.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

namespace Zorun {

// A byte source over a file opened for binary input.
class StreamReaderFile final : public StreamRawReading {
public:
    // Opens the file; throws StreamErrors code 0 when it cannot be opened or the path
    // holds a zero byte.
    static std::shared_ptr<StreamReaderFile> make(const std::string& path);

    explicit StreamReaderFile(std::ifstream stream) noexcept;

    // Reads the next size bytes, or throws StreamErrors code 2 ("read") when the file
    // delivers fewer; the bytes delivered stay in place and the source stays failed.
    void read(std::uint8_t* bytes, std::uint64_t size) override;
    // The read position; all bits set once the source has failed.
    std::uint64_t offset() const override;

    // Closes the file; raises nothing. Later reads of one byte or more fail.
    void close();

private:
    mutable std::ifstream stream_;
};

}  // namespace Zorun
