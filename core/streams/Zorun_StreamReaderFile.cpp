#include "core/streams/Zorun_StreamReaderFile.h"

#include "core/streams/Zorun_StreamErrors.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Zorun {

namespace {
const std::string StreamReaderFileComponent = "Zorun.StreamReaderFile";
}

std::shared_ptr<StreamReaderFile> StreamReaderFile::make(const std::string& path) {
    // The system reads a path up to its first zero byte: a path holding one would
    // open another file than the one named, so it is not opened at all.
    if (path.find('\0') != std::string::npos) {
        throw StreamErrors::failToOpen(StreamReaderFileComponent, path);
    }
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.is_open()) {
        throw StreamErrors::failToOpen(StreamReaderFileComponent, path);
    }
    return std::make_shared<StreamReaderFile>(std::move(stream));
}

StreamReaderFile::StreamReaderFile(std::ifstream stream) noexcept : stream_(std::move(stream)) {}

// No file holds more bytes than one stream call can ask for, so a larger request
// asks for that many and fails as short.
void StreamReaderFile::read(std::uint8_t* bytes, std::uint64_t size) {
    constexpr auto largestCall = static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max());
    stream_.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(std::min(size, largestCall)));
    if (static_cast<std::uint64_t>(stream_.gcount()) != size) {
        throw StreamErrors::prematureEnd(StreamReaderFileComponent, "read");
    }
}

std::uint64_t StreamReaderFile::offset() const {
    return static_cast<std::uint64_t>(static_cast<std::streamoff>(stream_.tellg()));
}

void StreamReaderFile::close() { stream_.close(); }

}  // namespace Zorun
