#pragma once

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeErrors.h"

#include <memory>
#include <string>

namespace Zorun {

// The checked downcast behind every type class's cast: the same object seen as the
// concrete class when its code is the class's code, else TypeErrors code 110
// "expected <keyword>, got <type> [cast]." with the class's component.
template <typename Concrete>
std::shared_ptr<Concrete> castType(const std::shared_ptr<Type>& type, TypeCode code, const std::string& component) {
    if (type->typeCode() != code) {
        throw TypeErrors::expectedKind(component, "cast", type, *Keywords::ofTypeCode(static_cast<std::uint8_t>(code)));
    }
    return std::static_pointer_cast<Concrete>(type);
}

}  // namespace Zorun
