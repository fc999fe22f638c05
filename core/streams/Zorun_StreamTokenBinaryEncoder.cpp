/*
 * Creates the token-binary encoder over a fresh binary encoder and forwards the end of encoding
 * and the ended state to it, so no second flag has to be kept in step here.
 */
#include "core/streams/Zorun_StreamTokenBinaryEncoder.h"

#include "core/streams/Zorun_StreamErrors.h"

namespace Zorun {

namespace {
const std::string StreamTokenBinaryEncoderComponent = "Zorun.StreamTokenBinaryEncoder";
}

std::shared_ptr<StreamTokenBinaryEncoder> StreamTokenBinaryEncoder::make() {
    return std::make_shared<StreamTokenBinaryEncoder>(StreamBinaryEncoder::make());
}

StreamTokenBinaryEncoder::StreamTokenBinaryEncoder(std::shared_ptr<StreamBinaryEncoder> inner) noexcept
    : StreamTokenWriting(std::move(inner)) {}

Blob StreamTokenBinaryEncoder::endEncoding() { return inner().endEncoding(); }

bool StreamTokenBinaryEncoder::isEnded() const { return inner().isEnded(); }

// Runs before the token goes out, so the error names the token-level operation rather than the
// inner byte write.
void StreamTokenBinaryEncoder::open(const char* operation) const {
    if (inner().isEnded()) {
        throw StreamErrors::streamIsEnded(StreamTokenBinaryEncoderComponent, operation);
    }
}

}  // namespace Zorun
