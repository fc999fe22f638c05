/*
 * Implements a box that holds one value of whatever type, or nothing (nil), as a shared pointer.
 * Putting a value in and taking it out pass the pointer along without copying, while copying the
 * box goes through Value::copy. Text, hash, equality and order are delegated to the held value
 * once the nil case has been dealt with.
 */
#include "core/values/Zorun_ValueAny.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeAny.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {
const std::string ValueAnyComponent = "Zorun.ValueAny";
const std::string ValueAnyWrapContext = "wrap";
const std::string ValueAnyUnwrapContext = "unwrap";
}  // namespace

// Accepts null, which gives a nil any.
std::shared_ptr<ValueAny> ValueAny::make(std::shared_ptr<Value> value) {
    return std::make_shared<ValueAny>(Token{}, std::move(value));
}

std::shared_ptr<ValueAny> ValueAny::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueAny>(value, TypeCode::Any, ValueAnyComponent);
}

// Null is refused before the assignment, so a failed wrap keeps the earlier content and wrap can't
// turn an any back to nil.
void ValueAny::wrap(std::shared_ptr<Value> value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueAnyComponent, ValueAnyWrapContext);
    }
    value_ = std::move(value);
}

// The caller gets the held object itself, so changing a mutable one in place also changes what
// this any holds.
std::shared_ptr<Value> ValueAny::unwrap() const {
    if (!value_) {
        throw ContainerErrors::unwrapEmpty(ValueAnyComponent, ValueAnyUnwrapContext, TypeAny::instance());
    }
    return value_;
}

std::shared_ptr<ValueAny> ValueAny::copy() const {
    // The nil test is needed because Value::copy reads the code of its argument at once.
    return make(value_ ? Value::copy(value_) : nullptr);
}

TypeCode ValueAny::typeCode() const {
    return TypeCode::Any;
}

std::shared_ptr<Type> ValueAny::type() const {
    return TypeAny::instance();
}

void ValueAny::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, nullptr, component, operation, expected);
}

// An any holding a nil any prints the nil keyword inside "Any(...)", so it stays distinct from a
// plain nil any.
std::string ValueAny::representation() const {
    return value_ ? "Any(" + value_->representation() + ")" : Keywords::Nil;
}

// Uses the held value's description, not its representation, because the any type alone doesn't
// tell what type is inside.
std::string ValueAny::description() const {
    return joinColon(value_ ? value_->description() : Keywords::Nil, Keywords::Any);
}

std::string ValueAny::description(const NameSpace& nameSpace) const {
    return joinColon(value_ ? value_->description(nameSpace) : Keywords::Nil, Keywords::Any);
}

// The held type is not mixed in, so an any hashes like its content. Nil gives 0, and so does an
// any holding a nil any; equal has to tell such cases apart.
std::uint64_t ValueAny::hash() const {
    return value_ ? value_->hash() : 0;
}

bool ValueAny::equal(const std::shared_ptr<Value>& other) const {
    // An empty result means undecided. The cast below depends on other being an any by then.
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueAnyComponent)) {
        return *decided;
    }
    const std::shared_ptr<Value>& theirs = static_cast<const ValueAny&>(*other).value_;
    // Has to decide whenever either side is nil, as value_ is dereferenced right after.
    if (const auto decided = ValueComparing::equalNils(!value_, !theirs)) {
        return *decided;
    }
    return value_->equal(theirs);
}

std::uint8_t ValueAny::compare(const std::shared_ptr<Value>& other) const {
    // There is one any type, so two anys have the same type: other codes order by code.
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueAnyComponent)) {
        return *decided;
    }
    const std::shared_ptr<Value>& theirs = static_cast<const ValueAny&>(*other).value_;
    if (const auto decided = ValueComparing::orderNils(!value_, !theirs)) {
        return *decided;
    }
    // Held types are ordered first, and only 1 (equal) lets the contents count: for a uint8
    // against a string, the number and the text are never looked at.
    const std::uint8_t byType = ValueComparing::orderTypes(*value_->type(), *theirs->type());
    if (byType != 1) {
        return byType;
    }
    return value_->compare(theirs);
}

}  // namespace Zorun
