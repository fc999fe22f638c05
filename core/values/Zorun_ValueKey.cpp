/*
 * Builds keys and converts them between key types, while the instance id and the instance's own
 * concept pass through unchanged. The conversions end in the three-part make, which checks
 * nothing, so those that can fail test first and throw. The parent steps look at the element of
 * the key type, but the membership tests look at the instance concept, and the two can differ once
 * a key has been converted. Equality, order and hash leave the key type out, so a key and its
 * conversions count as the same value.
 */
#include "core/values/Zorun_ValueKey.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypeAnyConcept.h"
#include "core/types/Zorun_TypeClub.h"
#include "core/types/Zorun_TypeConcept.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_KeyErrors.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

#include <algorithm>

namespace Zorun {

namespace {
const std::string ValueKeyComponent = "Zorun.ValueKey";
const std::string ValueKeyMakeContext = "make";

// The "has no parent" error of toParentKey, naming the key's element: the element is
// what the failed test looked at, while the instance concept may well have a parent.
// A club or any_concept element has no parent concept either and is named the same way.
Error valueKeyNoParent(const std::shared_ptr<Type>& element) {
    // The code test makes the downcast valid; an element of another code gets its error assembled
    // below from its own text.
    if (element->typeCode() == TypeCode::Concept) {
        return TypeErrors::conceptHasNoParent(ValueKeyComponent, std::static_pointer_cast<TypeConcept>(element));
    }
    return Error(ValueKeyComponent, "TypeErrors", 10, "the concept " + element->representation() + " has no parent.");
}

// The detailed key type text, every type written by the given text function.
template <typename TypeText>
std::string valueKeyDetailType(const ValueKey& key, const TypeText& text) {
    const TypeKey& typeKey = *key.typeKey();
    const Type& element = *typeKey.elementType();
    const std::string instanceConcept = text(*key.typeConcept());
    if (typeKey.isClub()) {
        return Keywords::Key + "<" + text(element) + ">(" + instanceConcept + ")";
    }
    if (typeKey.isAnyConcept()) {
        return Keywords::Key + "<" + Keywords::AnyConcept + ">(" + instanceConcept + ")";
    }
    // The same object settles it at once, but two separate objects still count as one concept when
    // code and runtime id agree. For an instance of A with parent P, key<A> prints as key<A> and
    // key<P> prints as key<P>(A).
    const bool elementIsInstanceConcept =
        &element == key.typeConcept().get() ||
        (element.typeCode() == key.typeConcept()->typeCode() && element.runtimeId() == key.typeConcept()->runtimeId());
    if (elementIsInstanceConcept) {
        return Keywords::Key + "<" + instanceConcept + ">";
    }
    return Keywords::Key + "<" + text(element) + ">(" + instanceConcept + ")";
}
}  // namespace

ValueKey::ValueKey(Token, std::shared_ptr<TypeKey> typeKey, std::shared_ptr<TypeConcept> typeConcept,
                   const UUId& instanceId) noexcept
    : typeKey_(std::move(typeKey)), typeConcept_(std::move(typeConcept)), instanceId_(instanceId) {}

std::shared_ptr<ValueKey> ValueKey::make(std::shared_ptr<TypeKey> typeKey, std::shared_ptr<TypeConcept> typeConcept,
                                         const UUId& instanceId) {
    return std::make_shared<ValueKey>(Token{}, std::move(typeKey), std::move(typeConcept), instanceId);
}

std::shared_ptr<ValueKey> ValueKey::make(std::shared_ptr<TypeKey> typeKey) {
    return make(std::move(typeKey), TypeConcept::invalidConcept(), UUId::nil());
}

std::shared_ptr<ValueKey> ValueKey::make(std::shared_ptr<TypeKey> typeKey, const UUId& instanceId) {
    if (!typeKey->isConcept()) {
        throw KeyErrors::notAConcept(ValueKeyComponent, ValueKeyMakeContext, typeKey->elementType());
    }
    // The concept is read out before typeKey is moved. Inside one call the order of the arguments
    // is not fixed, so the element could be read through an already emptied pointer.
    auto conceptType = std::static_pointer_cast<TypeConcept>(typeKey->elementType());
    return make(std::move(typeKey), std::move(conceptType), instanceId);
}

std::shared_ptr<ValueKey> ValueKey::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueKey>(value, TypeCode::Key, ValueKeyComponent);
}

std::shared_ptr<const ValueKey> ValueKey::cast(const std::shared_ptr<const Value>& value) {
    return castValue<ValueKey>(value, TypeCode::Key, ValueKeyComponent);
}

std::vector<std::shared_ptr<ValueKey>> ValueKey::keys(const std::shared_ptr<ValueKey>& key) {
    // Collected upwards from the key and then reversed. For C under B under A, key<C> gathers C,
    // B, A and returns key<A>, key<B>, key<C>. A club or any_concept key has no parent key, so the
    // result is that key alone.
    std::vector<std::shared_ptr<ValueKey>> result{key};
    while (result.back()->hasParentKey()) {
        result.push_back(result.back()->toParentKey());
    }
    std::reverse(result.begin(), result.end());
    return result;
}

