#pragma once

#include "core/foundation/Zorun_Hashing.h"
#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// Digests a value with its type identity, so that equal values of one type give one
// digest and equal contents of different types differ.
class ValueHasher {
public:
    ValueHasher() = delete;

    // Resets the hashing object, feeds it the 16 bytes of the runtime id of the value's
    // type, then the value's binary form (ValueWriter through a StreamHasher). The caller
    // reads the digest from the hashing object; the writer's errors pass through.
    static void hash(const std::shared_ptr<Value>& value, const std::shared_ptr<Hashing>& hashing);
};

}  // namespace Zorun
