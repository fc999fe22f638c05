#include "core/values/Zorun_ValueStructure.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueTypeCheck.h"

#include <array>
#include <type_traits>
#include <utility>

namespace Zorun {

namespace {

const std::string ValueStructureComponent = "Zorun.ValueStructure";

// The structures of at most this many fields hold their fields' pointers inline; more
// take a vector, a second allocation.
constexpr std::size_t StructureInlineFields = 16;

// "{" + "<name>=<text of the field's value>" per field + "}".
template <typename ValueText>
std::string structureFieldTexts(const TypeStructure& typeStructure, std::span<const std::shared_ptr<Value>> values,
                                ValueText&& valueText) {
    const auto& fields = typeStructure.fields();
    return ValueElements::enclosedTexts("{", "}", values.size(), [&](std::uint64_t i) {
        return fieldRepresentation(fields[i]->name(), valueText(*values[i]));
    });
}

}  // namespace

// What the structure shares (its type, no owner of fields: they all own their values)
// and the fields' room, null pointers (declared first, so made first),
// and the structure that refers to them.
template <typename Fields>
struct ValueStructure::WithFields {
    WithFields(std::shared_ptr<TypeStructure> type, std::size_t count)
        : shared{std::move(type), nullptr}, fields(room(count)), structure(Token{}, shared, fields) {}

    static Fields room(std::size_t count) {
        if constexpr (std::is_same_v<Fields, std::vector<std::shared_ptr<Value>>>) {
            return Fields(count);
        } else {
            return Fields{};
        }
    }

    const Shared shared;
    Fields fields;
    ValueStructure structure;
};

template <std::size_t Count>
std::shared_ptr<ValueStructure> ValueStructure::makeWithFieldsInline(std::shared_ptr<TypeStructure> typeStructure) {
    return makeWith<std::array<std::shared_ptr<Value>, Count>>(std::move(typeStructure), Count);
}

template <typename Fields>
std::shared_ptr<ValueStructure> ValueStructure::makeWith(std::shared_ptr<TypeStructure> typeStructure,
                                                         std::size_t count) {
    auto whole = std::make_shared<WithFields<Fields>>(std::move(typeStructure), count);
    ValueStructure* const structure = &whole->structure;
    return std::shared_ptr<ValueStructure>(std::move(whole), structure);
}

std::shared_ptr<ValueStructure> ValueStructure::makeUnfilled(std::shared_ptr<TypeStructure> typeStructure) {
    using Maker = std::shared_ptr<ValueStructure> (*)(std::shared_ptr<TypeStructure>);
    static constexpr auto inlineMakers = []<std::size_t... Count>(std::index_sequence<Count...>) {
        return std::array<Maker, sizeof...(Count)>{&makeWithFieldsInline<Count>...};
    }(std::make_index_sequence<StructureInlineFields + 1>{});
    const std::size_t count = typeStructure->fields().size();
    if (count < inlineMakers.size()) {
        return inlineMakers[count](std::move(typeStructure));
    }
    return makeWith<std::vector<std::shared_ptr<Value>>>(std::move(typeStructure), count);
}

std::shared_ptr<ValueStructure> ValueStructure::make(std::shared_ptr<TypeStructure> typeStructure) {
    const auto& fields = typeStructure->fields();
    return makeEach(std::move(typeStructure), [&fields](std::size_t index) {
        const std::shared_ptr<TypeStructureField>& field = fields[index];
        const std::shared_ptr<Value>& defaultValue = field->defaultValue();
        return defaultValue ? Value::copy(defaultValue) : Value::create(field->type());
    });
}

std::shared_ptr<ValueStructure> ValueStructure::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueStructure>(value, TypeCode::Structure, ValueStructureComponent);
}

std::shared_ptr<Value> ValueStructure::at(const std::string& name) const {
    return values()[typeStructure()->check(name)->index()];
}

void ValueStructure::set(const std::string& name, std::shared_ptr<Value> value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueStructureComponent, "set");
    }
    const std::shared_ptr<TypeStructureField> field = typeStructure()->check(name);
    value->checkType(ValueStructureComponent, "set", field->type().get());
    shared_.fieldsMayOwn.store(true, std::memory_order_relaxed);
    values_[field->index()] = std::move(value);
}

std::shared_ptr<ValueStructure> ValueStructure::copy() const {
    const Values values = this->values();
    return makeEach(typeStructure(), [&values](std::size_t index) { return Value::copy(values[index]); });
}

TypeCode ValueStructure::typeCode() const { return TypeCode::Structure; }

std::shared_ptr<Type> ValueStructure::type() const { return shared_.typeStructure; }

void ValueStructure::checkType(const std::string& component, const std::string& operation,
                               const Type* expected) const {
    checkValueType(*this, &shared_.typeStructure->runtimeId(), component, operation, expected);
}

std::string ValueStructure::representation() const {
    return structureFieldTexts(*shared_.typeStructure, valueSpan(), [](const Value& value) { return value.representation(); });
}

std::string ValueStructure::description() const {
    const NameSpace& own = shared_.typeStructure->typeName().nameSpace();
    const std::string fields =
        structureFieldTexts(*shared_.typeStructure, valueSpan(), [&](const Value& value) { return value.description(own); });
    return joinColon(fields, shared_.typeStructure->representation());
}

std::string ValueStructure::description(const NameSpace& nameSpace) const {
    const std::string fields = structureFieldTexts(
        *shared_.typeStructure, valueSpan(), [&](const Value& value) { return value.description(nameSpace); });
    return joinColon(fields, shared_.typeStructure->representation(nameSpace));
}

std::uint64_t ValueStructure::hash() const {
    const std::span<const std::shared_ptr<Value>> values = valueSpan();
    return ValueElements::hashFold(values.size(), [values](std::uint64_t i) { return values[i].get(); });
}

bool ValueStructure::equal(const std::shared_ptr<Value>& other) const {
    if (const std::optional<bool> decided = ValueComparing::equalBeforeContents(*this, other, ValueStructureComponent)) {
        return *decided;
    }
    const auto& otherValue = static_cast<const ValueStructure&>(*other);
    return ValueElements::equalLists(shared_.typeStructure->runtimeId(), valueSpan(), otherValue.shared_.typeStructure->runtimeId(),
                                     otherValue.valueSpan());
}

std::uint8_t ValueStructure::compare(const std::shared_ptr<Value>& other) const {
    if (const std::optional<std::uint8_t> decided =
            ValueComparing::compareBeforeContents(*this, other, ValueStructureComponent)) {
        return *decided;
    }
    const auto& otherValue = static_cast<const ValueStructure&>(*other);
    return ValueElements::compareLists(shared_.typeStructure->runtimeId(), valueSpan(), otherValue.shared_.typeStructure->runtimeId(),
                                       otherValue.valueSpan());
}

}  // namespace Zorun
