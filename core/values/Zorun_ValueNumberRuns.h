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
// instance that make gives for that number; every call gives the same object between
// two appends. Unchanged once read, so several threads may read it at once.
//
// Runs may also be filled by append: the last run then has room past its values, which
// doubles (the values moved, as new objects, into a block of their own) up to RunSlots,
// after which a new run is begun. A copy has no room of its own: its first append moves
// its last run, so no two runs ever build a value in the same slot.
class ValueNumberRuns {
public:
    static constexpr std::size_t RunSlots = ValueNumberArena::BlockSlots;

    // No elements, of no code.
    ValueNumberRuns() noexcept = default;
    // The same elements, the same objects; the copy's last run has no room left.
    ValueNumberRuns(const ValueNumberRuns& other)
        : code_(other.code_),
          size_(other.size_),
          first_(other.first_),
          more_(other.more_),
          lastRoom_(other.lastUsed()),
          elementAt_(other.elementAt_),
          valueAt_(other.valueAt_) {}
    ValueNumberRuns& operator=(const ValueNumberRuns& other) {
        if (this != &other) {
            *this = ValueNumberRuns(other);
        }
        return *this;
    }
    ValueNumberRuns(ValueNumberRuns&&) noexcept = default;
    ValueNumberRuns& operator=(ValueNumberRuns&&) noexcept = default;

    // No elements yet, of the code: for append<Code>.
    template <TypeCode Code>
    static ValueNumberRuns ofCode() noexcept {
        ValueNumberRuns runs;
        runs.elementAt_ = &elementAt<Code>;
        runs.valueAt_ = &valueAt<Code>;
        runs.code_ = Code;
        return runs;
    }

    // count values of the code built in the arena, their numbers given in order by
    // next(); an error from next passes through.
    template <TypeCode Code, typename Next>
    static ValueNumberRuns read(ValueNumberArena& arena, std::uint64_t count, Next&& next) {
        ValueNumberRuns runs = ofCode<Code>();
        while (runs.size_ < count) {
            const std::size_t slots = static_cast<std::size_t>(std::min<std::uint64_t>(count - runs.size_, RunSlots));
            ValueNumberArena::SlotRun run = arena.takeSlots(slots);
            std::byte* const first = run.first;
            if (runs.size_ == 0) {
                runs.first_ = std::move(run);
            } else {
                runs.more_.push_back(std::move(run));
            }
            runs.lastRoom_ = slots;
            for (std::size_t slot = 0; slot < slots; ++slot) {
                ValueNumberOf<Code>::buildInSlot(first + slot * ValueNumberArena::SlotSize, next());
                ++runs.size_;
            }
        }
        return runs;
    }

    // Adds a value of the number at the end, Code being code(): in the room of the last
    // run, else in the last run moved into twice its room (up to RunSlots), else in a
    // new run. The values of a moved run are new objects (their numbers the same).
    template <TypeCode Code>
    void append(NumberOf<Code> number) {
        std::size_t used = lastUsed();
        if (used == lastRoom_) {
            if (used == RunSlots) {
                more_.push_back(takeRun(RunSlots));
                lastRoom_ = RunSlots;
                used = 0;
            } else {
                const std::size_t room = std::min(used == 0 ? std::size_t{1} : used * 2, RunSlots);
                ValueNumberArena::SlotRun grown = takeRun(room);
                ValueNumberArena::SlotRun& last = lastRun();
                for (std::size_t slot = 0; slot < used; ++slot) {
                    ValueNumberOf<Code>::buildInSlot(grown.first + slot * ValueNumberArena::SlotSize,
                                                     builtAt<Code>(last, slot)->value());
                }
                last = std::move(grown);
                lastRoom_ = room;
            }
        }
        ValueNumberOf<Code>::buildInSlot(lastRun().first + used * ValueNumberArena::SlotSize, number);
        ++size_;
    }
    // The number of elements held without a new block.
    std::uint64_t capacity() const noexcept { return size_ - lastUsed() + lastRoom_; }
    // The room left in the last run is given up: the next append moves it.
    void shrinkToFit() noexcept { lastRoom_ = lastUsed(); }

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
    // The values in the last run.
    std::size_t lastUsed() const noexcept {
        return size_ == 0 ? 0 : static_cast<std::size_t>((size_ - 1) % RunSlots) + 1;
    }
    ValueNumberArena::SlotRun& lastRun() noexcept { return more_.empty() ? first_ : more_.back(); }
    // A block of exactly count free slots, of its own.
    static ValueNumberArena::SlotRun takeRun(std::size_t count) {
        ValueNumberArena arena(count);
        return arena.takeSlots(count);
    }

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

    // What a walk reads, first: the code, the size and the runs.
    TypeCode code_ = TypeCode::Void;
    std::uint64_t size_ = 0;
    // The first run, held here since most vectors need no other, then the others.
    ValueNumberArena::SlotRun first_{};
    std::vector<ValueNumberArena::SlotRun> more_;
    // The slots of the last run, used or not.
    std::size_t lastRoom_ = 0;
    std::shared_ptr<Value> (*elementAt_)(const ValueNumberArena::SlotRun&, std::size_t) = nullptr;
    const Value& (*valueAt_)(const ValueNumberArena::SlotRun&, std::size_t) = nullptr;
};

}  // namespace Zorun
