#include "core/streams/Zorun_StreamRawReader.h"

namespace Zorun {

std::shared_ptr<StreamRawReader> StreamRawReader::make(std::shared_ptr<StreamRawReading> source) {
    return std::make_shared<StreamRawReader>(std::move(source));
}

StreamRawReader::StreamRawReader(std::shared_ptr<StreamRawReading> source)
    : StreamSourceReading(std::move(source), false) {}

}  // namespace Zorun
