/*
 * Implements the truth value on top of two shared objects, one for each truth value, between which
 * make chooses. Equality and order pass null, identity and differing type codes through
 * ValueComparing first, then look at the flag. Hash and texts are derived from the flag on each
 * call, with nothing cached.
 */
#include "core/values/Zorun_ValueBool.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {
const std::string ValueBoolComponent = "Zorun.ValueBool";
const std::string ValueBoolTrueText = "true";
const std::string ValueBoolFalseText = "false";
}  // namespace

std::shared_ptr<ValueBool> ValueBool::make(bool value) {
    return value ? trueValue() : falseValue();
}

std::shared_ptr<ValueBool> ValueBool::trueValue() {
    // Initialisation of a static local runs once even when several threads make the first call
    // together, so they all receive the same object.
    static const std::shared_ptr<ValueBool> shared = std::make_shared<ValueBool>(Token{}, true);
    return shared;
}

std::shared_ptr<ValueBool> ValueBool::falseValue() {
    static const std::shared_ptr<ValueBool> shared = std::make_shared<ValueBool>(Token{}, false);
    return shared;
}

std::shared_ptr<ValueBool> ValueBool::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueBool>(value, TypeCode::Bool, ValueBoolComponent);
}

TypeCode ValueBool::typeCode() const {
    return TypeCode::Bool;
}

std::shared_ptr<Type> ValueBool::type() const {
    return TypeBool::instance();
}

void ValueBool::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    // The null stands where ValueEnumeration passes its runtime id: for bool the type code alone
    // decides.
    checkValueType(*this, nullptr, component, operation, expected);
}

std::string ValueBool::representation() const {
    return value_ ? ValueBoolTrueText : ValueBoolFalseText;
}

std::string ValueBool::description() const {
    return joinColon(representation(), Keywords::Bool);
}

std::string ValueBool::description(const NameSpace&) const {
    return description();
}

std::uint64_t ValueBool::hash() const {
    return value_ ? 1 : 0;
}

bool ValueBool::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueBoolComponent)) {
        return *decided;
    }
    return static_cast<const ValueBool&>(*other).value_ == value_;
}

std::uint8_t ValueBool::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueBoolComponent)) {
        return *decided;
    }
    // In C++ false is less than true, so false against true gives 0 and true against false gives
    // 2; equal flags in two objects would give 1.
    return ValueComparing::order(value_, static_cast<const ValueBool&>(*other).value_);
}

}  // namespace Zorun
