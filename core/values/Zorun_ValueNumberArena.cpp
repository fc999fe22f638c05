#include "core/values/Zorun_ValueNumberArena.h"

#include <algorithm>

namespace Zorun {

ValueNumberArena::SlotRun ValueNumberArena::takeSlots(std::size_t count) {
    if (capacity_ - used_ < count) {
        grow(count);
    }
    std::byte* const first = block_[used_].bytes;
    used_ += count;
    return {block_, first};
}

void ValueNumberArena::grow(std::size_t minimumSlots) {
    const std::size_t doubled = capacity_ == 0 ? FirstBlockSlots : std::min(capacity_ * 2, maxBlockSlots_);
    const std::size_t capacity = std::max(doubled, minimumSlots);
    block_ = std::make_shared_for_overwrite<Slot[]>(capacity);
    capacity_ = capacity;
    used_ = 0;
}

}  // namespace Zorun
