#pragma once

#include "core/foundation/Zorun_Blob.h"
#include "core/streams/Zorun_StreamCodecInstancing.h"
#include "core/types/Zorun_DefinitionsChecking.h"
#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// Takes a value of a known type back out of bytes through a stream codec.
class ValueDecoder {
public:
    ValueDecoder() = delete;

    // The value of the type that ValueReader reads, with the registry and packSized,
    // from a decoder of the codec over the blob from offset 0. Bytes left after the
    // value are ignored; the errors of the reader and the codec pass through.
    static std::shared_ptr<Value> decode(const Blob& blob, const std::shared_ptr<StreamCodecInstancing>& codec,
                                         const std::shared_ptr<Type>& type,
                                         const std::shared_ptr<const DefinitionsChecking>& definitions,
                                         bool packSized);
};

}  // namespace Zorun
