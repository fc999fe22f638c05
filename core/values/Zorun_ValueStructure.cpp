/*
 * Builds, edits, copies, compares and prints structure values. A maker allocates what is shared,
 * the field pointers and the structure together with every field null; makeEach then fills the
 * fields in order before the structure is handed out, and the other methods rely on none being
 * null. Reads that hand a value out go through Values, which supplies an owner where the stored
 * pointer has none, while texts, hash and comparisons use the stored pointers directly. When set
 * replaces a field in a structure of a shared block, it first makes sure that the new value does
 * not own that block.
 */
#include "core/values/Zorun_ValueStructure.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/types/Zorun_TypeStructure.h"
#include "core/values/Zorun_ValueAny.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueMap.h"
#include "core/values/Zorun_ValueOptional.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueTypeCheck.h"
#include "core/values/Zorun_ValueVariant.h"
#include "core/values/Zorun_ValueVector.h"
#include "core/values/Zorun_ValueXArray.h"
#include "core/values/Zorun_XArrayContent.h"

#include <algorithm>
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
    // Names come from the type and values from the structure, matched by index, so both must have
    // the same count and order. Fields a and b holding 1 and 'x' give {a=1, b='x'}.
    const auto& fields = typeStructure.fields();
    return ValueElements::enclosedTexts("{", "}", values.size(), [&](std::uint64_t i) {
        return fieldRepresentation(fields[i]->name(), valueText(*values[i]));
    });
}

}  // namespace

// Searches the value depth first and stops at the first hit. Each kind of value that can hold
// others needs its own case here: one left to the default would count as holding nothing, and set
// could then store a value that keeps its own block alive.
bool ValueStructure::reachesShared(const Value& value, const Shared& shared) {
    const auto reaches = [&shared](const std::shared_ptr<Value>& inner) {
        // A null pointer reaches nothing, which also ends the search at an empty inner value.
        return inner && reachesShared(*inner, shared);
    };
    switch (value.typeCode()) {
        case TypeCode::Structure: {
            const auto& structure = static_cast<const ValueStructure&>(value);
            // The address identifies the block, since its structures all refer to one Shared
            // object; two structures of the same type in different blocks do not match.
            if (&structure.shared_ == &shared) {
                return true;
            }
            const std::span<std::shared_ptr<Value>> fields = structure.valueSpan();
            return std::any_of(fields.begin(), fields.end(), reaches);
        }
        case TypeCode::Any: {
            const auto& any = static_cast<const ValueAny&>(value);
            // Nil is ruled out first, so unwrap is asked only when there is a value inside.
            return !any.isNil() && reaches(any.unwrap());
        }
        case TypeCode::Optional: {
            const auto& optional = static_cast<const ValueOptional&>(value);
            return !optional.isNil() && reaches(optional.unwrap());
        }
        case TypeCode::Variant: return reaches(static_cast<const ValueVariant&>(value).unwrap());
        case TypeCode::Tuple: {
            const auto& elements = static_cast<const ValueTuple&>(value).elements();
            return std::any_of(elements.begin(), elements.end(), reaches);
        }
        case TypeCode::Vector: {
            // A packed store holds encodings, which hold no structure object.
            const auto& vector = static_cast<const ValueVector&>(value);
            // Primitive elements cannot hold a structure either, so the type alone answers for the
            // whole vector without visiting each element.
            if (vector.isPackSized() || TypeHelper::isPrimitive(vector.typeVector()->elementType()->typeCode())) {
                return false;
            }
            for (std::uint64_t index = 0, size = vector.size(); index < size; ++index) {
                if (reaches(vector.at(index))) {
                    return true;
                }
            }
            return false;
        }
        case TypeCode::Set: {
            const auto& elements = static_cast<const ValueSet&>(value).elements();
            return std::any_of(elements.begin(), elements.end(), reaches);
        }
        case TypeCode::Map: {
            const auto& entries = static_cast<const ValueMap&>(value).entries();
            // Keys are searched as well as values, as either may hold a structure.
            return std::any_of(entries.begin(), entries.end(),
                               [&](const auto& entry) { return reaches(entry.first) || reaches(entry.second); });
        }
        case TypeCode::XArray: {
            const XArrayContent content = static_cast<const ValueXArray&>(value).content();
            return std::any_of(content.elements.begin(), content.elements.end(),
                               [&](const auto& element) { return reaches(element.second); });
        }
        default: return false;
    }
}

// What the structure shares (its type, no owner of fields: they all own their values)
// and the fields' room, null pointers (declared first, so made first),
// and the structure that refers to them.
template <typename Fields>
struct ValueStructure::WithFields {
    WithFields(std::shared_ptr<TypeStructure> type, std::size_t count)
        : shared{std::move(type), nullptr}, fields(room(count)), structure(Token{}, shared, fields) {}

    static Fields room(std::size_t count) {
        if constexpr (std::is_same_v<Fields, std::vector<std::shared_ptr<Value>>>) {
            // Parentheses matter: they ask for count null pointers. The array below has its size
            // in its type and is filled with nulls by the empty braces.
            return Fields(count);
        } else {
            return Fields{};
        }
    }

