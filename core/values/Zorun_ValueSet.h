#pragma once

#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueLess.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

namespace Zorun {

class ValueVector;

// The value of set<T> (code 22): distinct members of T kept in ascending order of
// their compare (ValueLess). add stores a copy of what it is given; at, min, max, pop,
// popMax, copy and the algebra share the stored member objects.
class ValueSet final : public Value {
    struct Token {};

public:
    using Elements = std::set<std::shared_ptr<Value>, ValueLess>;

    // Called by make only.
    ValueSet(Token, std::shared_ptr<TypeSet> typeSet) noexcept
        : typeSet_(std::move(typeSet)), elements_(ValueLess(*typeSet_->elementType())) {}

    // A new empty set of the type (taken over); no check.
    static std::shared_ptr<ValueSet> make(std::shared_ptr<TypeSet> typeSet);
    // The same object as a set; TypeErrors code 110 "expected set, got <type> [cast]."
    // (component "Zorun.ValueSet") for another code.
    static std::shared_ptr<ValueSet> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueSet> cast(const std::shared_ptr<const Value>& value);

    const std::shared_ptr<TypeSet>& typeSet() const noexcept { return typeSet_; }
    // The members in ascending order.
    const Elements& elements() const noexcept { return elements_; }

    bool empty() const noexcept { return elements_.empty(); }
    std::uint64_t size() const noexcept { return elements_.size(); }
    // The member at that rank in ascending order (linear walk); ContainerErrors code
    // -2 "container is empty [at]." or "Index <index> is out of range [at]."
    std::shared_ptr<Value> at(std::uint64_t index) const;
    // The rank of the member that compares equal to the value, or nothing; neither a
    // null check nor a type check (a null value reaches the members' compare).
    std::optional<std::uint64_t> index(const std::shared_ptr<Value>& value) const;
    // Whether a member compares equal. ContainerErrors code 0 ("contains") for null,
    // then the value's checkType error against T ("Zorun.ValueSet", "contains").
    bool contains(const std::shared_ptr<Value>& value) const;
    // The smallest or greatest member; ContainerErrors code -2 ("min", "max") when empty.
    std::shared_ptr<Value> min() const;
    std::shared_ptr<Value> max() const;
    // Inserts Value::copy of the value unless an equal member is present (which then
    // stays). Null and type checks as contains, context "add".
    void add(const std::shared_ptr<Value>& value);
    // add of each element of the vector in order; members added before a failure
    // stay. ContainerErrors code 0 ("extend") for a null vector; add's errors pass.
    void extend(const std::shared_ptr<ValueVector>& vector);
    // Erases the equal member. Null and type checks as contains, context "remove";
    // ContainerErrors code -1 "Key <value> not found [remove]." when absent.
    void remove(const std::shared_ptr<Value>& value);
    // Erases the equal member when present. Null and type checks, context "discard".
    void discard(const std::shared_ptr<Value>& value);
    // Removes and returns the smallest or greatest member; ContainerErrors code -2
    // ("pop", "popMax") when empty.
    std::shared_ptr<Value> pop();
    std::shared_ptr<Value> popMax();
    void clear() noexcept { elements_.clear(); }
    // A new set of the same type object holding the same member objects.
    std::shared_ptr<ValueSet> copy() const;
    // A new vector<T> (elementsType, generic store, binary codec) of Value::copy of
    // each member in ascending order.
    std::shared_ptr<ValueVector> toVector() const;

    // Relations and algebra, each one linear merge. Each first throws ContainerErrors
    // code 0 ("<operation>") for a null other, then TypeErrors code 110 "expected <this
    // type>, got <other type> [<operation>]." when the set types' runtime ids differ.
    // The new sets have this set's type object and share member objects.
    bool isSubset(const std::shared_ptr<ValueSet>& other) const;
    bool isSuperset(const std::shared_ptr<ValueSet>& other) const;
    bool isDisjoint(const std::shared_ptr<ValueSet>& other) const;
    std::shared_ptr<ValueSet> union_(const std::shared_ptr<ValueSet>& other) const;
    std::shared_ptr<ValueSet> intersection(const std::shared_ptr<ValueSet>& other) const;
    std::shared_ptr<ValueSet> difference(const std::shared_ptr<ValueSet>& other) const;
    std::shared_ptr<ValueSet> symmetricDifference(const std::shared_ptr<ValueSet>& other) const;
    // The same results computed into a fresh tree that then replaces the members.
    void unionUpdate(const std::shared_ptr<ValueSet>& other);
    void intersectionUpdate(const std::shared_ptr<ValueSet>& other);
    void differenceUpdate(const std::shared_ptr<ValueSet>& other);
    void symmetricDifferenceUpdate(const std::shared_ptr<ValueSet>& other);

    // 22; the set type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 22 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "{" + the members' representations joined by ", " + "}".
    std::string representation() const override;
    // The same braces with the members' descriptions when T is polymorphic (their
    // representations otherwise), then ":" and the type (seen from the name space).
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The fold of the members' hashes in ascending order; 0 when empty.
    std::uint64_t hash() const override;
    // Same set type runtime id and pairwise equal members; ContainerErrors code 0
    // ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then set type runtime id, then size, then members in
    // order; ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeSet> typeSet_;
    Elements elements_;
};

}  // namespace Zorun
