#pragma once

#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeCode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Zorun {

class Type;

// The abstract value: one concrete class per type code (ValueVoid to ValueKey), made
// by that class's make and held by shared pointers; each class raises its errors under
// the component "Zorun.<Class>" and has a static cast. Immutable kinds (codes 0-16,
// enum, key) may be shared freely; the others change in place through their own
// operations. Concept, club and any_concept have no values.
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

    // The default value of the type: the shared instance for codes 0-16 (false, the
    // zeros, the invalid ids, the empty string and blob), a new object otherwise (zero
    // vec, identity mat, members' defaults, empty containers, nil any, the first
    // alternative's or case's default, the fields' defaults, the default key). Throws
    // TypeErrors code 1 "expected key<T>, got T [create]." for concept, club and
    // any_concept, PanicErrors code 0 ("create") above 32 (component "Zorun.Value").
    static std::shared_ptr<Value> create(const std::shared_ptr<Type>& type);
    // A value equal to the given one: the object itself for the immutable codes (0-16,
    // enum, key), else the class's deep copy, which shares nothing mutable with the
    // source but set members and map keys. Throws PanicErrors code 0 ("copy", component
    // "Zorun.Value") above 29.
    static std::shared_ptr<Value> copy(const std::shared_ptr<Value>& value);
};

}  // namespace Zorun
