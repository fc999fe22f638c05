/*
 * Holds an optional as a fixed type plus one shared pointer, a null pointer being nil. Of the two
 * ways to put a value in, wrap tests it against the element type, while make stores what it gets.
 * Equality and order are settled in stages: first by the objects and their types, then by which
 * side is nil, and only when both sides hold something by the wrapped values. The text and the
 * hash split between nil and wrapped in the same way.
 */
#include "core/values/Zorun_ValueOptional.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {
const std::string ValueOptionalComponent = "Zorun.ValueOptional";
const std::string ValueOptionalWrapContext = "wrap";
const std::string ValueOptionalUnwrapContext = "unwrap";
}  // namespace

std::shared_ptr<ValueOptional> ValueOptional::make(std::shared_ptr<TypeOptional> typeOptional) {
    return std::make_shared<ValueOptional>(Token{}, std::move(typeOptional), nullptr);
}

std::shared_ptr<ValueOptional> ValueOptional::make(std::shared_ptr<TypeOptional> typeOptional,
                                                   std::shared_ptr<Value> value) {
    return std::make_shared<ValueOptional>(Token{}, std::move(typeOptional), std::move(value));
}

std::shared_ptr<ValueOptional> ValueOptional::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueOptional>(value, TypeCode::Optional, ValueOptionalComponent);
}

void ValueOptional::wrap(std::shared_ptr<Value> value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueOptionalComponent, ValueOptionalWrapContext);
    }
    // The value itself judges whether it fits the element type, and it may throw, so the
    // assignment has to come after it.
    value->checkType(ValueOptionalComponent, ValueOptionalWrapContext, typeOptional_->elementType().get());
    value_ = std::move(value);
}

std::shared_ptr<Value> ValueOptional::unwrap() const {
    if (!value_) {
        throw ContainerErrors::unwrapEmpty(ValueOptionalComponent, ValueOptionalUnwrapContext, typeOptional_);
    }
    return value_;
}

std::shared_ptr<ValueOptional> ValueOptional::copy() const {
    // Both optionals share the type object; only the wrapped value is duplicated. The test keeps a
    // null pointer from reaching Value::copy.
    return make(typeOptional_, value_ ? Value::copy(value_) : nullptr);
}

TypeCode ValueOptional::typeCode() const {
    return TypeCode::Optional;
}

std::shared_ptr<Type> ValueOptional::type() const {
    return typeOptional_;
}

void ValueOptional::checkType(const std::string& component, const std::string& operation,
                              const Type* expected) const {
    checkValueType(*this, &typeOptional_->runtimeId(), component, operation, expected);
}

std::string ValueOptional::representation() const {
    return value_ ? optionalRepresentation(value_->representation()) : Keywords::Nil;
}

std::string ValueOptional::description() const {
    if (!value_) {
        return joinColon(Keywords::Nil, typeOptional_->representation());
    }
    // The declared element type decides here, not the type of the wrapped value. The text after
    // the colon names only that declared type, so for a polymorphic one the inner text has to tell
    // what is really held.
    const bool polymorphic = TypeHelper::isPolymorphic(typeOptional_->elementType()->typeCode());
    return joinColon(optionalRepresentation(polymorphic ? value_->description() : value_->representation()),
                     typeOptional_->representation());
}

std::string ValueOptional::description(const NameSpace& nameSpace) const {
    if (!value_) {
        return joinColon(Keywords::Nil, typeOptional_->representation(nameSpace));
    }
    const bool polymorphic = TypeHelper::isPolymorphic(typeOptional_->elementType()->typeCode());
    return joinColon(
        optionalRepresentation(polymorphic ? value_->description(nameSpace) : value_->representation()),
        typeOptional_->representation(nameSpace));
}

std::uint64_t ValueOptional::hash() const {
    // The optional's type stays out of the hash, in step with equal, which ignores it too. Nil
    // shares 0 with a wrapped value that hashes to 0, so equal hashes do not prove equal
    // optionals.
    return value_ ? value_->hash() : 0;
}

bool ValueOptional::equal(const std::shared_ptr<Value>& other) const {
    // A result ends the comparison here. Without one, the cast below takes the other value for an
    // optional with no further test.
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueOptionalComponent)) {
        return *decided;
    }
    const std::shared_ptr<Value>& theirs = static_cast<const ValueOptional&>(*other).value_;
    if (const auto decided = ValueComparing::equalNils(!value_, !theirs)) {
        return *decided;
    }
    return value_->equal(theirs);
}

std::uint8_t ValueOptional::compare(const std::shared_ptr<Value>& other) const {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(ValueOptionalComponent, "compare");
    }
    if (other.get() == this) {
        // 1 stands for equal order, as the test of byType below also shows.
        return 1;
    }
    const std::uint8_t byType = ValueComparing::orderTypes(*typeOptional_, *other->type());
    if (byType != 1) {
        return byType;
    }
    // The types have compared as equal by now, which is what allows the unchecked cast.
    const std::shared_ptr<Value>& theirs = static_cast<const ValueOptional&>(*other).value_;
    // With no decision here both sides hold a value, so neither pointer used below is null.
    if (const auto decided = ValueComparing::orderNils(!value_, !theirs)) {
        return *decided;
    }
    return value_->compare(theirs);
}

}  // namespace Zorun
