/*
 * Holds a fixed list of values under one tuple type and gives it element access, text, hashing,
 * equality and ordering. Construction ends in the two-argument make, which trusts its input, so
 * the checks sit in front of it: the one-argument make derives the type from the elements, while
 * set and replace test index, null and type in that order. The rest relies on elements_[i]
 * belonging to member type i of typeTuple_. Text, hash and comparison work is handed to
 * ValueElements, with this code supplying the elements and the type's runtime id.
 */
#include "core/values/Zorun_ValueTuple.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueTypeCheck.h"


namespace Zorun {

namespace {

const std::string ValueTupleComponent = "Zorun.ValueTuple";

// "(" + the text of each element + ")"; textOf gets the element and whether its member
// type is polymorphic.
template <typename TextOf>
std::string tupleElementTexts(const TypeTuple& typeTuple, const std::vector<std::shared_ptr<Value>>& elements,
                              TextOf&& textOf) {
    // The element and its member type are looked up with the same i, so there must be a type for
    // each element. Whether an element is polymorphic is read from the declared member type, not
    // from the element itself.
    const auto& types = typeTuple.types();
    return ValueElements::enclosedTexts("(", ")", elements.size(), [&](std::uint64_t i) {
        return textOf(*elements[i], TypeHelper::isPolymorphic(types[i]->typeCode()));
    });
}

}  // namespace

std::shared_ptr<ValueTuple> ValueTuple::make(std::shared_ptr<TypeTuple> typeTuple,
                                             std::vector<std::shared_ptr<Value>> elements) {
    return std::make_shared<ValueTuple>(Token{}, std::move(typeTuple), std::move(elements));
}

std::shared_ptr<ValueTuple> ValueTuple::make(std::vector<std::shared_ptr<Value>> elements) {
    std::vector<std::shared_ptr<Type>> types;
    types.reserve(elements.size());
    for (const std::shared_ptr<Value>& element : elements) {
        // Tested before the element is asked for its type, since the call below would dereference
        // the null pointer.
        if (!element) {
            throw ContainerErrors::unexpectedNullValue(ValueTupleComponent, "make");
        }
        types.push_back(element->type());
    }
    // The types are gathered in full before the elements are moved away; each type sits at the
    // index of its element, which gives the two-argument make the pairing it expects.
    return make(TypeTuple::make(std::move(types)), std::move(elements));
}

std::shared_ptr<ValueTuple> ValueTuple::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueTuple>(value, TypeCode::Tuple, ValueTupleComponent);
}

void ValueTuple::checkIndex(const std::string& context, std::uint64_t index) const {
    // For three elements, index 2 passes and index 3 throws; an empty tuple has no valid index.
    // The context is the name of the calling operation, which ends up in the error.
    if (!isValidIndex(index)) {
        throw ContainerErrors::indexOutOfRange(ValueTupleComponent, context, index);
    }
}

std::shared_ptr<Value> ValueTuple::at(std::uint64_t index) const {
    checkIndex("at", index);
    return elements_[index];
}

void ValueTuple::set(std::uint64_t index, std::shared_ptr<Value> value) {
    checkIndex("set", index);
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueTupleComponent, "set");
    }
    // Runs before the assignment, so a value of the wrong type leaves the tuple unchanged. The
    // index is already known to be in range here, which makes the unchecked lookup in types()
    // valid.
    value->checkType(ValueTupleComponent, "set", typeTuple_->types()[index].get());
    // Swaps the stored pointer only: whoever got the former element from at keeps it.
    elements_[index] = std::move(value);
}

std::shared_ptr<ValueTuple> ValueTuple::replace(std::uint64_t index, std::shared_ptr<Value> value) const {
    checkIndex("replace", index);
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueTupleComponent, "replace");
    }
    value->checkType(ValueTupleComponent, "replace", typeTuple_->types()[index].get());
    std::vector<std::shared_ptr<Value>> elements;
    elements.reserve(elements_.size());
    for (std::uint64_t i = 0; i < elements_.size(); ++i) {
        // The index matches exactly once, so value is moved from only once. On a tuple (a, b, c),
        // replace(1, v) gives (copy of a, v, copy of c).
        elements.push_back(i == index ? std::move(value) : Value::copy(elements_[i]));
    }
    return make(typeTuple_, std::move(elements));
}

std::shared_ptr<ValueTuple> ValueTuple::copy() const {
    return make(typeTuple_, ValueElements::copies(elements_));
}

TypeCode ValueTuple::typeCode() const { return TypeCode::Tuple; }

std::shared_ptr<Type> ValueTuple::type() const { return typeTuple_; }

void ValueTuple::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    // The runtime id is passed because code 19 covers many tuple types; the code alone would let a
    // tuple with other members through.
    checkValueType(*this, &typeTuple_->runtimeId(), component, operation, expected);
}

std::string ValueTuple::representation() const {
    // The polymorphic flag is ignored: plain representations carry no type for any element.
    return tupleElementTexts(*typeTuple_, elements_, [](const Value& element, bool) { return element.representation(); });
}

std::string ValueTuple::description() const {
    const std::string elements = tupleElementTexts(*typeTuple_, elements_, [](const Value& element, bool polymorphic) {
        return ValueElements::elementText(element, polymorphic);
    });
    return joinColon(elements, typeTuple_->representation());
}

std::string ValueTuple::description(const NameSpace& nameSpace) const {
    const std::string elements = tupleElementTexts(*typeTuple_, elements_, [&](const Value& element, bool polymorphic) {
        return ValueElements::elementText(element, polymorphic, nameSpace);
    });
    return joinColon(elements, typeTuple_->representation(nameSpace));
}

std::uint64_t ValueTuple::hash() const {
    return ValueElements::hashFold(elements_.size(), [this](std::uint64_t i) { return elements_[i].get(); });
}

bool ValueTuple::equal(const std::shared_ptr<Value>& other) const {
    if (const std::optional<bool> decided = ValueComparing::equalBeforeContents(*this, other, ValueTupleComponent)) {
        return *decided;
    }
    // The cast is unchecked and relies on equalBeforeContents having settled the null and
    // other-code cases. Two tuples of different types can still get here, hence both runtime ids
    // are passed on.
    const auto& otherValue = static_cast<const ValueTuple&>(*other);
    return ValueElements::equalLists(typeTuple_->runtimeId(), elements_, otherValue.typeTuple_->runtimeId(), otherValue.elements_);
}

std::uint8_t ValueTuple::compare(const std::shared_ptr<Value>& other) const {
    if (const std::optional<std::uint8_t> decided =
            ValueComparing::compareBeforeContents(*this, other, ValueTupleComponent)) {
        return *decided;
    }
    // Valid for the same reason as in equal: a null or a value of another code has been dealt with
    // by compareBeforeContents.
    const auto& otherValue = static_cast<const ValueTuple&>(*other);
    return ValueElements::compareLists(typeTuple_->runtimeId(), elements_, otherValue.typeTuple_->runtimeId(), otherValue.elements_);
}

}  // namespace Zorun
