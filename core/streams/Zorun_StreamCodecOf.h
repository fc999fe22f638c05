#pragma once

#include "core/streams/Zorun_StreamCodecInstancing.h"

#include <memory>
#include <string>

namespace Zorun {

// The factory of one format, whose streams are Encoder, Decoder and Sizer (each made
// by its static make) and whose name is Name.
template <const std::string& Name, typename Encoder, typename Decoder, typename Sizer>
class StreamCodecOf : public StreamCodecInstancing {
public:
    std::string name() const override { return Name; }
    std::shared_ptr<StreamEncoding> createEncoder() const override { return Encoder::make(); }
    std::shared_ptr<StreamDecoding> createDecoder(const Blob& blob) const override { return Decoder::make(blob); }
    std::shared_ptr<StreamSizing> createSizer() const override { return Sizer::make(); }
};

}  // namespace Zorun
