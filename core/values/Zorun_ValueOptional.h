#pragma once

#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// The value of optional<T> (code 20): wraps one value of T, or nothing (nil). The
// wrapped value is shared, never copied, except by copy.
class ValueOptional final : public Value {
    struct Token {};

public:
    // Called by make only.
    ValueOptional(Token, std::shared_ptr<TypeOptional> typeOptional, std::shared_ptr<Value> value) noexcept
        : typeOptional_(std::move(typeOptional)), value_(std::move(value)) {}

    // A nil optional of the type (taken over).
    static std::shared_ptr<ValueOptional> make(std::shared_ptr<TypeOptional> typeOptional);
    // An optional of the type holding the value (both taken over), nil for a null
    // value; no check of any kind.
    static std::shared_ptr<ValueOptional> make(std::shared_ptr<TypeOptional> typeOptional,
                                               std::shared_ptr<Value> value);
    // The same object as an optional; TypeErrors code 110 "expected optional, got
    // <type> [cast]." (component "Zorun.ValueOptional") for another code.
    static std::shared_ptr<ValueOptional> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<TypeOptional>& typeOptional() const noexcept { return typeOptional_; }

    // Whether nothing is wrapped.
    bool isNil() const noexcept { return !value_; }
    // Wraps the value (shared), releasing the previous one. ContainerErrors code 0
    // ("wrap") for a null value, then the value's checkType error against T
    // ("Zorun.ValueOptional", "wrap"); a failed wrap leaves the optional unchanged.
    void wrap(std::shared_ptr<Value> value);
    // The wrapped value, shared, never null; ContainerErrors code 10 "Try to unwrap
    // empty <optional type> [unwrap]." when nil.
    std::shared_ptr<Value> unwrap() const;
    // Releases the wrapped value.
    void clear() noexcept { value_.reset(); }
    // A new optional of the same type holding Value::copy of the wrapped value, or nil.
    std::shared_ptr<ValueOptional> copy() const;

    // 20; the optional type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 20 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "nil", or "Optional(" + the wrapped representation + ")".
    std::string representation() const override;
    // "nil" or "Optional(<inner>)", then ":" and the type (seen from the name space);
    // the inner text is the wrapped description when T is polymorphic, else its
    // representation.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // 0 when nil, else the wrapped value's hash.
    std::uint64_t hash() const override;
    // Both nil, or the wrapped values equal; the optional types are not compared.
    // ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // By type (code, runtime id), nil first, then the wrapped values; ContainerErrors
    // code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeOptional> typeOptional_;
    std::shared_ptr<Value> value_;
};

}  // namespace Zorun
