#pragma once

#include "core/types/Zorun_TypePrimitive.h"

#include <memory>

namespace Zorun {

// One primitive type class per code; the class of each primitive is an instance of
// this template, and its one object per process is made on first use of instance().
template <TypeCode Code>
class TypePrimitiveOf final : public TypePrimitive {
public:
    // Called by instance() only.
    TypePrimitiveOf(TypeName typeName, const UUId& runtimeId) : TypePrimitive(Code, std::move(typeName), runtimeId) {}

    // The shared object of the process; every call returns the same object.
    static std::shared_ptr<TypePrimitiveOf> instance();
};

#define ZORUN_PRIMITIVE_TYPE(ClassName, Code)       \
    extern template class TypePrimitiveOf<Code>; \
    using ClassName = TypePrimitiveOf<Code>;

ZORUN_PRIMITIVE_TYPE(TypeVoid, TypeCode::Void)
ZORUN_PRIMITIVE_TYPE(TypeBool, TypeCode::Bool)
ZORUN_PRIMITIVE_TYPE(TypeUInt8, TypeCode::UInt8)
ZORUN_PRIMITIVE_TYPE(TypeUInt16, TypeCode::UInt16)
ZORUN_PRIMITIVE_TYPE(TypeUInt32, TypeCode::UInt32)
ZORUN_PRIMITIVE_TYPE(TypeUInt64, TypeCode::UInt64)
ZORUN_PRIMITIVE_TYPE(TypeInt8, TypeCode::Int8)
ZORUN_PRIMITIVE_TYPE(TypeInt16, TypeCode::Int16)
ZORUN_PRIMITIVE_TYPE(TypeInt32, TypeCode::Int32)
ZORUN_PRIMITIVE_TYPE(TypeInt64, TypeCode::Int64)
ZORUN_PRIMITIVE_TYPE(TypeFloat, TypeCode::Float)
ZORUN_PRIMITIVE_TYPE(TypeDouble, TypeCode::Double)
ZORUN_PRIMITIVE_TYPE(TypeBlobId, TypeCode::BlobId)
ZORUN_PRIMITIVE_TYPE(TypeCommitId, TypeCode::CommitId)
ZORUN_PRIMITIVE_TYPE(TypeUUId, TypeCode::UUId)
ZORUN_PRIMITIVE_TYPE(TypeString, TypeCode::String)
ZORUN_PRIMITIVE_TYPE(TypeBlob, TypeCode::Blob)

#undef ZORUN_PRIMITIVE_TYPE

}  // namespace Zorun
