/*
 * Turns a value into bytes: a fresh encoder receives what ValueWriter writes, then endEncoding
 * hands over the finished blob.
 */
#include "core/values/Zorun_ValueEncoder.h"

#include "core/values/Zorun_ValueWriter.h"

namespace Zorun {

Blob ValueEncoder::encode(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamCodecInstancing>& codec) {
    const std::shared_ptr<StreamEncoding> encoder = codec->createEncoder();
    ValueWriter::write(value, encoder);
    return encoder->endEncoding();
}

}  // namespace Zorun
