#pragma once

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/types/Zorun_Type.h"
#include "core/values/Zorun_Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The steps that every value's equal and compare take before the class looks at
// contents, and the three-way orders they are built from. Ordering codes are 0 less,
// 1 equal, 2 greater.
namespace Zorun::ValueComparing {

// The three-way order of two values of one ordered kind (numbers, strings, ...).
template <typename Ordered>
constexpr std::uint8_t order(const Ordered& a, const Ordered& b) noexcept {
    return a < b ? 0 : b < a ? 2 : 1;
}

// The ordering code of a three-way result: a <=> ordering or the sign of a compare()
// such as std::string's.
template <typename ThreeWay>
constexpr std::uint8_t orderCode(ThreeWay result) noexcept {
    return result < 0 ? 0 : result > 0 ? 2 : 1;
}

// The order of values of different codes: 2 when the other's code is lower than
// this value's, 0 when it is higher, 1 when they are the same code.
constexpr std::uint8_t orderByCode(TypeCode own, TypeCode other) noexcept {
    return order(static_cast<std::uint8_t>(own), static_cast<std::uint8_t>(other));
}

// The order of two types: 1 for the same object; else by code, then by runtime id
// (UUId::compare).
inline std::uint8_t orderTypes(const Type& own, const Type& other) noexcept {
    if (&own == &other) {
        return 1;
    }
    const std::uint8_t byCode = orderByCode(own.typeCode(), other.typeCode());
    return byCode != 1 ? byCode : own.runtimeId().compare(other.runtimeId());
}

// The part of equal and compare that nil decides for wrappers (any, optional), given
// whether each side is nil: two nils are equal and nil orders first; nothing when
// both hold a value.
inline std::optional<bool> equalNils(bool ownNil, bool otherNil) noexcept {
    if (ownNil || otherNil) {
        return ownNil && otherNil;
    }
    return std::nullopt;
}

inline std::optional<std::uint8_t> orderNils(bool ownNil, bool otherNil) noexcept {
    if (ownNil || otherNil) {
        return order(otherNil, ownNil);
    }
    return std::nullopt;
}

// The start of equal: a null other throws ContainerErrors code 0 "Unexpected null
// value [equal]." with the component; the value itself gives true and a value of
// another code false; nothing when the contents must decide.
inline std::optional<bool> equalBeforeContents(const Value& self, const std::shared_ptr<Value>& other,
                                               const std::string& component) {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(component, "equal");
    }
    if (other.get() == &self) {
        return true;
    }
    if (other->typeCode() != self.typeCode()) {
        return false;
    }
    return std::nullopt;
}

// The start of compare: a null other throws ContainerErrors code 0 "Unexpected null
// value [compare]." with the component; the value itself gives 1 and a value of
// another code the order of the codes; nothing when the contents must decide.
inline std::optional<std::uint8_t> compareBeforeContents(const Value& self, const std::shared_ptr<Value>& other,
                                                         const std::string& component) {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(component, "compare");
    }
    if (other.get() == &self) {
        return 1;
    }
    const std::uint8_t byCode = orderByCode(self.typeCode(), other->typeCode());
    if (byCode != 1) {
        return byCode;
    }
    return std::nullopt;
}

}  // namespace Zorun::ValueComparing
