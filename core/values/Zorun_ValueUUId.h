#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/values/Zorun_Value.h"

#include <memory>

namespace Zorun {

// The value of uuid (code 14): one immutable UUId. The shared value of the nil UUId
// stands for "no id" and is the end marker of xarray positions.
class ValueUUId final : public Value {
    struct Token {};

public:
    // Called by make, create and invalidValue only.
    ValueUUId(Token, const UUId& id) noexcept : id_(id) {}

    // A new value holding a copy of the id.
    static std::shared_ptr<ValueUUId> make(const UUId& id);
    // A new value holding a fresh random id (UUId::create).
    static std::shared_ptr<ValueUUId> create();
    // The shared value of the nil UUId, made on first use (the default of the type).
    static std::shared_ptr<ValueUUId> invalidValue();
    // The same object as a uuid value; TypeErrors code 110 "expected uuid, got <type>
    // [cast]." (component "Zorun.ValueUUId") for another code.
    static std::shared_ptr<ValueUUId> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueUUId> cast(const std::shared_ptr<const Value>& value);

    const UUId& id() const noexcept { return id_; }

    // 14; the shared uuid type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected code is 14, else TypeErrors code 110 with the caller's
    // component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // The 36-character lower-case text, without braces.
    std::string representation() const override;
    // The representation and ":uuid"; the name space plays no part.
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // UUId::hash: the first 8 bytes XOR the last 8, each little-endian.
    std::uint64_t hash() const override;
    // The same 16 bytes; ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // UUId::compare, other codes by code; ContainerErrors code 0 ("compare") for a
    // null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const UUId id_;
};

}  // namespace Zorun