    // The order of these members is a rule: structure is built from references to the other two,
    // and being last it is destroyed first, while they still exist.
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
    // The null fieldsOwner given by WithFields means that these structures skip the search in set,
    // and that their stored pointers must own their values.
    auto whole = std::make_shared<WithFields<Fields>>(std::move(typeStructure), count);
    // Taken before whole is moved from. The returned pointer points to the structure but owns the
    // whole allocation, so the fields and the type last as long as any owner of the structure.
    ValueStructure* const structure = &whole->structure;
    return std::shared_ptr<ValueStructure>(std::move(whole), structure);
}

std::shared_ptr<ValueStructure> ValueStructure::makeUnfilled(std::shared_ptr<TypeStructure> typeStructure) {
    using Maker = std::shared_ptr<ValueStructure> (*)(std::shared_ptr<TypeStructure>);
    // A table with one maker per field count from 0 to 16, built at compile time, which turns the
    // run-time count into the array size that the template needs. A type with 16 fields uses entry
    // 16; one with 17 goes to the vector below.
    static constexpr auto inlineMakers = []<std::size_t... Count>(std::index_sequence<Count...>) {
        return std::array<Maker, sizeof...(Count)>{&makeWithFieldsInline<Count>...};
    }(std::make_index_sequence<StructureInlineFields + 1>{});
    // Read before typeStructure is moved into a maker.
    const std::size_t count = typeStructure->fields().size();
    if (count < inlineMakers.size()) {
        return inlineMakers[count](std::move(typeStructure));
    }
    return makeWith<std::vector<std::shared_ptr<Value>>>(std::move(typeStructure), count);
}

std::shared_ptr<ValueStructure> ValueStructure::make(std::shared_ptr<TypeStructure> typeStructure) {
    const auto& fields = typeStructure->fields();
    // The type is moved away here, yet fields stays usable in the lambda: the new structure holds
    // the type while makeEach fills it.
    return makeEach(std::move(typeStructure), [&fields](std::size_t index) {
        const std::shared_ptr<TypeStructureField>& field = fields[index];
        const std::shared_ptr<Value>& defaultValue = field->defaultValue();
        // The default is copied because the type keeps it for later structures; storing it
        // directly would make them all share one object.
        return defaultValue ? Value::copy(defaultValue) : Value::create(field->type());
    });
}

std::shared_ptr<ValueStructure> ValueStructure::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueStructure>(value, TypeCode::Structure, ValueStructureComponent);
}

std::shared_ptr<Value> ValueStructure::at(const std::string& name) const {
    // Going through values() rather than the raw span gives the caller a pointer that owns the
    // value or its room, so it may outlive this structure.
    return values()[typeStructure()->check(name)->index()];
}

void ValueStructure::set(const std::string& name, std::shared_ptr<Value> value) {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueStructureComponent, "set");
    }
    const std::shared_ptr<TypeStructureField> field = typeStructure()->check(name);
    value->checkType(ValueStructureComponent, "set", field->type().get());
    // A structure of a block keeps the block's structures alive through its fields, so
    // a value reaching one of them (this one too) would keep the block alive for ever:
    // its copy, which shares no structure, is stored instead.
    if (shared_.fieldsOwner && reachesShared(*value, shared_)) {
        value = Value::copy(value);
    }
    // The block's destructor releases the field pointers only when this flag is set; without it,
    // the value stored next would never be released.
    shared_.fieldsMayOwn.store(true, std::memory_order_relaxed);
    values_[field->index()] = std::move(value);
}

std::shared_ptr<ValueStructure> ValueStructure::copy() const {
    const Values values = this->values();
    // Each field is copied by Value::copy, so later changes to one structure's fields do not show
    // in the other. The new structure gets an allocation of its own, even when this one lies in a
    // block.
    return makeEach(typeStructure(), [&values](std::size_t index) { return Value::copy(values[index]); });
}

TypeCode ValueStructure::typeCode() const { return TypeCode::Structure; }

std::shared_ptr<Type> ValueStructure::type() const { return shared_.typeStructure; }

void ValueStructure::checkType(const std::string& component, const std::string& operation,
                               const Type* expected) const {
    // The runtime id is passed along because the type code alone cannot tell two structure types
    // apart.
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
    // Computed afresh on each call, since set may have replaced a field. The type's runtime id is
    // not folded in: structures of two types with equal fields hash alike, and equal tells them
    // apart.
    return ValueElements::hashFold(values.size(), [values](std::uint64_t i) { return values[i].get(); });
}

bool ValueStructure::equal(const std::shared_ptr<Value>& other) const {
    if (const std::optional<bool> decided = ValueComparing::equalBeforeContents(*this, other, ValueStructureComponent)) {
        return *decided;
    }
    // Past the check above, other is known to be a structure, though maybe of another type, which
    // is why both runtime ids are passed on.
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
