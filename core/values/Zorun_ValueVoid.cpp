/*
 * Gives the void value its behaviour without holding any data. One object, made on the first call
 * of make, stands for void throughout the process, and the methods answer from constants, from the
 * shared void type or from the argument. Nothing here changes after that first call.
 */
#include "core/values/Zorun_ValueVoid.h"

#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {
const std::string ValueVoidComponent = "Zorun.ValueVoid";
}

std::shared_ptr<ValueVoid> ValueVoid::make() {
    // A function-local static is initialized once even when several threads arrive together, so
    // every caller gets the same pointer, which compare relies on.
    static const std::shared_ptr<ValueVoid> shared = std::make_shared<ValueVoid>(Token{});
    return shared;
}

std::shared_ptr<ValueVoid> ValueVoid::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueVoid>(value, TypeCode::Void, ValueVoidComponent);
}

TypeCode ValueVoid::typeCode() const {
    return TypeCode::Void;
}

std::shared_ptr<Type> ValueVoid::type() const {
    return TypeVoid::instance();
}

void ValueVoid::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    // Void passes null where a value with a composed type, such as ValueXArray, passes its type's
    // runtime id.
    checkValueType(*this, nullptr, component, operation, expected);
}

std::string ValueVoid::representation() const {
    return Keywords::Void;
}

std::string ValueVoid::description() const {
    return Keywords::Void;
}

std::string ValueVoid::description(const NameSpace&) const {
    return Keywords::Void;
}

std::uint64_t ValueVoid::hash() const {
    // With no data to fold in, the type's id alone gives the hash, so it is the same for every
    // void value.
    return TypeVoid::instance()->runtimeId().hash();
}

bool ValueVoid::equal(const std::shared_ptr<Value>& other) const {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(ValueVoidComponent, "equal");
    }
    return other->typeCode() == TypeCode::Void;
}

std::uint8_t ValueVoid::compare(const std::shared_ptr<Value>& other) const {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(ValueVoidComponent, "compare");
    }
    // Void has the lowest code: every other value, and any void object but the shared
    // one, orders after it.
    return other == make() ? 1 : 0;
}

}  // namespace Zorun
