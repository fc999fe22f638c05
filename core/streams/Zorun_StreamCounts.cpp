/*
 * Rejects a claimed item count that the rest of a decoder's Blob cannot hold.
 */
#include "core/streams/Zorun_StreamCounts.h"

#include "core/streams/Zorun_StreamDecoding.h"
#include "core/streams/Zorun_StreamErrors.h"

namespace Zorun {

void checkCountAgainstRemaining(const StreamDecoding* decoding, std::uint64_t count, const std::string& component,
                                const std::string& context) {
    if (decoding == nullptr) {
        return;
    }
    const std::uint64_t size = decoding->blob().size();
    const std::uint64_t offset = decoding->offset();
    // Testing the offset first keeps size - offset from wrapping; with size 10 and offset 4, count
    // 6 passes and 7 throws.
    if (offset > size || count > size - offset) {
        throw StreamErrors::prematureEnd(component, context);
    }
}

}  // namespace Zorun
