#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// Puts a value into bytes through a stream codec.
class ValueEncoder {
public:
    ValueEncoder() = delete;

    // The value's binary form (ValueWriter) written by a fresh encoder of the codec,
    // handed over by endEncoding. The errors of the writer and the codec pass through;
    // a failed encoding leaves no partial blob.
    static Blob encode(const std::shared_ptr<Value>& value, const std::shared_ptr<StreamCodecInstancing>& codec);
};

}  // namespace Zorun
