/*
 * Destroys the values built in the arena's slots and starts new blocks.
 */
#include "core/values/Zorun_ValueStringArena.h"

#include "core/values/Zorun_ValueString.h"

#include <algorithm>

namespace Zorun {

ValueStringArena::Slot::~Slot() {
    if (built) {
        std::launder(reinterpret_cast<ValueString*>(bytes))->~ValueString();
    }
}

void ValueStringArena::grow() {
    static_assert(sizeof(ValueString) <= sizeof(Slot::bytes) && alignof(ValueString) <= alignof(std::max_align_t));
    // Capacities run 1, 2, 4, 8, 16, 32, then stay at 32.
    const std::size_t capacity = capacity_ == 0 ? FirstBlockSlots : std::min(capacity_ * 2, BlockSlots);
    // The full block lives on through the values that share it.
    block_ = std::make_shared_for_overwrite<Slot[]>(capacity);
    capacity_ = capacity;
    used_ = 0;
}

}  // namespace Zorun
