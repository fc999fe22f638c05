/*
 * Implements a value that holds exactly one other value, restricted to the alternatives of a fixed
 * variant type. make and wrap test a new value against that type before storing it, so methods
 * that read value_ need no null test. Texts, hash, equality and order come from the wrapped value,
 * while type and checkType answer for the variant itself.
 */
#include "core/values/Zorun_ValueVariant.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {

const std::string ValueVariantComponent = "Zorun.ValueVariant";

// The wrapped value must be of one of the alternatives; the context names the operation.
void checkVariantAlternative(const std::shared_ptr<TypeVariant>& typeVariant, const Value& value,
                             const std::string& context) {
    // The value is judged by its own type and not unwrapped: a variant passed in counts as its
    // variant type, not as what it holds.
    const std::shared_ptr<Type> type = value.type();
    if (!typeVariant->contains(type)) {
        throw TypeErrors::typeNotMemberOfVariant(ValueVariantComponent, context, typeVariant, type);
    }
}

}  // namespace

std::shared_ptr<ValueVariant> ValueVariant::make(std::shared_ptr<TypeVariant> typeVariant,
                                                 std::shared_ptr<Value> value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueVariantComponent, "make");
    }
    checkVariantAlternative(typeVariant, *value, "make");
    return std::make_shared<ValueVariant>(Token{}, std::move(typeVariant), std::move(value));
}

std::shared_ptr<ValueVariant> ValueVariant::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueVariant>(value, TypeCode::Variant, ValueVariantComponent);
}

void ValueVariant::wrap(std::shared_ptr<Value> value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueVariantComponent, "wrap");
    }
    checkVariantAlternative(typeVariant_, *value, "wrap");
    value_ = std::move(value);
}

std::shared_ptr<ValueVariant> ValueVariant::copy() const {
    // Goes straight to the constructor without make's check, relying on Value::copy to keep the
    // type that was already accepted.
    return std::make_shared<ValueVariant>(Token{}, typeVariant_, Value::copy(value_));
}

TypeCode ValueVariant::typeCode() const { return TypeCode::Variant; }

std::shared_ptr<Type> ValueVariant::type() const { return typeVariant_; }

void ValueVariant::checkType(const std::string& component, const std::string& operation,
                             const Type* expected) const {
    checkValueType(*this, &typeVariant_->runtimeId(), component, operation, expected);
}

std::string ValueVariant::representation() const { return value_->representation(); }

std::string ValueVariant::description() const { return value_->description(); }

std::string ValueVariant::description(const NameSpace& nameSpace) const { return value_->description(nameSpace); }

// wrap can change this hash, so do not rewrap a variant while a container keyed by hash holds it.
std::uint64_t ValueVariant::hash() const { return value_->hash(); }

bool ValueVariant::equal(const std::shared_ptr<Value>& other) const {
    // The condition tests whether the optional holds an answer, not the answer itself, so a
    // decided false also returns here. Past this point other is non-null and has the variant code,
    // which the static_cast relies on.
    if (const std::optional<bool> decided = ValueComparing::equalBeforeContents(*this, other, ValueVariantComponent)) {
        return *decided;
    }
    return value_->equal(static_cast<const ValueVariant&>(*other).value_);
}

std::uint8_t ValueVariant::compare(const std::shared_ptr<Value>& other) const {
    if (const std::optional<std::uint8_t> decided =
            ValueComparing::compareBeforeContents(*this, other, ValueVariantComponent)) {
        return *decided;
    }
    return value_->compare(static_cast<const ValueVariant&>(*other).value_);
}

}  // namespace Zorun
