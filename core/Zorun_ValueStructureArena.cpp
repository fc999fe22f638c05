#include "Zorun_ValueStructureArena.h"

#include "Zorun_TypeHelper.h"
#include "Zorun_TypeStructure.h"

#include <algorithm>
#include <bit>

namespace Zorun {

namespace {

// Every part of a slot (a structure, a field's pointer, a number or string value) is
// aligned to this, which the room of a block (from new) has.
constexpr std::size_t ArenaPartAlignment = 8;
static_assert(alignof(ValueStructure) <= ArenaPartAlignment && alignof(std::shared_ptr<Value>) <= ArenaPartAlignment &&
              alignof(ValueString) <= ArenaPartAlignment && alignof(ValueDouble) <= ArenaPartAlignment &&
              alignof(ValueUInt64) <= ArenaPartAlignment);

constexpr std::size_t arenaAligned(std::size_t size) noexcept {
    return (size + ArenaPartAlignment - 1) / ArenaPartAlignment * ArenaPartAlignment;
}

// The room of a field's value in a slot: a number's or a string's, none for the others.
std::size_t arenaValueRoomOf(TypeCode code) noexcept {
    if (TypeHelper::isNumeric(code)) {
        static_assert(sizeof(ValueUInt64) <= ValueNumberArena::SlotSize && sizeof(ValueDouble) <= ValueNumberArena::SlotSize);
        return ValueNumberArena::SlotSize;
    }
    return code == TypeCode::String ? arenaAligned(sizeof(ValueString)) : 0;
}

}  // namespace

ValueStructureArena::Room::Room(const Layout& layout, std::size_t slots)
    : layout(layout), slots_(slots), bytes_(std::make_unique_for_overwrite<std::byte[]>(slots * layout.slotSize)) {}

ValueStructureArena::Room::~Room() {
    if (layout.stringFields == 0) {
        return;
    }
    for (std::size_t index = 0; index < slots_; ++index) {
        for (std::uint32_t strings = builtStrings_[index]; strings != 0; strings &= strings - 1) {
            const auto field = static_cast<std::size_t>(std::countr_zero(strings));
            std::launder(reinterpret_cast<ValueString*>(slot(index) + layout.valueOffsets[field]))->~ValueString();
        }
    }
}

ValueStructureArena::Structures::~Structures() {
    const std::size_t fieldCount = room->layout.fieldCount;
    for (std::size_t index = 0; index < built; ++index) {
        std::byte* const slot = room->slot(index);
        std::launder(reinterpret_cast<ValueStructure*>(slot))->~ValueStructure();
        std::destroy_n(Room::fieldsOf(slot), fieldCount);
    }
}

void ValueStructureArena::Filling::release() noexcept {
    std::destroy_n(fields_, filled_);
    for (std::uint32_t strings = builtStrings_; strings != 0; strings &= strings - 1) {
        const auto field = static_cast<std::size_t>(std::countr_zero(strings));
        std::launder(reinterpret_cast<ValueString*>(slot_ + room_->layout.valueOffsets[field]))->~ValueString();
    }
    builtStrings_ = 0;
}

ValueStructureArena::ValueStructureArena(std::shared_ptr<TypeStructure> typeStructure)
    : typeStructure_(std::move(typeStructure)), layout_(layoutOf(*typeStructure_)) {}

ValueStructureArena::Layout ValueStructureArena::layoutOf(const TypeStructure& typeStructure) noexcept {
    Layout layout;
    const auto& fields = typeStructure.fields();
    layout.fieldCount = fields.size();
    std::size_t offset = arenaAligned(Room::FieldsOffset + layout.fieldCount * sizeof(std::shared_ptr<Value>));
    for (std::size_t index = 0; index < layout.fieldCount; ++index) {
        const TypeCode code = fields[index]->type()->typeCode();
        if (const std::size_t room = arenaValueRoomOf(code); room != 0) {
            layout.valueOffsets[index] = static_cast<std::uint16_t>(offset);
            offset += room;
        }
        if (code == TypeCode::String) {
            layout.stringFields |= std::uint32_t{1} << index;
        }
    }
    layout.slotSize = offset;
    return layout;
}

void ValueStructureArena::grow() {
    const std::size_t capacity = capacity_ == 0 ? FirstBlockSlots : std::min(capacity_ * 2, BlockSlots);
    structures_ = std::make_shared<Structures>(std::make_shared<Room>(layout_, capacity), typeStructure_);
    capacity_ = capacity;
    used_ = 0;
}

}  // namespace Zorun
