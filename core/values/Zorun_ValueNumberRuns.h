#pragma once

#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueNumberArena.h"
#include "core/values/Zorun_ValueNumbers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace Zorun {

// The number values of a vector read element by element, built side by side in the
// slots of a number arena: runs of RunSlots values each (the last one shorter), so that
// an element costs its slot and no pointer of its own. The element at an index is the
// value built there, sharing its block's ownership, or for a float or double the shared
// instance that make gives for that number; every call gives the same object. Unchanged
// once read, so several threads may read it at once.
class ValueNumberRuns {
public:
    static constexpr std::size_t RunSlots = ValueNumberArena::BlockSlots;

    // No elements.
    ValueNumberRuns() noexcept = default;

    // count values of the code built in the arena, their numbers given in order by
    // next(); an error from next passes through.
    template <TypeCode Code, typename Next>
    static ValueNumberRuns read(ValueNumberArena& arena, std::uint64_t count, Next&& next) {
        ValueNumberRuns runs;
        runs.elementAt_ = &elementAt<Code>;
        runs.valueAt_ = &valueAt<Code>;
        runs.code_ = Code;
        while (runs.size_ < count) {
            const std::size_t slots = static_cast<std::size_t>(std::min<std::uint64_t>(count - runs.size_, RunSlots));
            ValueNumberArena::SlotRun run = arena.takeSlots(slots);
            std::byte* const first = run.first;
            if (runs.size_ == 0) {
                runs.first_ = std::move(run);
            } else {
                runs.more_.push_back(std::move(run));
            }
            for (std::size_t slot = 0; slot < slots; ++slot) {
                ValueNumberOf<Code>::buildInSlot(first + slot * ValueNumberArena::SlotSize, next());
                ++runs.size_;
            }
        }
        return runs;
    }

    bool empty() const noexcept { return size_ == 0; }
    // The code the numbers were read as (Void for runs made empty by the constructor).
    TypeCode code() const noexcept { return code_; }
    std::uint64_t size() const noexcept { return size_; }
    // The element at the index, below the size.
    std::shared_ptr<Value> at(std::uint64_t index) const {
        const std::uint64_t run = index / RunSlots;
        return elementAt_(run == 0 ? first_ : more_[run - 1], static_cast<std::size_t>(index % RunSlots));
    }

    // Calls visit with each element in order, in place: the same objects as at, with no
    // owner made for each.
    template <typename Visit>
    void forEachValue(Visit&& visit) const {
        forEachSlot([this, &visit](const ValueNumberArena::SlotRun& run, std::size_t slot) { visit(valueAt_(run, slot)); });
    }

    // Calls visit with the number of each element in order, as the element at holds it,
    // read from its slot: Code is code().
    template <TypeCode Code, typename Visit>
    void forEachNumber(Visit&& visit) const {
        forEachSlot([&visit](const ValueNumberArena::SlotRun& run, std::size_t slot) {
            NumberOf<Code> number = builtAt<Code>(run, slot)->value();
            if (ValueNumberOf<Code>::mayBeShared(number)) [[unlikely]] {
                if (const std::shared_ptr<ValueNumberOf<Code>> shared = ValueNumberOf<Code>::sharedInstanceOf(number)) {
                    number = shared->value();
                }
            }
            visit(number);
        });
    }

private:
    // Calls visit(run, slot) for each element's slot in order.
    template <typename Visit>
    void forEachSlot(Visit&& visit) const {
        std::uint64_t left = size_;
        const auto visitRun = [&left, &visit](const ValueNumberArena::SlotRun& run) {
            const std::size_t slots = static_cast<std::size_t>(std::min<std::uint64_t>(left, RunSlots));
            for (std::size_t slot = 0; slot < slots; ++slot) {
                visit(run, slot);
            }
            left -= slots;
        };
        if (size_ == 0) {
            return;
        }
        visitRun(first_);
        for (const ValueNumberArena::SlotRun& run : more_) {
            visitRun(run);
        }
    }

    template <TypeCode Code>
    static ValueNumberOf<Code>* builtAt(const ValueNumberArena::SlotRun& run, std::size_t slot) noexcept {
        return std::launder(reinterpret_cast<ValueNumberOf<Code>*>(run.first + slot * ValueNumberArena::SlotSize));
    }

    // The element at the slot, as elementAt gives it; a shared instance lives for the
    // program.
    template <TypeCode Code>
    static const Value& valueAt(const ValueNumberArena::SlotRun& run, std::size_t slot) {
        const ValueNumberOf<Code>* const value = builtAt<Code>(run, slot);
        if constexpr (isRealCode(Code)) {
            const std::shared_ptr<ValueNumberOf<Code>> shared = ValueNumberOf<Code>::sharedInstanceOf(value->value());
            if (shared) {
                return *shared;
            }
        }
        return *value;
    }

    template <TypeCode Code>
    static std::shared_ptr<Value> elementAt(const ValueNumberArena::SlotRun& run, std::size_t slot) {
        ValueNumberOf<Code>* const value = builtAt<Code>(run, slot);
        if constexpr (isRealCode(Code)) {
            if (std::shared_ptr<ValueNumberOf<Code>> shared = ValueNumberOf<Code>::sharedInstanceOf(value->value())) {
                return shared;
            }
        }
        return std::shared_ptr<Value>(run.block, value);
    }

    // The first run, held here since most vectors need no other, then the others.
    ValueNumberArena::SlotRun first_{};
    std::vector<ValueNumberArena::SlotRun> more_;
    std::uint64_t size_ = 0;
    TypeCode code_ = TypeCode::Void;
    std::shared_ptr<Value> (*elementAt_)(const ValueNumberArena::SlotRun&, std::size_t) = nullptr;
    const Value& (*valueAt_)(const ValueNumberArena::SlotRun&, std::size_t) = nullptr;
};

}  // namespace Zorun
