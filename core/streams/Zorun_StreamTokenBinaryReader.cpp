/*
 * Builds the token reader over a binary reader of the given source and supplies what the shared
 * reading template asks for: the component name for token errors and the count check.
 */
#include "core/streams/Zorun_StreamTokenBinaryReader.h"

#include "core/foundation/Zorun_GeneralErrors.h"

namespace Zorun {

namespace {
const std::string StreamTokenBinaryReaderComponent = "Zorun.StreamTokenBinaryReader";
}

std::shared_ptr<StreamTokenBinaryReader> StreamTokenBinaryReader::make(std::shared_ptr<StreamRawReading> source) {
    return std::make_shared<StreamTokenBinaryReader>(StreamBinaryReader::make(std::move(source)));
}

StreamTokenBinaryReader::StreamTokenBinaryReader(std::shared_ptr<StreamBinaryReader> inner) noexcept
    : StreamTokenReading(std::move(inner)) {}

const std::string& StreamTokenBinaryReader::component() noexcept { return StreamTokenBinaryReaderComponent; }

// An array stored with 3 elements but requested with 4 fails here, its tokens and count already
// consumed.
void StreamTokenBinaryReader::checkCount(std::uint64_t count, std::uint64_t size) const {
    ZORUN_ASSERT(StreamTokenBinaryReaderComponent, count == size);
}

}  // namespace Zorun
