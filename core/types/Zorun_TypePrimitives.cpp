/*
 * Makes each primitive type object from its type code alone: the code yields the keyword, and the
 * keyword yields both the type name and the runtime id.
 */
#include "core/types/Zorun_TypePrimitives.h"

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeHelper.h"

namespace Zorun {

template <TypeCode Code>
std::shared_ptr<TypePrimitiveOf<Code>> TypePrimitiveOf<Code>::instance() {
    // A function-local static is initialised once even when several threads make the first call,
    // and each code has its own.
    static const std::shared_ptr<TypePrimitiveOf> shared = [] {
        // The result is dereferenced directly, so every code instantiated below must have a
        // keyword.
        const std::string& keyword = *Keywords::ofTypeCode(static_cast<std::uint8_t>(Code));
        const UUId runtimeId = TypeHelper::runtimeIdOfPrimitive(keyword);
        return std::make_shared<TypePrimitiveOf>(TypeName(keyword), runtimeId);
    }();
    return shared;
}

// The body of instance() is visible only here and the header declares these instantiations extern,
// so an alias whose code is absent from this list would fail to link.
template class TypePrimitiveOf<TypeCode::Void>;
template class TypePrimitiveOf<TypeCode::Bool>;
template class TypePrimitiveOf<TypeCode::UInt8>;
template class TypePrimitiveOf<TypeCode::UInt16>;
template class TypePrimitiveOf<TypeCode::UInt32>;
template class TypePrimitiveOf<TypeCode::UInt64>;
template class TypePrimitiveOf<TypeCode::Int8>;
template class TypePrimitiveOf<TypeCode::Int16>;
template class TypePrimitiveOf<TypeCode::Int32>;
template class TypePrimitiveOf<TypeCode::Int64>;
template class TypePrimitiveOf<TypeCode::Float>;
template class TypePrimitiveOf<TypeCode::Double>;
template class TypePrimitiveOf<TypeCode::BlobId>;
template class TypePrimitiveOf<TypeCode::CommitId>;
template class TypePrimitiveOf<TypeCode::UUId>;
template class TypePrimitiveOf<TypeCode::String>;
template class TypePrimitiveOf<TypeCode::Blob>;

}  // namespace Zorun
