#include "core/values/Zorun_ValueStructureArena.h"

#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeStructure.h"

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

// Allocates what std::allocate_shared asks for (its control block holding the object)
// with extraSize more bytes after it, in one allocation; where those bytes begin is
// written to the given place before the object is made, so that its constructor can
// take them.
template <typename T>
class TrailingBytesAllocator {
public:
    using value_type = T;

    TrailingBytesAllocator(std::size_t extraSize, std::byte** extra) noexcept : extraSize_(extraSize), extra_(extra) {}
    template <typename U>
    TrailingBytesAllocator(const TrailingBytesAllocator<U>& other) noexcept
        : extraSize_(other.extraSize()), extra_(other.extra()) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        const std::size_t ownSize = (count * sizeof(T) + __STDCPP_DEFAULT_NEW_ALIGNMENT__ - 1) /
                                    __STDCPP_DEFAULT_NEW_ALIGNMENT__ * __STDCPP_DEFAULT_NEW_ALIGNMENT__;
        void* const bytes = ::operator new(ownSize + extraSize_);
        *extra_ = static_cast<std::byte*>(bytes) + ownSize;
        return static_cast<T*>(bytes);
    }
    void deallocate(T* pointer, std::size_t) noexcept { ::operator delete(static_cast<void*>(pointer)); }

    std::size_t extraSize() const noexcept { return extraSize_; }
    std::byte** extra() const noexcept { return extra_; }
    friend bool operator==(const TrailingBytesAllocator&, const TrailingBytesAllocator&) noexcept { return true; }

private:
    std::size_t extraSize_;
    std::byte** extra_;
};

// Gives std::allocate_shared the room set aside for it in an allocation that owner
// keeps (from new if it asks for more than the room's size), and keeps the owner until
// the object and its count are gone: the standard library releases a copy of the
// allocator only after giving the room back through it.
template <typename T, typename Owner>
class SpotAllocator {
public:
    using value_type = T;

    SpotAllocator(std::shared_ptr<Owner> owner, std::byte* spot, std::size_t spotSize) noexcept
        : owner_(std::move(owner)), spot_(spot), spotSize_(spotSize) {}
    template <typename U>
    SpotAllocator(const SpotAllocator<U, Owner>& other) noexcept
        : owner_(other.owner()), spot_(other.spot()), spotSize_(other.spotSize()) {}

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        if (count * sizeof(T) <= spotSize_) {
            return reinterpret_cast<T*>(spot_);
        }
        return static_cast<T*>(::operator new(count * sizeof(T)));
    }
    void deallocate(T* pointer, std::size_t) noexcept {
        if (reinterpret_cast<std::byte*>(pointer) != spot_) {
            ::operator delete(static_cast<void*>(pointer));
        }
    }

    const std::shared_ptr<Owner>& owner() const noexcept { return owner_; }
    std::byte* spot() const noexcept { return spot_; }
    std::size_t spotSize() const noexcept { return spotSize_; }
    friend bool operator==(const SpotAllocator&, const SpotAllocator&) noexcept { return true; }

private:
    std::shared_ptr<Owner> owner_;
    std::byte* spot_;
    std::size_t spotSize_;
};

// The room set aside in a block for the structures' count and owner, aligned as new
// aligns.
constexpr std::size_t StructuresSpotSize = 128;
static_assert(StructuresSpotSize % __STDCPP_DEFAULT_NEW_ALIGNMENT__ == 0);

}  // namespace

ValueStructureArena::Structures::~Structures() {
    if (built == 0) {
        return;
    }
    for (std::size_t index = 0; index < built; ++index) {
        std::launder(reinterpret_cast<ValueStructure*>(room.structure(index)))->~ValueStructure();
    }
    // When none of the fields' pointers owns its value (none was given or set from
    // elsewhere), their release does nothing and they are not read again. The last
    // structure's release, which calls this, follows every set.
    if (shared.fieldsMayOwn.load(std::memory_order_acquire)) {
        for (std::size_t index = 0; index < built; ++index) {
            std::destroy_n(Room::madeFields(room.fields(index)), room.layout.fieldCount);
        }
    }
}

ValueStructureArena::ValueStructureArena(std::shared_ptr<TypeStructure> typeStructure)
    : typeStructure_(std::move(typeStructure)), layout_(layoutOf(*typeStructure_)) {}

ValueStructureArena::Layout ValueStructureArena::layoutOf(const TypeStructure& typeStructure) noexcept {
    Layout layout;
    const auto& fields = typeStructure.fields();
    layout.fieldCount = fields.size();
    layout.fieldsSize = layout.fieldCount * sizeof(std::shared_ptr<Value>);
    std::size_t offset = 0;
    for (std::size_t index = 0; index < layout.fieldCount; ++index) {
        if (const std::size_t room = arenaValueRoomOf(fields[index]->type()->typeCode()); room != 0) {
            layout.valueOffsets[index] = static_cast<std::uint16_t>(offset);
            offset += room;
        }
    }
    layout.valuesSize = offset;
    static_assert(std::has_single_bit(MinimumBlockSlots) && std::has_single_bit(MaximumBlockSlots));
    const std::size_t slotSize = Room::StructureSize + layout.fieldsSize + layout.valuesSize;
    layout.blockSlots = std::clamp(std::bit_floor(BlockBytes / slotSize), MinimumBlockSlots, MaximumBlockSlots);
    return layout;
}

void ValueStructureArena::grow() {
    const std::size_t capacity = capacity_ == 0 ? FirstBlockSlots : std::min(capacity_ * 2, layout_.blockSlots);
    // The structures' count and owner first, then the slots.
    std::byte* extra = nullptr;
    const std::size_t size =
        StructuresSpotSize + capacity * (Room::StructureSize + layout_.fieldsSize + layout_.valuesSize);
    std::shared_ptr<Room> room = std::allocate_shared<Room>(TrailingBytesAllocator<Room>(size, &extra), layout_,
                                                            extra, StructuresSpotSize);
    structures_ = std::allocate_shared<Structures>(SpotAllocator<Structures, Room>(room, extra, StructuresSpotSize),
                                                   *room, typeStructure_, room);
    room_ = std::move(room);
    capacity_ = capacity;
    used_ = 0;
}

}  // namespace Zorun
