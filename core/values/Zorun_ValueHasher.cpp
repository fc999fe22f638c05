/*
 * Feeds a value's type identity and then its binary form into one caller-owned hashing object.
 */
#include "core/values/Zorun_ValueHasher.h"

#include "core/streams/Zorun_StreamHasher.h"
#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_ValueWriter.h"

namespace Zorun {

void ValueHasher::hash(const std::shared_ptr<Value>& value, const std::shared_ptr<Hashing>& hashing) {
    const std::shared_ptr<StreamWriting> stream = StreamHasher::make(hashing);
    // Clears earlier input, so the digest depends on this value alone.
    hashing->reset();
    const UUId::Bytes runtimeId = value->type()->runtimeId().bytes();
    hashing->update(runtimeId.data(), runtimeId.size());
    ValueWriter::write(value, stream);
}

}  // namespace Zorun
