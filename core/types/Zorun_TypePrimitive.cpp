/*
 * Holds a primitive's type name and leaves rendering to it, so the name space is dealt with there.
 */
#include "core/types/Zorun_TypePrimitive.h"

namespace Zorun {

TypePrimitive::TypePrimitive(TypeCode typeCode, TypeName typeName, const UUId& runtimeId)
    : Type(typeCode, runtimeId), typeName_(std::move(typeName)) {}

std::string TypePrimitive::representation(const NameSpace& nameSpace) const {
    return typeName_.representation(nameSpace);
}

}  // namespace Zorun
