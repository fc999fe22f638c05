#include "Zorun_ValueStructureArena.h"

#include "Zorun_TypeStructure.h"

#include <algorithm>

namespace Zorun {

namespace {

// The alignment of every slot: that of a structure and of its fields' pointers, which
// the room of a block (from new) has.
constexpr std::size_t StructureSlotAlignment = std::max(alignof(ValueStructure), alignof(std::shared_ptr<Value>));
static_assert(StructureSlotAlignment <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

}  // namespace

ValueStructureArena::Block::Block(std::size_t slots, std::size_t slotSize, std::size_t fieldCount)
    : slotSize_(slotSize),
      fieldCount_(fieldCount),
      room_(std::make_unique_for_overwrite<std::byte[]>(slots * slotSize)) {}

ValueStructureArena::Block::~Block() {
    for (std::size_t index = 0; index < built; ++index) {
        std::byte* const structureSlot = slot(index);
        std::launder(reinterpret_cast<ValueStructure*>(structureSlot))->~ValueStructure();
        std::destroy_n(fieldsOf(structureSlot), fieldCount_);
    }
}

ValueStructureArena::ValueStructureArena(std::shared_ptr<TypeStructure> typeStructure)
    : typeStructure_(std::move(typeStructure)),
      fieldCount_(typeStructure_->fields().size()),
      slotSize_((Block::FieldsOffset + fieldCount_ * sizeof(std::shared_ptr<Value>) + StructureSlotAlignment - 1) /
                StructureSlotAlignment * StructureSlotAlignment) {}

void ValueStructureArena::grow() {
    const std::size_t capacity = capacity_ == 0 ? FirstBlockSlots : std::min(capacity_ * 2, BlockSlots);
    block_ = std::make_shared<Block>(capacity, slotSize_, fieldCount_);
    capacity_ = capacity;
    used_ = 0;
}

}  // namespace Zorun
