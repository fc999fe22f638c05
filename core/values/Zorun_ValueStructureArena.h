#pragma once

#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueStringArena.h"
#include "core/values/Zorun_ValueStructure.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace Zorun {

class TypeStructure;

// Room for the structures of one type that one read makes (the elements of a vector).
// Each structure takes a slot of a block: the structure, its fields' pointers, and the
// room of its number and short string field values, which are built there and cost no
// allocation or slot of their own. A block has two owners: its room, released when the
// last value or structure in it is, and its structures, destroyed (and their fields
// released) when the last of them is; both owners' counts lie in the block's one
// allocation. The fields' pointers to values in the room own nothing (no count is
// touched to make or release them): a field handed out shares the room's owner, so it
// keeps no structure alive. The structures of a block share its one pointer to the
// type and to the room's owner. The blocks grow from one
// slot to MinimumBlockSlots, or to as many slots as BlockBytes hold when that is more
// (up to MaximumBlockSlots), so a structure or a field value outliving the others of
// its block keeps at most one small block alive. Only for types of at most
// MaximumFields fields. Not for use by two threads at once; the values it makes may
// go anywhere.
class ValueStructureArena {
public:
    static constexpr std::size_t FirstBlockSlots = 1;
    static constexpr std::size_t MinimumBlockSlots = 16;
    static constexpr std::size_t MaximumBlockSlots = 64;
    static constexpr std::size_t BlockBytes = 8192;
    static constexpr std::size_t MaximumFields = 16;

private:
    // Where a slot keeps its parts, the same for every block of the arena.
    struct Layout {
        std::size_t fieldCount = 0;
        // The room of a structure's fields' pointers, and that of its fields' values.
        std::size_t fieldsSize = 0;
        std::size_t valuesSize = 0;
        // The slots of the largest blocks (a power of two).
        std::size_t blockSlots = 0;
        // The offset in the values' room of each field's value; unused for a field
        // without one.
        std::array<std::uint16_t, MaximumFields> valueOffsets{};
    };

    // The bytes of a block's slots, in the allocation that holds the room: each slot
    // its structure, then its fields' pointers, then the room of its field values, so
    // that a walk of the structures in order reads the bytes in order. The values
    // built there (numbers, texts whose bytes lie inside the string object) hold
    // nothing to release: they are never destroyed.
    class Room {
    public:
        static constexpr std::size_t StructureSize =
            (sizeof(ValueStructure) + alignof(std::shared_ptr<Value>) - 1) / alignof(std::shared_ptr<Value>) *
            alignof(std::shared_ptr<Value>);

        // The bytes (StructureSize + fieldsSize + valuesSize for each slot, from the
        // offset on) are read once the allocation is made.
        Room(const Layout& layout, std::byte* const& bytes, std::size_t offset) noexcept
            : layout(layout), bytes_(bytes + offset) {}
        Room(const Room&) = delete;
        Room& operator=(const Room&) = delete;

        std::byte* structure(std::size_t index) const noexcept {
            return bytes_ + index * (StructureSize + layout.fieldsSize + layout.valuesSize);
        }
        std::byte* fields(std::size_t index) const noexcept { return structure(index) + StructureSize; }
        std::byte* values(std::size_t index) const noexcept { return fields(index) + layout.fieldsSize; }
        // The fields' pointers made at the bytes.
        static std::shared_ptr<Value>* madeFields(std::byte* fields) noexcept {
            return std::launder(reinterpret_cast<std::shared_ptr<Value>*>(fields));
        }

        const Layout layout;

    private:
        std::byte* const bytes_;
    };

    // The structures built in a room (the first built of its slots), destroyed with
    // their fields' pointers when the last of them is released; what they share. Made
    // in the room's allocation, whose owner keeps the room until then.
    class Structures {
    public:
        Structures(const Room& room, std::shared_ptr<TypeStructure> typeStructure,
                   std::shared_ptr<const void> roomOwner) noexcept
            : room(room), shared{std::move(typeStructure), std::move(roomOwner)} {}
        Structures(const Structures&) = delete;
        Structures& operator=(const Structures&) = delete;
        ~Structures();

        const Room& room;
        // The type, and the room's owner that the fields handed out share.
        const ValueStructure::Shared shared;
        std::size_t built = 0;
    };

public:
    // Structures of the type, which has at most MaximumFields fields.
    explicit ValueStructureArena(std::shared_ptr<TypeStructure> typeStructure);

    // The fields of the structure being made, given one each in field order: a number
    // for a field of that number's type, a text for a string field, any value of the
    // field's type for the others. What is given is released if the structure is not
    // made.
    class Filling {
    public:
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;
        ~Filling() {
            if (!kept_ && filled_ != 0) {
                std::destroy_n(Room::madeFields(fields_), filled_);
            }
        }

