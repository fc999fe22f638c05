#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace Zorun {

// Room for the many number values that one read makes: the values are built in blocks,
// each one allocation with one control block shared by every value in it, so that a
// value costs no allocation of its own. A block is released when the last value in it
// is; the blocks grow from one slot to BlockSlots (or the smaller limit given), so a
// read of few numbers keeps little room. Only the number values use it: they hold nothing that needs releasing,
// so their storage is released with the block without their destructors being run.
// Not for use by two threads at once; the values it makes may go anywhere.
class ValueNumberArena {
public:
    // The room of one number value.
    static constexpr std::size_t SlotSize = 16;
    static constexpr std::size_t FirstBlockSlots = 1;
    static constexpr std::size_t BlockSlots = 256;

    // Blocks of at most maxBlockSlots slots (1 to BlockSlots): a smaller limit keeps
    // less room alive for each value that outlives the others of its block.
    explicit ValueNumberArena(std::size_t maxBlockSlots = BlockSlots) noexcept
        : maxBlockSlots_(maxBlockSlots < 1 ? 1 : maxBlockSlots > BlockSlots ? BlockSlots : maxBlockSlots) {}

    // The value built by construct (given the address of a free slot, it builds the value
    // there and returns it), sharing the ownership of its block.
    template <typename Concrete, typename Construct>
    std::shared_ptr<Concrete> make(Construct&& construct) {
        static_assert(sizeof(Concrete) <= SlotSize && alignof(Concrete) <= alignof(Slot));
        if (used_ == capacity_) {
            grow();
        }
        Concrete* const value = construct(static_cast<void*>(block_[used_].bytes));
        ++used_;
        return std::shared_ptr<Concrete>(block_, value);
    }

    // Room for count values side by side (1 to BlockSlots): the first of count free slots
    // and the block that owns them, from the current block when it has them left, else
    // from a new one of at least count slots.
    struct SlotRun {
        std::shared_ptr<const void> block;
        std::byte* first;
    };
    SlotRun takeSlots(std::size_t count);

private:
    struct alignas(SlotSize) Slot {
        std::byte bytes[SlotSize];
    };

    // A new block of at least minimumSlots, twice the last one up to the limit.
    void grow(std::size_t minimumSlots = 1);

    const std::size_t maxBlockSlots_;
    std::shared_ptr<Slot[]> block_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace Zorun
