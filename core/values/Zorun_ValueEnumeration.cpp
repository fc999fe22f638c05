/*
 * Implements the value that pairs an enumeration type with one of its cases. The factories taking
 * a position or a name look the case up in the type and end in the factory that takes both
 * objects. Hash, equality and order rest on the case's name and the type's runtime id, not on
 * object addresses, so separately built values of the same case match. ValueComparing settles
 * null, identity and differing type codes before either is read.
 */
#include "core/values/Zorun_ValueEnumeration.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_TypeEnumeration.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {
const std::string ValueEnumerationComponent = "Zorun.ValueEnumeration";
// Handed to the type's look-ups by position and by name, in place of the component that cast and
// the comparisons use.
const std::string ValueEnumerationMakeContext = "Zorun.EnumerationCase.make";
}  // namespace

ValueEnumeration::ValueEnumeration(Token, std::shared_ptr<TypeEnumeration> typeEnumeration,
                                   std::shared_ptr<TypeEnumerationCase> enumerationCase) noexcept
    : typeEnumeration_(std::move(typeEnumeration)), enumerationCase_(std::move(enumerationCase)) {}

// Stores the pair without checking that the case belongs to the enumeration. Callers must pass two
// non-null, matching objects, since the texts, hash and comparisons dereference both.
std::shared_ptr<ValueEnumeration> ValueEnumeration::make(std::shared_ptr<TypeEnumeration> typeEnumeration,
                                                         std::shared_ptr<TypeEnumerationCase> enumerationCase) {
    return std::make_shared<ValueEnumeration>(Token{}, std::move(typeEnumeration), std::move(enumerationCase));
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::make(std::shared_ptr<TypeEnumeration> typeEnumeration) {
    // An enumeration without cases has no first case: the position look-up reports it.
    return make(std::move(typeEnumeration), std::uint8_t{0});
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::make(std::shared_ptr<TypeEnumeration> typeEnumeration,
                                                         std::uint8_t index) {
    // The look-up needs its own statement before the move: as arguments of one call, the two could
    // be evaluated in either order, and the pointer might already be empty when at is called.
    std::shared_ptr<TypeEnumerationCase> enumerationCase = typeEnumeration->at(ValueEnumerationMakeContext, index);
    return make(std::move(typeEnumeration), std::move(enumerationCase));
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::make(std::shared_ptr<TypeEnumeration> typeEnumeration,
                                                         const std::string& name) {
    std::shared_ptr<TypeEnumerationCase> enumerationCase = typeEnumeration->check(ValueEnumerationMakeContext, name);
    return make(std::move(typeEnumeration), std::move(enumerationCase));
}

std::shared_ptr<ValueEnumeration> ValueEnumeration::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueEnumeration>(value, TypeCode::Enumeration, ValueEnumerationComponent);
}

std::shared_ptr<const ValueEnumeration> ValueEnumeration::cast(const std::shared_ptr<const Value>& value) {
    return castValue<ValueEnumeration>(value, TypeCode::Enumeration, ValueEnumerationComponent);
}

TypeCode ValueEnumeration::typeCode() const {
    return TypeCode::Enumeration;
}

std::shared_ptr<Type> ValueEnumeration::type() const {
    return typeEnumeration_;
}

void ValueEnumeration::checkType(const std::string& component, const std::string& operation,
                                 const Type* expected) const {
    // The runtime id goes along because all enumeration values report the same type code, which
    // cannot tell one enumeration from another.
    checkValueType(*this, &typeEnumeration_->runtimeId(), component, operation, expected);
}

std::string ValueEnumeration::representation() const {
    return enumerationCase_->representation();
}

std::string ValueEnumeration::description() const {
    return joinColon(representation(), typeEnumeration_->representation());
}

std::string ValueEnumeration::description(const NameSpace& nameSpace) const {
    return joinColon(representation(), typeEnumeration_->representation(nameSpace));
}

std::uint64_t ValueEnumeration::hash() const {
    // Combines exactly the two things that equal compares, so equal values have equal hashes; a
    // change to one method must be matched in the other. The runtime id lets cases of the same
    // name in different enumerations hash differently.
    return cachedHash(cachedHash_, hashComputed_, [this] {
        const std::string& name = enumerationCase_->name();
        return hashStandardBytes(name.data(), name.size()) ^ typeEnumeration_->runtimeId().hash();
    });
}

bool ValueEnumeration::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueEnumerationComponent)) {
        return *decided;
    }
    const auto& theirs = static_cast<const ValueEnumeration&>(*other);
    // A matching name is not enough: a case Red in two enumerations with different runtime ids
    // gives false.
    return enumerationCase_->name() == theirs.enumerationCase_->name() &&
           typeEnumeration_->runtimeId() == theirs.typeEnumeration_->runtimeId();
}

std::uint8_t ValueEnumeration::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueEnumerationComponent)) {
        return *decided;
    }
    const auto& theirs = static_cast<const ValueEnumeration&>(*other);
    // Ordering by runtime id first keeps the values of one enumeration together in a sorted
    // sequence.
    const std::uint8_t byEnumeration = typeEnumeration_->runtimeId().compare(theirs.typeEnumeration_->runtimeId());
    if (byEnumeration != 1) {
        return byEnumeration;
    }
    // Within one enumeration the names decide, not the positions: with cases declared as Red,
    // Blue, comparing Red to Blue gives 2, so Blue sorts first.
    return ValueComparing::orderCode(enumerationCase_->name().compare(theirs.enumerationCase_->name()));
}

}  // namespace Zorun
