#pragma once

#include "Zorun_NameSpace.h"
#include "Zorun_TypeCode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class Type;

// The abstract value: one concrete class per type code, made by that class's make
// and held by shared pointers. Immutable kinds (codes 0-16, enum, key) may be shared
// freely; the others change in place through their own operations.
class Value {
public:
    virtual ~Value() = default;

    // The class's constant type code.
    virtual TypeCode typeCode() const = 0;
    // The value's type: the shared primitive instance for codes 0-16 and any, else
    // the type the value was made with.
    virtual std::shared_ptr<Type> type() const = 0;
    // Returns when the value has the expected type; otherwise throws TypeErrors code
    // 110 with the given component and operation.
    virtual void checkType(const std::string& component, const std::string& operation,
                           const Type* expected) const = 0;
    // The text of the value alone.
    virtual std::string representation() const = 0;
    // The text of the value and of its type.
    virtual std::string description() const = 0;
    // The same, type names written relative to the name space.
    virtual std::string description(const NameSpace& nameSpace) const = 0;
    // Equal values have equal hashes.
    virtual std::uint64_t hash() const = 0;
    // Value equality; a null other throws ContainerErrors code 0.
    virtual bool equal(const std::shared_ptr<Value>& other) const = 0;
    // 0 less, 1 equal, 2 greater; values of different codes order by code. A null
    // other throws ContainerErrors code 0.
    virtual std::uint8_t compare(const std::shared_ptr<Value>& other) const = 0;

    // The default value of the type.
    static std::shared_ptr<Value> create(const std::shared_ptr<Type>& type);
    // A value equal to the given one that shares nothing mutable with it (set members
    // and map keys excepted).
    static std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value);
};

}  // namespace Zorun
