#pragma once

#include "core/types/Zorun_TypeVariant.h"
#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// The value of variant<T0, ...> (code 26): always wraps one value (shared, never
// null) whose type is one of the alternatives. Texts, hash, equality and order are
// those of the wrapped value; the variant types take no part in equality and order.
class ValueVariant final : public Value {
    struct Token {};

public:
    // Called by make and copy only.
    ValueVariant(Token, std::shared_ptr<TypeVariant> typeVariant, std::shared_ptr<Value> value) noexcept
        : typeVariant_(std::move(typeVariant)), value_(std::move(value)) {}

    // A new variant holding the value (never null; both moved in); TypeErrors code 74
    // "the type <value's type> is not a member of variant <variant> [make]."
    // (component "Zorun.ValueVariant") when no alternative is the value's type.
    static std::shared_ptr<ValueVariant> make(std::shared_ptr<TypeVariant> typeVariant, std::shared_ptr<Value> value);
    // The same object as a variant; TypeErrors code 110 "expected variant, got <type>
    // [cast]." (component "Zorun.ValueVariant") for another code.
    static std::shared_ptr<ValueVariant> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<TypeVariant>& typeVariant() const noexcept { return typeVariant_; }

    // The wrapped value, shared.
    const std::shared_ptr<Value>& unwrap() const noexcept { return value_; }
    // Replaces the wrapped value: ContainerErrors code 0 ("wrap") for null, TypeErrors
    // code 74 ("wrap") for a type that is no alternative; the old value stays on failure.
    void wrap(std::shared_ptr<Value> value);
    // A new variant of the same type object holding Value::copy of the wrapped value.
    std::shared_ptr<ValueVariant> copy() const;

    // 26; the variant type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 26 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // The wrapped value's texts (its description names the alternative's type).
    std::string representation() const override;
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The wrapped value's hash.
    std::uint64_t hash() const override;
    // The wrapped values equal; false for another code; ContainerErrors code 0
    // ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then the wrapped values; ContainerErrors code 0 ("compare")
    // for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeVariant> typeVariant_;
    std::shared_ptr<Value> value_;
};

}  // namespace Zorun
