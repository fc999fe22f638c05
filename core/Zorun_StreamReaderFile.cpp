/*
 * Reads a file's bytes in sequence through a binary std::ifstream. make throws if the file cannot
 * be opened, so the reader it returns starts with an open stream.
 */
#include "Zorun_StreamReaderFile.h"

#include "Zorun_StreamErrors.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Zorun {

namespace {
const std::string StreamReaderFileComponent = "Zorun.StreamReaderFile";
}

std::shared_ptr<StreamReaderFile> StreamReaderFile::make(const std::string& path) {
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.is_open()) {
        throw StreamErrors::failToOpen(StreamReaderFileComponent, path);
    }
    return std::make_shared<StreamReaderFile>(std::move(stream));
}

StreamReaderFile::StreamReaderFile(std::ifstream stream) noexcept : stream_(std::move(stream)) {}

// A request larger than one stream call can carry goes in several calls.
void StreamReaderFile::read(std::uint8_t* bytes, std::uint64_t size) {
    constexpr auto largestCall = static_cast<std::uint64_t>(std::numeric_limits<std::streamsize>::max());
    // A size of 0 still makes one call, which passes because gcount is then 0 as well.
    do {
        const std::uint64_t piece = std::min(size, largestCall);
        stream_.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(piece));
        // A short count means that the file ended or failed early. The bytes already read stay in
        // the caller's buffer.
        if (static_cast<std::uint64_t>(stream_.gcount()) != piece) {
            throw StreamErrors::prematureEnd(StreamReaderFileComponent, "read");
        }
        bytes += piece;
        size -= piece;
    } while (size != 0);
}

std::uint64_t StreamReaderFile::offset() const {
    return static_cast<std::uint64_t>(static_cast<std::streamoff>(stream_.tellg()));
}

void StreamReaderFile::close() { stream_.close(); }

}  // namespace Zorun
