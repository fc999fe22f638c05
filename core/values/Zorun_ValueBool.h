#pragma once

#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// The value of bool (code 1). Only two objects exist, trueValue and falseValue:
// every bool value of the process is one of them. Immutable.
class ValueBool final : public Value {
    struct Token {};

public:
    // Called by trueValue and falseValue only.
    ValueBool(Token, bool value) noexcept : value_(value) {}

    // The shared object of that truth value; never allocates.
    static std::shared_ptr<ValueBool> make(bool value);
    // The two shared objects of the process, made on first use.
    static std::shared_ptr<ValueBool> trueValue();
    static std::shared_ptr<ValueBool> falseValue();
    // The same object as a bool value; TypeErrors code 110 "expected bool, got <type>
    // [cast]." (component "Zorun.ValueBool") for another code.
    static std::shared_ptr<ValueBool> cast(const std::shared_ptr<Value>& value);

    bool value() const noexcept { return value_; }

    // 1; the shared bool type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is 1, else TypeErrors code 110 with the caller's
    // component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "true" or "false".
    std::string representation() const override;
    // The representation, ":" and "bool".
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // 1 for true, 0 for false.
    std::uint64_t hash() const override;
    // The same truth value; ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // false before true, values of other codes by code; ContainerErrors code 0
    // ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const bool value_;
};

}  // namespace Zorun
