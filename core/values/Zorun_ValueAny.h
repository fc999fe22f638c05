#pragma once

#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// The value of any (code 25): wraps one value of any type (another any included), or
// nothing (nil). The wrapped value is shared, never copied, except by copy.
class ValueAny final : public Value {
    struct Token {};

public:
    // Called by make only.
    ValueAny(Token, std::shared_ptr<Value> value) noexcept : value_(std::move(value)) {}

    // An any holding the value (taken over), or nil for a null one; no check.
    static std::shared_ptr<ValueAny> make(std::shared_ptr<Value> value);
    // The same object as an any; TypeErrors code 110 "expected any, got <type>
    // [cast]." (component "Zorun.ValueAny") for another code.
    static std::shared_ptr<ValueAny> cast(const std::shared_ptr<Value>& value);

    // Whether nothing is wrapped.
    bool isNil() const noexcept { return !value_; }
    // Wraps the value (taken over), releasing the previous one; no type check.
    // ContainerErrors code 0 ("wrap") for a null value, the any unchanged.
    void wrap(std::shared_ptr<Value> value);
    // The wrapped value, shared, never null; ContainerErrors code 10 "Try to unwrap
    // empty any [unwrap]." when nil.
    std::shared_ptr<Value> unwrap() const;
    // Releases the wrapped value.
    void clear() noexcept { value_.reset(); }
    // A new any holding Value::copy of the wrapped value, or nil.
    std::shared_ptr<ValueAny> copy() const;

    // 25; the shared any type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is 25, else TypeErrors code 110 with the caller's
    // component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "nil", or "Any(" + the wrapped representation + ")".
    std::string representation() const override;
    // "nil" or the wrapped description (seen from the name space), then ":any".
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // 0 when nil, else the wrapped value's hash.
    std::uint64_t hash() const override;
    // Both nil, or the wrapped values equal; ContainerErrors code 0 ("equal") for a
    // null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code; nil first; then the wrapped values' types (code, runtime
    // id), then the wrapped values; ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    std::shared_ptr<Value> value_;
};

}  // namespace Zorun
