/*
 * Wraps a single UUId as a value, leaving text, hash, equality and order to the id itself. Since
 * the id never changes after construction, one object can be shared freely, which invalidValue
 * uses for the nil id. Both equal and compare first let ValueComparing settle what can be decided
 * without the ids.
 */
#include "core/values/Zorun_ValueUUId.h"

#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_Keywords.h"
#include "core/types/Zorun_TypePrimitives.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueTypeCheck.h"

namespace Zorun {

namespace {
const std::string ValueUUIdComponent = "Zorun.ValueUUId";
}

std::shared_ptr<ValueUUId> ValueUUId::make(const UUId& id) {
    return std::make_shared<ValueUUId>(Token{}, id);
}

std::shared_ptr<ValueUUId> ValueUUId::create() {
    return make(UUId::create());
}

std::shared_ptr<ValueUUId> ValueUUId::invalidValue() {
    // A function-local static is initialized once, even when threads race to the first call. Every
    // caller gets the same object, whereas make(UUId::nil()) would allocate a new one that is
    // equal but has another address.
    static const std::shared_ptr<ValueUUId> shared = std::make_shared<ValueUUId>(Token{}, UUId::nil());
    return shared;
}

std::shared_ptr<ValueUUId> ValueUUId::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueUUId>(value, TypeCode::UUId, ValueUUIdComponent);
}

std::shared_ptr<const ValueUUId> ValueUUId::cast(const std::shared_ptr<const Value>& value) {
    // Keeps the const of the argument, so a read-only value can be cast without gaining write
    // access.
    return castValue<ValueUUId>(value, TypeCode::UUId, ValueUUIdComponent);
}

TypeCode ValueUUId::typeCode() const {
    return TypeCode::UUId;
}

std::shared_ptr<Type> ValueUUId::type() const {
    return TypeUUId::instance();
}

void ValueUUId::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    // Null skips the runtime id test: there is a single uuid type, so the code decides.
    checkValueType(*this, nullptr, component, operation, expected);
}

std::string ValueUUId::representation() const {
    return id_.toString();
}

std::string ValueUUId::description() const {
    return joinColon(representation(), Keywords::UUId);
}

std::string ValueUUId::description(const NameSpace&) const {
    return description();
}

std::uint64_t ValueUUId::hash() const {
    return id_.hash();
}

bool ValueUUId::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueUUIdComponent)) {
        return *decided;
    }
    // The unchecked cast needs the test above, which returns early for null or another code.
    return id_ == static_cast<const ValueUUId&>(*other).id_;
}

std::uint8_t ValueUUId::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueUUIdComponent)) {
        return *decided;
    }
    return id_.compare(static_cast<const ValueUUId&>(*other).id_);
}

}  // namespace Zorun
