#pragma once

#include "core/streams/Zorun_StreamBinaryEncoder.h"
#include "core/streams/Zorun_StreamEncoding.h"
#include "core/streams/Zorun_StreamTokenWriting.h"

#include <memory>
#include <string>

namespace Zorun {

// Writes the "StreamTokenBinary" format into a Blob of its own, through a binary
// encoder that holds the Blob and the ended state. After endEncoding every write
// throws StreamErrors code 1 and appends nothing.
class StreamTokenBinaryEncoder final
    : public StreamTokenWriting<StreamTokenBinaryEncoder, StreamEncoding, StreamBinaryEncoder> {
public:
    // An encoder with an empty Blob, not ended.
    static std::shared_ptr<StreamTokenBinaryEncoder> make();

    explicit StreamTokenBinaryEncoder(std::shared_ptr<StreamBinaryEncoder> inner) noexcept;

    // Hands over the Blob; a second call throws code 1 from the binary encoder.
    Blob endEncoding() override;
    bool isEnded() const override;

private:
    friend class StreamTokenWriting<StreamTokenBinaryEncoder, StreamEncoding, StreamBinaryEncoder>;
    void open(const char* operation) const;
};

}  // namespace Zorun
