#include "core/streams/Zorun_StreamRawWriter.h"

namespace Zorun {

std::shared_ptr<StreamRawWriter> StreamRawWriter::make(std::shared_ptr<StreamRawWriting> sink) {
    return std::make_shared<StreamRawWriter>(std::move(sink));
}

StreamRawWriter::StreamRawWriter(std::shared_ptr<StreamRawWriting> sink)
    : StreamSinkWriting(std::move(sink), false) {}

}  // namespace Zorun
