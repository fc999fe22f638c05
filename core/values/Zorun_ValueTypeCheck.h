#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_Type.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/values/Zorun_Value.h"

#include <string>

namespace Zorun {

// The checkType of every value class: passes when the expected type has the value's
// code and, unless ownRuntimeId is null, that runtime id (the value's own type's; the
// classes of one type per code pass null). Otherwise TypeErrors code 110 "expected
// <expected>, got <the value's type> [<operation>]." with the caller's component. The
// value's type is only asked for on failure.
inline void checkValueType(const Value& value, const UUId* ownRuntimeId, const std::string& component,
                           const std::string& operation, const Type* expected) {
    if (expected->typeCode() != value.typeCode() || (ownRuntimeId && expected->runtimeId() != *ownRuntimeId)) {
        throw TypeErrors::expectedValueType(component, operation, value.type(), *expected);
    }
}

}  // namespace Zorun
