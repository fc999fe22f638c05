/*
 * Builds the token writer over a binary writer of the given sink; the token layout itself comes
 * from the shared writing template.
 */
#include "core/streams/Zorun_StreamTokenBinaryWriter.h"

namespace Zorun {

std::shared_ptr<StreamTokenBinaryWriter> StreamTokenBinaryWriter::make(std::shared_ptr<StreamRawWriting> sink) {
    return std::make_shared<StreamTokenBinaryWriter>(StreamBinaryWriter::make(std::move(sink)));
}

StreamTokenBinaryWriter::StreamTokenBinaryWriter(std::shared_ptr<StreamBinaryWriter> inner) noexcept
    : StreamTokenWriting(std::move(inner)) {}

}  // namespace Zorun
