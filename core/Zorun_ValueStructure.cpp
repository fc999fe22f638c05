/*
 * Holds the field values of a structure in a list parallel to the fields of its type: value i
 * belongs to field i. Access by name asks the type for the field and uses its index; the texts,
 * the hash and the comparisons walk the list by position. Values come in through the two make
 * functions or through set, which checks the type before it stores. Equality and order first try
 * to decide without the contents and go on to the fields only when that leaves the answer open.
 */
#include "Zorun_ValueStructure.h"

#include "Zorun_ContainerErrors.h"
#include "Zorun_TextHelpers.h"
#include "Zorun_TypeStructure.h"
#include "Zorun_ValueCast.h"
#include "Zorun_ValueComparing.h"
#include "Zorun_ValueElements.h"
#include "Zorun_ValueTypeCheck.h"


namespace Zorun {

namespace {

const std::string ValueStructureComponent = "Zorun.ValueStructure";

// "{" + "<name>=<text of the field's value>" per field + "}".
template <typename ValueText>
std::string structureFieldTexts(const TypeStructure& typeStructure, const std::vector<std::shared_ptr<Value>>& values,
                                ValueText&& valueText) {
    // Names and values are paired by index alone, so the list must have no more values than the
    // type has fields. A structure with x = 1 and y = 2 gives one entry for x and one for y
    // between the braces, in field order.
    const auto& fields = typeStructure.fields();
    return ValueElements::enclosedTexts("{", "}", values.size(), [&](std::uint64_t i) {
        return fieldRepresentation(fields[i]->name(), valueText(*values[i]));
    });
}

}  // namespace

ValueStructure::ValueStructure(Token, std::shared_ptr<TypeStructure> typeStructure,
                               std::vector<std::shared_ptr<Value>> values)
    : typeStructure_(std::move(typeStructure)), values_(std::move(values)) {}

std::shared_ptr<ValueStructure> ValueStructure::make(std::shared_ptr<TypeStructure> typeStructure) {
    const auto& fields = typeStructure->fields();
    std::vector<std::shared_ptr<Value>> values;
    values.reserve(fields.size());
    for (const std::shared_ptr<TypeStructureField>& field : fields) {
        const std::shared_ptr<Value>& defaultValue = field->defaultValue();
        // The default belongs to the type and serves every structure made from it, so each
        // structure takes a copy. A field without a default gets a new value of its type.
        values.push_back(defaultValue ? Value::copy(defaultValue) : Value::create(field->type()));
    }
    // The type pointer may be moved only here, after the loop, because fields refers into the type
    // it holds.
    return std::make_shared<ValueStructure>(Token{}, std::move(typeStructure), std::move(values));
}

// Takes the values as they are, without checking count or types: the caller passes one value per
// field, in field order.
std::shared_ptr<ValueStructure> ValueStructure::make(std::shared_ptr<TypeStructure> typeStructure,
                                                    std::vector<std::shared_ptr<Value>> values) {
    return std::make_shared<ValueStructure>(Token{}, std::move(typeStructure), std::move(values));
}

std::shared_ptr<ValueStructure> ValueStructure::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueStructure>(value, TypeCode::Structure, ValueStructureComponent);
}

// Returns the held value itself, not a copy, so a change made through the pointer is seen in this
// structure.
std::shared_ptr<Value> ValueStructure::at(const std::string& name) const {
    return values_[typeStructure_->check(name)->index()];
}

void ValueStructure::set(const std::string& name, std::shared_ptr<Value> value) {
    // Must come before the type check below, which calls a method of the value.
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueStructureComponent, "set");
    }
    const std::shared_ptr<TypeStructureField> field = typeStructure_->check(name);
    // The check runs before the assignment, so a value that it rejects with an error leaves the
    // old one in place.
    value->checkType(ValueStructureComponent, "set", field->type().get());
    values_[field->index()] = std::move(value);
}

// The copy shares the type, but its list is built from copies of the field values.
std::shared_ptr<ValueStructure> ValueStructure::copy() const {
    return std::make_shared<ValueStructure>(Token{}, typeStructure_, ValueElements::copies(values_));
}

TypeCode ValueStructure::typeCode() const { return TypeCode::Structure; }

std::shared_ptr<Type> ValueStructure::type() const { return typeStructure_; }

void ValueStructure::checkType(const std::string& component, const std::string& operation,
                               const Type* expected) const {
    checkValueType(*this, &typeStructure_->runtimeId(), component, operation, expected);
}

std::string ValueStructure::representation() const {
    return structureFieldTexts(*typeStructure_, values_, [](const Value& value) { return value.representation(); });
}

std::string ValueStructure::description() const {
    // Field values are described relative to the namespace of the structure's own type, while the
    // type after them is written without a namespace argument. The overload below uses the
    // caller's namespace for both.
    const NameSpace& own = typeStructure_->typeName().nameSpace();
    const std::string fields =
        structureFieldTexts(*typeStructure_, values_, [&](const Value& value) { return value.description(own); });
    return joinColon(fields, typeStructure_->representation());
}

std::string ValueStructure::description(const NameSpace& nameSpace) const {
    const std::string fields = structureFieldTexts(
        *typeStructure_, values_, [&](const Value& value) { return value.description(nameSpace); });
    return joinColon(fields, typeStructure_->representation(nameSpace));
}

// Folds the field values only; the type's runtime id takes no part, so a hash match alone does not
// show that the types match. The comparisons below do pass the id.
std::uint64_t ValueStructure::hash() const {
    return ValueElements::hashFold(values_.size(), [this](std::uint64_t i) { return values_[i].get(); });
}

bool ValueStructure::equal(const std::shared_ptr<Value>& other) const {
    // A set result is final. The unchecked cast further down relies on an empty result meaning
    // that other is a structure too.
    if (const std::optional<bool> decided = ValueComparing::equalBeforeContents(*this, other, ValueStructureComponent)) {
        return *decided;
    }
    const auto& otherValue = static_cast<const ValueStructure&>(*other);
    return ValueElements::equalLists(typeStructure_->runtimeId(), values_, otherValue.typeStructure_->runtimeId(), otherValue.values_);
}

std::uint8_t ValueStructure::compare(const std::shared_ptr<Value>& other) const {
    if (const std::optional<std::uint8_t> decided =
            ValueComparing::compareBeforeContents(*this, other, ValueStructureComponent)) {
        return *decided;
    }
    // As in equal, the cast is valid only because compareBeforeContents left the result open.
    const auto& otherValue = static_cast<const ValueStructure&>(*other);
    return ValueElements::compareLists(typeStructure_->runtimeId(), values_, otherValue.typeStructure_->runtimeId(), otherValue.values_);
}

}  // namespace Zorun