bool ValueKey::hasParentKey() const noexcept {
    // isConcept must be tested first: it makes the downcast valid, and && skips the cast for club
    // and any_concept keys.
    return typeKey_->isConcept() && static_cast<const TypeConcept&>(*typeKey_->elementType()).parent() != nullptr;
}

bool ValueKey::isMember(const std::shared_ptr<TypeConcept>& conceptType) const noexcept {
    return typeConcept_->isMember(conceptType);
}

std::shared_ptr<ValueKey> ValueKey::toConceptKey() const {
    // Works from the instance concept, which each conversion carries along, so a key widened to a
    // parent, a club or any_concept can get back to its own concept.
    return make(TypeKey::make(typeConcept_), typeConcept_, instanceId_);
}

std::shared_ptr<ValueKey> ValueKey::toMemberKey(const std::shared_ptr<TypeConcept>& conceptType) const {
    // The test uses the instance concept, not the current element, so the target may also be
    // narrower than the present key type: key<A> of an instance of C can become key<B> when B lies
    // between them.
    if (!isMember(conceptType)) {
        throw TypeErrors::conceptNotDescendant(ValueKeyComponent, typeConcept_, conceptType);
    }
    return make(TypeKey::make(conceptType), typeConcept_, instanceId_);
}

std::shared_ptr<ValueKey> ValueKey::toParentKey() const {
    if (!hasParentKey()) {
        throw valueKeyNoParent(typeKey_->elementType());
    }
    // Climbs from the key's element, so repeated calls go up one level at a time; starting from
    // the instance concept would give the same parent each time.
    const auto& parent = static_cast<const TypeConcept&>(*typeKey_->elementType()).parent();
    return make(TypeKey::make(parent), typeConcept_, instanceId_);
}

std::shared_ptr<ValueKey> ValueKey::toAnyConceptKey() const {
    return make(TypeKey::make(TypeAnyConcept::instance()), typeConcept_, instanceId_);
}

std::shared_ptr<ValueKey> ValueKey::toClubKey(const std::shared_ptr<TypeClub>& club) const {
    // Club membership is by runtime id alone, so the parent chain is walked here.
    for (std::shared_ptr<TypeConcept> conceptType = typeConcept_; conceptType; conceptType = conceptType->parent()) {
        if (club->isMember(conceptType)) {
            // The instance concept is kept even when it was an ancestor that matched, so the club
            // key still names the concept of the instance.
            return make(TypeKey::make(club), typeConcept_, instanceId_);
        }
    }
    // Reached when the walk has passed the root without a match; the error names the concept where
    // the walk began.
    throw TypeErrors::conceptNotMemberOfClub(ValueKeyComponent, club, typeConcept_);
}

std::shared_ptr<ValueKey> ValueKey::toKey(const std::shared_ptr<TypeKey>& typeKey) const {
    if (typeKey->isAnyConcept()) {
        return toAnyConceptKey();
    }
    if (typeKey->isClub()) {
        return toClubKey(std::static_pointer_cast<TypeClub>(typeKey->elementType()));
    }
    // An element that is neither any_concept nor a club is taken to be a concept, so this cast
    // rests on key types having just these three kinds of element.
    return toMemberKey(std::static_pointer_cast<TypeConcept>(typeKey->elementType()));
}

std::string ValueKey::detailTypeRepresentation() const {
    return valueKeyDetailType(*this, [](const Type& type) { return type.representation(); });
}

std::string ValueKey::detailRepresentation() const {
    return joinColon(representation(), detailTypeRepresentation());
}

TypeCode ValueKey::typeCode() const {
    return TypeCode::Key;
}

std::shared_ptr<Type> ValueKey::type() const {
    return typeKey_;
}

void ValueKey::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, &typeKey_->runtimeId(), component, operation, expected);
}

std::string ValueKey::representation() const {
    return instanceId_.toString();
}

std::string ValueKey::description() const {
    return detailRepresentation();
}

std::string ValueKey::description(const NameSpace& nameSpace) const {
    return joinColon(representation(), valueKeyDetailType(*this, [&nameSpace](const Type& type) {
                         return type.representation(nameSpace);
                     }));
}

std::uint64_t ValueKey::hash() const {
    // Takes in just the two parts that equal compares. Adding the key type would give equal keys
    // different hashes.
    return hashCombine(instanceId_.hash(), typeConcept_->runtimeId().hash());
}

bool ValueKey::equal(const std::shared_ptr<Value>& other) const {
    // Settles the cases that need no look at the contents, such as another type code, so the
    // downcast below meets a ValueKey.
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueKeyComponent)) {
        return *decided;
    }
    const auto& otherKey = static_cast<const ValueKey&>(*other);
    return instanceId_ == otherKey.instanceId_ && typeConcept_->runtimeId() == otherKey.typeConcept_->runtimeId();
}

std::uint8_t ValueKey::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueKeyComponent)) {
        return *decided;
    }
    const auto& otherKey = static_cast<const ValueKey&>(*other);
    const std::uint8_t byInstance = instanceId_.compare(otherKey.instanceId_);
    // A result of 1 stands for equal, so the concept decides only between keys of the same
    // instance id; 0 puts this key first.
    if (byInstance != 1) {
        return byInstance;
    }
    return typeConcept_->runtimeId().compare(otherKey.typeConcept_->runtimeId());
}

}  // namespace Zorun
