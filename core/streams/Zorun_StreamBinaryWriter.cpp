/*
 * Creates binary writers over a shared byte sink, passing on the host's byte order so that the
 * output is little-endian everywhere.
 */
#include "core/streams/Zorun_StreamBinaryWriter.h"

namespace Zorun {

std::shared_ptr<StreamBinaryWriter> StreamBinaryWriter::make(std::shared_ptr<StreamRawWriting> sink) {
    return std::make_shared<StreamBinaryWriter>(std::move(sink), StreamLayout::hostIsBigEndian);
}

StreamBinaryWriter::StreamBinaryWriter(std::shared_ptr<StreamRawWriting> sink, bool swap)
    : StreamSinkWriting(std::move(sink), swap) {}

}  // namespace Zorun
