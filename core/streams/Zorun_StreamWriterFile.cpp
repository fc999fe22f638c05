#include "core/streams/Zorun_StreamWriterFile.h"

#include "core/streams/Zorun_StreamErrors.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Zorun {

namespace {
const std::string StreamWriterFileComponent = "Zorun.StreamWriterFile";
}

std::shared_ptr<StreamWriterFile> StreamWriterFile::make(const std::string& path) {
    // The system reads a path up to its first zero byte: a path holding one would
    // open another file than the one named, so it is not opened at all.
    if (path.find('\0') != std::string::npos) {
        throw StreamErrors::failToOpen(StreamWriterFileComponent, path);
    }
    std::ofstream stream(path, std::ios::out | std::ios::binary);
    if (!stream.is_open()) {
        throw StreamErrors::failToOpen(StreamWriterFileComponent, path);
    }
    return std::make_shared<StreamWriterFile>(std::move(stream));
}

StreamWriterFile::StreamWriterFile(std::ofstream stream) noexcept : stream_(std::move(stream)) {}

// No buffer holds more bytes than one stream call can take, so a larger request
// cannot be met.
void StreamWriterFile::write(const std::uint8_t* bytes, std::uint64_t size) {
    constexpr auto largestCall = static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max());
    stream_.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(std::min(size, largestCall)));
    if (!stream_.good() || size > largestCall) {
        throw StreamErrors::prematureEnd(StreamWriterFileComponent, "write");
    }
}

std::uint64_t StreamWriterFile::offset() const {
    return static_cast<std::uint64_t>(static_cast<std::streamoff>(stream_.tellp()));
}

// A failure that an earlier write reported is not reported again; a flush that fails
// here is the first news of lost bytes.
void StreamWriterFile::close() {
    if (!stream_.is_open()) {
        return;
    }
    const bool failedBefore = stream_.fail();
    stream_.close();
    if (stream_.fail() && !failedBefore) {
        throw StreamErrors::prematureEnd(StreamWriterFileComponent, "close");
    }
}

}  // namespace Zorun
