#pragma once

#include "core/types/Zorun_TypeVec.h"
#include "core/values/Zorun_Value.h"

#include <cstdint>
#include <memory>

namespace Zorun {

class NumericArray;
class ValueVector;

// The value of vec<N, n> (code 17): exactly n numbers of the numeric type N, kept in
// a numeric array that readers may fill in place. Element access goes to the array,
// whose errors carry the component "Zorun.NumericArray".
class ValueVec final : public Value {
    struct Token {};

public:
    // Called by make and copy only.
    ValueVec(Token, std::shared_ptr<TypeVec> typeVec, std::shared_ptr<NumericArray> numericArray) noexcept;

    // A new vec of the type (moved in) holding n zeros.
    static std::shared_ptr<ValueVec> make(std::shared_ptr<TypeVec> typeVec);
    // The same object as a vec; TypeErrors code 110 "expected vec, got <type> [cast]."
    // (component "Zorun.ValueVec") for another code.
    static std::shared_ptr<ValueVec> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueVec> cast(const std::shared_ptr<const Value>& value);

    const std::shared_ptr<TypeVec>& typeVec() const noexcept { return typeVec_; }
    // The numbers, shared, so that a reader can fill them in place.
    const std::shared_ptr<NumericArray>& numericArray() const noexcept { return numericArray_; }

    // n, the type's size.
    std::uint64_t size() const noexcept;
    // The number at the index as a new value of N (context "at"); ContainerErrors code
    // -2 when out of range.
    std::shared_ptr<Value> at(std::uint64_t index) const;
    // Stores the value's number (context "set"): ContainerErrors code 0 for null, the
    // checkType error against N, then the index error; nothing stored on failure.
    void set(std::uint64_t index, const std::shared_ptr<Value>& value);
    // Whether the index is below n.
    bool isAValidIndex(std::uint64_t index) const noexcept;
    // A new vec of the same type object with its own copy of the numbers.
    std::shared_ptr<ValueVec> copy() const;
    // A new vector<N> (elementsType, generic store, binary codec) of the n numbers as
    // values, in index order.
    std::shared_ptr<ValueVector> vector() const;

    // 17; the vec type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 17 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "(" + the numbers joined by ", " + ")".
    std::string representation() const override;
    // The representation, ":" and the type's description (seen from the name space).
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The numeric array's hash.
    std::uint64_t hash() const override;
    // Same vec type runtime id and equal numbers; ContainerErrors code 0 ("equal") for
    // a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then vec type runtime id, then the numbers; ContainerErrors
    // code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeVec> typeVec_;
    const std::shared_ptr<NumericArray> numericArray_;
};

}  // namespace Zorun
