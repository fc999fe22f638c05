#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string>

namespace Zorun {

class ValueString;

// Room for the many short string values that one read makes: the values are built in
// blocks, each one allocation with one control block shared by every value in it, so
// that a value costs no allocation of its own. A block is released, and the values in
// it destroyed, when the last value in it is; the blocks grow from one slot to
// BlockSlots, so a read of few strings keeps little room. Only texts whose bytes lie
// inside the string object are kept here, so that a value outliving the others of its
// block keeps at most the block's own bytes alive. Not for use by two threads at once;
// the values it makes may go anywhere.
class ValueStringArena {
public:
    static constexpr std::size_t FirstBlockSlots = 1;
    static constexpr std::size_t BlockSlots = 32;

    // The longest text a string object holds inside itself (that of an empty string);
    // worked out at start-up, since not every compiler takes it as a constant.
    static inline const std::size_t InlineTextLength = std::string().capacity();

    // Whether the text's bytes lie inside the string object (a short text), so that a
    // value holding it may be kept here.
    static bool holdsBytesInline(const std::string& text) noexcept {
        const std::less<const void*> before;
        return !before(text.data(), &text) && before(text.data(), &text + 1);
    }

    // The value built by construct (given the address of a free slot, it builds the value
    // there and returns it), sharing the ownership of its block. An error from construct
    // passes through and leaves the slot free.
    template <typename Construct>
    std::shared_ptr<ValueString> make(Construct&& construct) {
        if (used_ == capacity_) {
            grow();
        }
        Slot& slot = block_[used_];
        ValueString* const value = construct(static_cast<void*>(slot.bytes));
        slot.built = true;
        ++used_;
        return std::shared_ptr<ValueString>(block_, value);
    }

private:
    // The room of one value, destroyed with its block when a value was built in it.
    struct Slot {
        Slot() noexcept {}
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        ~Slot();

        bool built = false;
        alignas(std::max_align_t) std::byte bytes[64];
    };

    // A new block, twice the last one up to BlockSlots.
    void grow();

    std::shared_ptr<Slot[]> block_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace Zorun
