#pragma once

#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeName.h"

namespace Zorun {

// The base of the seventeen primitive types (void to blob): a type code, the runtime
// id of the keyword and the keyword as a name of the global name space. Every text
// of a primitive is its keyword, whatever name space is given.
class TypePrimitive : public Type {
public:
    const TypeName& typeName() const noexcept { return typeName_; }

    using Type::representation;
    // The type name seen from the name space: the keyword.
    std::string representation(const NameSpace& nameSpace) const override;

protected:
    TypePrimitive(TypeCode typeCode, TypeName typeName, const UUId& runtimeId);

private:
    const TypeName typeName_;
};

}  // namespace Zorun
