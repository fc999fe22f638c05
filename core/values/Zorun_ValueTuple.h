#pragma once

#include "core/types/Zorun_TypeTuple.h"
#include "core/values/Zorun_Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zorun {

// The value of tuple<T0, ...> (code 19): one value per member type, in order. The
// stored elements are shared (at hands them out); copy and replace copy them.
class ValueTuple final : public Value {
    struct Token {};

public:
    // Called by make, copy and replace only.
    ValueTuple(Token, std::shared_ptr<TypeTuple> typeTuple, std::vector<std::shared_ptr<Value>> elements) noexcept
        : typeTuple_(std::move(typeTuple)), elements_(std::move(elements)) {}

    // A new tuple of the type and elements (both moved in), taken as they come: the
    // caller guarantees one non-null element of each member type.
    static std::shared_ptr<ValueTuple> make(std::shared_ptr<TypeTuple> typeTuple,
                                            std::vector<std::shared_ptr<Value>> elements);
    // A new tuple whose type is TypeTuple::make of the elements' types (its errors
    // pass through); no element may be null.
    static std::shared_ptr<ValueTuple> make(std::vector<std::shared_ptr<Value>> elements);
    // The same object as a tuple; TypeErrors code 110 "expected tuple, got <type>
    // [cast]." (component "Zorun.ValueTuple") for another code.
    static std::shared_ptr<ValueTuple> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<TypeTuple>& typeTuple() const noexcept { return typeTuple_; }
    // The elements in member order.
    const std::vector<std::shared_ptr<Value>>& elements() const noexcept { return elements_; }

    bool empty() const noexcept { return elements_.empty(); }
    std::uint64_t size() const noexcept { return elements_.size(); }
    bool isValidIndex(std::uint64_t index) const noexcept { return index < elements_.size(); }
    // ContainerErrors code -2 "Index <index> is out of range [<context>]." when the
    // index is not below the size.
    void checkIndex(const std::string& context, std::uint64_t index) const;
    // The stored element, shared; the index error ("at") when out of range.
    std::shared_ptr<Value> at(std::uint64_t index) const;
    // Replaces the element in place. In order: the index error, ContainerErrors code 0
    // for null, the value's checkType error against member type index ("set").
    void set(std::uint64_t index, std::shared_ptr<Value> value);
    // A copy of this tuple with the value (not copied) at the index; the same checks
    // as set with the context "replace", made before any copy.
    std::shared_ptr<ValueTuple> replace(std::uint64_t index, std::shared_ptr<Value> value) const;
    // A new tuple of the same type object holding Value::copy of every element.
    std::shared_ptr<ValueTuple> copy() const;

    // 19; the tuple type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 19 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "(" + the elements' representations joined by ", " + ")".
    std::string representation() const override;
    // The same parentheses with the descriptions (seen from the name space) of the
    // elements of polymorphic member types, then ":" and the type (seen from it).
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The fold of the elements' hashes in order; 0 for no element.
    std::uint64_t hash() const override;
    // Same tuple type runtime id and pairwise equal elements; ContainerErrors code 0
    // ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then tuple type runtime id, then the elements in order;
    // ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeTuple> typeTuple_;
    std::vector<std::shared_ptr<Value>> elements_;
};

}  // namespace Zorun
