#include "Zorun_ValueStructureArena.h"

#include "Zorun_TypeHelper.h"
#include "Zorun_TypeStructure.h"

#include <algorithm>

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

}  // namespace

ValueStructureArena::Structures::~Structures() {
    const std::size_t fieldCount = room->layout.fieldCount;
    for (std::size_t index = 0; index < built; ++index) {
        std::byte* const head = room->head(index);
        std::launder(reinterpret_cast<ValueStructure*>(head))->~ValueStructure();
        std::destroy_n(Room::fieldsOf(head), fieldCount);
    }
}

ValueStructureArena::ValueStructureArena(std::shared_ptr<TypeStructure> typeStructure)
    : typeStructure_(std::move(typeStructure)), layout_(layoutOf(*typeStructure_)) {}

ValueStructureArena::Layout ValueStructureArena::layoutOf(const TypeStructure& typeStructure) noexcept {
    Layout layout;
    const auto& fields = typeStructure.fields();
    layout.fieldCount = fields.size();
    layout.headSize = arenaAligned(Room::FieldsOffset + layout.fieldCount * sizeof(std::shared_ptr<Value>));
    std::size_t offset = 0;
    for (std::size_t index = 0; index < layout.fieldCount; ++index) {
        if (const std::size_t room = arenaValueRoomOf(fields[index]->type()->typeCode()); room != 0) {
            layout.valueOffsets[index] = static_cast<std::uint16_t>(offset);
            offset += room;
        }
    }
    layout.valuesSize = offset;
    return layout;
}

void ValueStructureArena::grow() {
    const std::size_t capacity = capacity_ == 0 ? FirstBlockSlots : std::min(capacity_ * 2, BlockSlots);
    std::byte* bytes = nullptr;
    const std::size_t size = capacity * (layout_.headSize + layout_.valuesSize);
    std::shared_ptr<Room> room =
        std::allocate_shared<Room>(TrailingBytesAllocator<Room>(size, &bytes), layout_, capacity, bytes);
    structures_ = std::make_shared<Structures>(std::move(room), typeStructure_);
    capacity_ = capacity;
    used_ = 0;
}

}  // namespace Zorun