        // Inlined in the field read loops, which give each field through these.
        template <TypeCode Code>
        [[gnu::always_inline]] void addNumber(NumberOf<Code> number) {
            if (ValueNumberOf<Code>::mayBeShared(number)) [[unlikely]] {
                addMaybeShared<Code>(number);
                return;
            }
            addInRoom(ValueNumberOf<Code>::buildInSlot(valueRoom(), number));
        }
        // A short text (ValueStringArena::holdsBytesInline) is built in the room.
        void addString(std::string&& text) {
            if (!ValueStringArena::holdsBytesInline(text)) {
                addValue(ValueString::make(std::move(text)));
                return;
            }
            ValueString* const value = ValueString::buildInSlot(valueRoom(), std::move(text));
            addInRoom(value);
        }
        // The same from a copy of the text's bytes, built in place.
        [[gnu::always_inline]] void addString(std::string_view text) {
            if (text.size() <= ValueStringArena::InlineTextLength) [[likely]] {
                ValueString* const value = ValueString::buildInSlot(valueRoom(), text);
                if (ValueStringArena::holdsBytesInline(value->text())) [[likely]] {
                    addInRoom(value);
                    return;
                }
                value->~ValueString();
            }
            addValue(ValueString::make(std::string(text)));
        }
        void addValue(std::shared_ptr<Value> value) noexcept {
            shared_.fieldsMayOwn.store(true, std::memory_order_relaxed);
            ::new (static_cast<void*>(nextField())) std::shared_ptr<Value>(std::move(value));
            ++filled_;
        }

    private:
        friend class ValueStructureArena;
        Filling(const std::shared_ptr<Room>& room, const ValueStructure::Shared& shared, std::size_t slotIndex) noexcept
            : shared_(shared),
              valueOffsets_(room->layout.valueOffsets.data()),
              structure_(room->structure(slotIndex)),
              fields_(room->fields(slotIndex)),
              values_(room->values(slotIndex)) {}

        // The shared instance of a number that make shares, else one built in the room.
        template <TypeCode Code>
        void addMaybeShared(NumberOf<Code> number) {
            if (std::shared_ptr<ValueNumberOf<Code>> shared = ValueNumberOf<Code>::sharedInstanceOf(number)) {
                addValue(std::move(shared));
                return;
            }
            addInRoom(ValueNumberOf<Code>::buildInSlot(valueRoom(), number));
        }
        // The room of the next field's value, and of its pointer.
        void* valueRoom() const noexcept { return values_ + valueOffsets_[filled_]; }
        std::byte* nextField() const noexcept { return fields_ + filled_ * sizeof(std::shared_ptr<Value>); }
        // A pointer owning nothing: the structures of the room keep it, and hand out
        // the value sharing the room's owner.
        [[gnu::always_inline]] void addInRoom(Value* value) noexcept {
            ::new (static_cast<void*>(nextField())) std::shared_ptr<Value>(std::shared_ptr<Value>(), value);
            ++filled_;
        }

        const ValueStructure::Shared& shared_;
        const std::uint16_t* const valueOffsets_;
        std::byte* const structure_;
        std::byte* const fields_;
        std::byte* const values_;
        std::size_t filled_ = 0;
        bool kept_ = false;
    };

    // A new structure whose fields fill (called with a Filling) gives, sharing the
    // ownership of its block. An error from fill passes through, what it gave is
    // released and the slot stays free.
    template <typename Fill>
    std::shared_ptr<ValueStructure> make(Fill&& fill) {
        if (used_ == capacity_) {
            grow();
        }
        Filling filling(room_, structures_->shared, used_);
        fill(filling);
        assert(filling.filled_ == layout_.fieldCount);
        return keep(filling);
    }

private:
    // The structure of the filled slot, once every field is given.
    std::shared_ptr<ValueStructure> keep(Filling& filling) {
        ValueStructure* const structure = ::new (static_cast<void*>(filling.structure_))
            ValueStructure(ValueStructure::Token{}, structures_->shared,
                           std::span(Room::madeFields(filling.fields_), layout_.fieldCount));
        filling.kept_ = true;
        ++used_;
        structures_->built = used_;
        return std::shared_ptr<ValueStructure>(structures_, structure);
    }
    // The layout of the slots of the type's structures.
    static Layout layoutOf(const TypeStructure& typeStructure) noexcept;
    // A new block, twice the last one up to the layout's block slots.
    void grow();

    const std::shared_ptr<TypeStructure> typeStructure_;
    const Layout layout_;
    std::shared_ptr<Room> room_;
    std::shared_ptr<Structures> structures_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace Zorun
