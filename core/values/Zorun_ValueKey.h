#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_Value.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {

class TypeClub;
class TypeConcept;

// The value of key<T> (code 29), T a concept, a club or any_concept: names one
// document instance by its instance id and the instance's own concept. Identity
// (equal, compare, hash) uses the instance id and the concept's runtime id only, never
// the key type. Immutable; the conversions make new keys of other key types.
class ValueKey final : public Value {
    struct Token {};

public:
    // Called by make only.
    ValueKey(Token, std::shared_ptr<TypeKey> typeKey, std::shared_ptr<TypeConcept> typeConcept,
             const UUId& instanceId) noexcept;

    // The key of those three parts (the pointers taken over); no check.
    static std::shared_ptr<ValueKey> make(std::shared_ptr<TypeKey> typeKey, std::shared_ptr<TypeConcept> typeConcept,
                                          const UUId& instanceId);
    // The default key of the type: the invalid concept and the nil instance id; the
    // key type is not examined.
    static std::shared_ptr<ValueKey> make(std::shared_ptr<TypeKey> typeKey);
    // The key of the type's own concept; KeyErrors code 2 "the type <element> is not a
    // concept [make]." (component "Zorun.ValueKey") when the element is not a concept.
    static std::shared_ptr<ValueKey> make(std::shared_ptr<TypeKey> typeKey, const UUId& instanceId);
    // The same object as a key; TypeErrors code 110 "expected key, got <type> [cast]."
    // (component "Zorun.ValueKey") for another code.
    static std::shared_ptr<ValueKey> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueKey> cast(const std::shared_ptr<const Value>& value);
    // The hierarchical keys of the key (not null): from the key of the root ancestor
    // down to the key itself, following toParentKey while hasParentKey holds.
    static std::vector<std::shared_ptr<ValueKey>> keys(const std::shared_ptr<ValueKey>& key);

    const std::shared_ptr<TypeKey>& typeKey() const noexcept { return typeKey_; }
    // The instance's own concept.
    const std::shared_ptr<TypeConcept>& typeConcept() const noexcept { return typeConcept_; }
    const UUId& instanceId() const noexcept { return instanceId_; }

    // Whether the key type is a concept key whose element has a parent.
    bool hasParentKey() const noexcept;
    // Whether the concept (not null) is the instance concept or one of its ancestors.
    bool isMember(const std::shared_ptr<TypeConcept>& conceptType) const noexcept;

    // Conversions: a new key with the same instance id and concept object, of a new
    // key type (TypeKey::make) of the target element.
    // key<instance concept>.
    std::shared_ptr<ValueKey> toConceptKey() const;
    // key<concept> when isMember(concept); else TypeErrors code 11 "the concept
    // <instance concept> is not a descendant of <concept>."
    std::shared_ptr<ValueKey> toMemberKey(const std::shared_ptr<TypeConcept>& conceptType) const;
    // key<parent of the key's element> when hasParentKey; else TypeErrors code 10 "the
    // concept <concept> has no parent.", naming the key's element.
    std::shared_ptr<ValueKey> toParentKey() const;
    // key<any_concept>.
    std::shared_ptr<ValueKey> toAnyConceptKey() const;
    // key<club> when the instance concept or an ancestor is a member of the club (not
    // null); else TypeErrors code 20 "the concept <instance concept> is not a member of
    // club <club>."
    std::shared_ptr<ValueKey> toClubKey(const std::shared_ptr<TypeClub>& club) const;
    // By the given key type's element (not null): toAnyConceptKey, toClubKey or
    // toMemberKey, with their errors.
    std::shared_ptr<ValueKey> toKey(const std::shared_ptr<TypeKey>& typeKey) const;

    // The key type written with the instance concept: "key<Club>(C)",
    // "key<any_concept>(C)", "key<C>" when the element is the instance concept, else
    // "key<Element>(C)".
    std::string detailTypeRepresentation() const;
    // The instance id text, ":" and detailTypeRepresentation().
    std::string detailRepresentation() const;

    // 29; the key type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 29 and this key type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // The instance id's 36-character text.
    std::string representation() const override;
    // detailRepresentation(); with a name space, every type name seen from it.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // i XOR (c + 0x9e3779b97f4a7c15 + (i << 6) + (i >> 2)), i and c the UUId hashes of
    // the instance id and of the concept's runtime id.
    std::uint64_t hash() const override;
    // Same instance id and concept runtime id; ContainerErrors code 0 ("equal") for a
    // null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then instance id, then concept runtime id; ContainerErrors
    // code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeKey> typeKey_;
    const std::shared_ptr<TypeConcept> typeConcept_;
    const UUId instanceId_;
};

}  // namespace Zorun
