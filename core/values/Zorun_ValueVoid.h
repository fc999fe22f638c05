#pragma once

#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// The value of void (code 0): no data, and one object per process.
class ValueVoid final : public Value {
    struct Token {};

public:
    // Called by make only.
    explicit ValueVoid(Token) noexcept {}

    // The one void value of the process, made on first use.
    static std::shared_ptr<ValueVoid> make();
    // The shared void value when the value is that object; otherwise TypeErrors code
    // 110 "expected void, got <type> [cast]." (component "Zorun.ValueVoid").
    static std::shared_ptr<ValueVoid> cast(const std::shared_ptr<Value>& value);

    // 0; the shared void type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is 0, else TypeErrors code 110 with the caller's
    // component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "void" for all three texts (no ":" and no type text).
    std::string representation() const override;
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // UUId::hash of the void type's runtime id.
    std::uint64_t hash() const override;
    // True exactly when the other's code is 0; ContainerErrors code 0 ("equal") for a
    // null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // 1 when the other is the shared void object, else 0; ContainerErrors code 0
    // ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;
};

}  // namespace Zorun
