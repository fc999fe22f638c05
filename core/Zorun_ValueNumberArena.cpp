/*
 * Replaces the arena's current block with an empty one of twice the slots, up to maxBlockSlots_.
 */
#include "Zorun_ValueNumberArena.h"

#include <algorithm>

namespace Zorun {

void ValueNumberArena::grow() {
    const std::size_t capacity = capacity_ == 0 ? FirstBlockSlots : std::min(capacity_ * 2, maxBlockSlots_);
    block_ = std::make_shared_for_overwrite<Slot[]>(capacity);
    capacity_ = capacity;
    used_ = 0;
}

}  // namespace Zorun
