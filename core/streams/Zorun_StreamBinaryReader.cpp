/*
 * Creates binary readers over a shared byte source and has numbers reversed only on a big-endian
 * host; the reading itself is inherited.
 */
#include "core/streams/Zorun_StreamBinaryReader.h"

namespace Zorun {

std::shared_ptr<StreamBinaryReader> StreamBinaryReader::make(std::shared_ptr<StreamRawReading> source) {
    return std::make_shared<StreamBinaryReader>(std::move(source), StreamLayout::hostIsBigEndian);
}

StreamBinaryReader::StreamBinaryReader(std::shared_ptr<StreamRawReading> source, bool swap)
    : StreamSourceReading(std::move(source), swap) {}

}  // namespace Zorun
