#pragma once

#include "Zorun_ValueStructure.h"

#include <cstddef>
#include <memory>
#include <new>

namespace Zorun {

class TypeStructure;

// Room for the structures of one type that one read makes (the elements of a vector):
// each structure and its fields' pointers take a slot of a block, one allocation with
// one control block shared by every structure in it, so that a structure costs no
// allocation of its own. A block is released, and the structures in it destroyed, when
// the last structure in it is; the blocks grow from one slot to BlockSlots, so a
// structure outliving the others of its block keeps at most one small block alive.
// Only for types of at most MaximumFields fields. Not for use by two threads at once;
// the structures it makes may go anywhere.
class ValueStructureArena {
public:
    static constexpr std::size_t FirstBlockSlots = 1;
    static constexpr std::size_t BlockSlots = 16;
    static constexpr std::size_t MaximumFields = 16;

    // Structures of the type, which has at most MaximumFields fields.
    explicit ValueStructureArena(std::shared_ptr<TypeStructure> typeStructure);

    // A new structure whose field i holds valueOf(i), as ValueStructure::makeEach makes
    // it, sharing the ownership of its block. An error from valueOf passes through,
    // the fields read are released and the slot stays free.
    template <typename ValueOf>
    std::shared_ptr<ValueStructure> makeEach(ValueOf&& valueOf) {
        if (used_ == capacity_) {
            grow();
        }
        std::byte* const slot = block_->slot(used_);
        std::shared_ptr<Value>* const fields = block_->fieldsOf(slot);
        std::uninitialized_value_construct_n(fields, fieldCount_);
        try {
            for (std::size_t index = 0; index < fieldCount_; ++index) {
                fields[index] = valueOf(index);
            }
        } catch (...) {
            std::destroy_n(fields, fieldCount_);
            throw;
        }
        ValueStructure* const structure = ::new (static_cast<void*>(slot))
            ValueStructure(ValueStructure::Token{}, typeStructure_, std::span(fields, fieldCount_));
        ++used_;
        block_->built = used_;
        return std::shared_ptr<ValueStructure>(block_, structure);
    }

private:
    // The slots of a block: a structure followed by its fields' pointers each; the
    // structures built are destroyed with the block.
    class Block {
    public:
        Block(std::size_t slots, std::size_t slotSize, std::size_t fieldCount);
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ~Block();

        std::byte* slot(std::size_t index) const noexcept { return room_.get() + index * slotSize_; }
        std::shared_ptr<Value>* fieldsOf(std::byte* slot) const noexcept {
            return std::launder(reinterpret_cast<std::shared_ptr<Value>*>(slot + FieldsOffset));
        }

        static constexpr std::size_t FieldsOffset =
            (sizeof(ValueStructure) + alignof(std::shared_ptr<Value>) - 1) / alignof(std::shared_ptr<Value>) *
            alignof(std::shared_ptr<Value>);

        std::size_t built = 0;

    private:
        const std::size_t slotSize_;
        const std::size_t fieldCount_;
        const std::unique_ptr<std::byte[]> room_;
    };

    // A new block, twice the last one up to BlockSlots.
    void grow();

    const std::shared_ptr<TypeStructure> typeStructure_;
    const std::size_t fieldCount_;
    const std::size_t slotSize_;
    std::shared_ptr<Block> block_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

}  // namespace Zorun
