#pragma once

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/values/Zorun_Value.h"

#include <memory>
#include <string>

namespace Zorun {

// The checked downcast behind every value class's cast: the same object seen as the
// concrete class when the value's code is the class's code, else TypeErrors code 110
// "expected <keyword>, got <the value's type> [cast]." with the class's component.
// The value must not be null.
template <typename Concrete>
std::shared_ptr<Concrete> castValue(const std::shared_ptr<Value>& value, TypeCode code, const std::string& component) {
    if (value->typeCode() != code) {
        throw TypeErrors::expectedKind(component, "cast", value->type(),
                                       *Keywords::ofTypeCode(static_cast<std::uint8_t>(code)));
    }
    return std::static_pointer_cast<Concrete>(value);
}

// The same for a constant value.
template <typename Concrete>
std::shared_ptr<const Concrete> castValue(const std::shared_ptr<const Value>& value, TypeCode code,
                                          const std::string& component) {
    if (value->typeCode() != code) {
        throw TypeErrors::expectedKind(component, "cast", value->type(),
                                       *Keywords::ofTypeCode(static_cast<std::uint8_t>(code)));
    }
    return std::static_pointer_cast<const Concrete>(value);
}

}  // namespace Zorun
