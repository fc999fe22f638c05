#pragma once

#include "core/values/Zorun_Value.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class TypeEnumeration;
class TypeEnumerationCase;

// The value of an enumeration (code 27): one case of one enumeration type. Equality
// and order go by the enumeration's runtime id and the case's name, never by the
// case's position (.Blue < .Green < .Red). Immutable.
class ValueEnumeration final : public Value {
    struct Token {};

public:
    // Called by make only.
    ValueEnumeration(Token, std::shared_ptr<TypeEnumeration> typeEnumeration,
                     std::shared_ptr<TypeEnumerationCase> enumerationCase) noexcept;

    // The value of that case (both moved in); the case is not checked.
    static std::shared_ptr<ValueEnumeration> make(std::shared_ptr<TypeEnumeration> typeEnumeration,
                                                  std::shared_ptr<TypeEnumerationCase> enumerationCase);
    // The value of the first case (the default of the type); an enumeration without
    // cases throws.
    static std::shared_ptr<ValueEnumeration> make(std::shared_ptr<TypeEnumeration> typeEnumeration);
    // The value of the case at that position; TypeErrors code 34 (component
    // "Zorun.TypeEnumeration", context "Zorun.EnumerationCase.make") past the last case.
    static std::shared_ptr<ValueEnumeration> make(std::shared_ptr<TypeEnumeration> typeEnumeration,
                                                  std::uint8_t index);
    // The value of the case of that name; TypeErrors code 33 (the same component and
    // context) for an unknown name.
    static std::shared_ptr<ValueEnumeration> make(std::shared_ptr<TypeEnumeration> typeEnumeration,
                                                  const std::string& name);
    // The same object as an enumeration value; TypeErrors code 110 "expected enum, got
    // <type> [cast]." (component "Zorun.ValueEnumeration") for another code.
    static std::shared_ptr<ValueEnumeration> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueEnumeration> cast(const std::shared_ptr<const Value>& value);

    const std::shared_ptr<TypeEnumeration>& typeEnumeration() const noexcept { return typeEnumeration_; }
    const std::shared_ptr<TypeEnumerationCase>& enumerationCase() const noexcept { return enumerationCase_; }

    // 27; the enumeration type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 27 and the enumeration's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "." + the case name, such as .Red.
    std::string representation() const override;
    // The representation, ":" and the enumeration's representation (seen from the
    // name space).
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The standard hash of the case name XOR the hash of the enumeration's runtime id,
    // computed once.
    std::uint64_t hash() const override;
    // Same enumeration runtime id and case name; ContainerErrors code 0 ("equal") for
    // a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By enumeration runtime id, then case name as bytes; other codes by code;
    // ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeEnumeration> typeEnumeration_;
    const std::shared_ptr<TypeEnumerationCase> enumerationCase_;
    mutable std::atomic<std::uint64_t> cachedHash_{0};
    mutable std::atomic<bool> hashComputed_{false};
};

}  // namespace Zorun
