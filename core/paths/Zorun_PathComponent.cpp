/*
 * Builds single path steps, reads their values back in typed form, compares them and renders them
 * as text. A step's kind and value are fixed at make, and the typed readers cast the value on each
 * call without looking at the kind, so one reader serves both Index and Element.
 */
#include "core/paths/Zorun_PathComponent.h"

#include "core/foundation/Zorun_Formatting.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueString.h"
#include "core/values/Zorun_ValueUUId.h"

namespace Zorun {

std::shared_ptr<PathComponent> PathComponent::make(PathComponentType type, const std::shared_ptr<Value>& value) {
    return std::make_shared<PathComponent>(Token{}, type, Value::copy(value));
}

std::uint64_t PathComponent::indexValue() const {
    return ValueUInt64::cast(value_)->value();
}

const std::string& PathComponent::fieldName() const {
    return ValueString::cast(value_)->text();
}

const UUId& PathComponent::positionValue() const {
    return ValueUUId::cast(value_)->id();
}

// Kinds count as well as values: an Index step 2 and a Key step holding the uint64 2 both print as
// "[2]" but are not alike.
bool PathComponent::isAlike(const PathComponent& other) const {
    return type_ == other.type_ && value_->equal(other.value_);
}

std::string PathComponent::representation() const {
    return "{type: " + pathComponentTypeName(type_) + ", value: " + value_->description() + "}";
}

std::string PathComponent::text() const {
    switch (type_) {
    case PathComponentType::Unwrap:
        return "!";
    case PathComponentType::Index:
    case PathComponentType::Key:
        return "[" + value_->representation() + "]";
    case PathComponentType::Position:
        return "[" + positionValue().representation() + "]";
    case PathComponentType::Field:
        return "." + fieldName();
    case PathComponentType::Entry:
        return "[" + value_->representation() + "].entry";
    case PathComponentType::Element:
        return ".element[" + value_->representation() + "]";
    }
    // Reached only when type_ holds a number outside the enumerators listed above.
    return {};
}

}  // namespace Zorun
