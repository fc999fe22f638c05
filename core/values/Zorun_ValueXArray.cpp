/*
 * Implements an array whose elements are addressed by stable UUId positions instead of by index.
 * Three containers share the state: an ordered list of positions, a set of disabled ones and a map
 * from position to value. An element is visible when its position is listed, not disabled and
 * present in the map, and the reads by index, the size, the texts and the hash all go through one
 * walk over visible elements. Edits work on positions, and make starts the list with the nil
 * position, before which append and extend insert. Equality and ordering look at the full state,
 * not only at what is visible.
 */
#include "core/values/Zorun_ValueXArray.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueTypeCheck.h"
#include "core/values/Zorun_ValueVector.h"

#include <algorithm>

namespace Zorun {

namespace {

const std::string ValueXArrayComponent = "Zorun.ValueXArray";

// Calls visit(position, value) for each visible element in list order: not disabled
// and holding a value. visit returns false to end the walk.
template <typename Visit>
void xarrayForEachVisible(const std::vector<UUId>& positions, const std::set<UUId>& disabled,
                    const std::map<UUId, std::shared_ptr<Value>>& elements, Visit&& visit) {
    // The list drives the walk because the map is sorted by UUId, not by place in the array. Every
    // walk passes over the whole list unless visit stops it, so size and lookups by index take
    // time that grows with the positions, hidden ones included.
    for (const UUId& position : positions) {
        if (disabled.count(position) != 0) {
            continue;
        }
        const auto found = elements.find(position);
        // A listed position may have no value: the nil end position from make, or one emptied by
        // remove. The find test comes first, so visit is called only with a stored element.
        if (found != elements.end() && !visit(position, found->second)) {
            return;
        }
    }
}

// The three-way order of two ranges of positions: the first differing position
// decides by UUId order; a prefix comes first.
template <typename Positions>
std::uint8_t xarrayComparePositions(const Positions& own, const Positions& other) {
    auto ownIt = own.begin();
    auto otherIt = other.begin();
    for (; ownIt != own.end() && otherIt != other.end(); ++ownIt, ++otherIt) {
        const std::uint8_t order = ownIt->compare(*otherIt);
        // 1 means equal in these three-way results, so anything else is already the answer.
        if (order != 1) {
            return order;
        }
    }
    // Reached when one range ran out with no difference, so the lengths decide: for {A} against
    // {A, B} the loop ends after A, and 1 against 2 puts the shorter first.
    return ValueComparing::order(own.size(), other.size());
}

}  // namespace

ValueXArray::ValueXArray(Token, std::shared_ptr<TypeXArray> typeXArray, XArrayContent content) noexcept
    : typeXArray_(std::move(typeXArray)),
      positions_(std::move(content.positions)),
      disabled_(std::move(content.disabled)),
      elements_(std::move(content.elements)) {}

std::shared_ptr<ValueXArray> ValueXArray::make(std::shared_ptr<TypeXArray> typeXArray) {
    XArrayContent content;
    // The nil position marks the end of the list. append and extend insert before it, and without
    // it they would throw positionNotFound.
    content.positions.push_back(UUId::nil());
    return std::make_shared<ValueXArray>(Token{}, std::move(typeXArray), std::move(content));
}

std::shared_ptr<ValueXArray> ValueXArray::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueXArray>(value, TypeCode::XArray, ValueXArrayComponent);
}

bool ValueXArray::hasPosition(const UUId& position) const { return index(position).has_value(); }

std::optional<std::uint64_t> ValueXArray::index(const UUId& position) const {
    // A linear search, which hasPosition and so nearly every edit also pays for.
    const auto found = std::find(positions_.begin(), positions_.end(), position);
    if (found == positions_.end()) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(found - positions_.begin());
}

bool ValueXArray::isDisabled(const UUId& position) const { return disabled_.count(position) != 0; }

void ValueXArray::insertPosition(const UUId& before, const UUId& newPosition) {
    const std::optional<std::uint64_t> at = index(before);
    if (!at) {
        throw ContainerErrors::positionNotFound(ValueXArrayComponent, "insertPosition", before);
    }
    if (hasPosition(newPosition)) {
        throw ContainerErrors::positionAlreadyDefined(ValueXArrayComponent, "insertPosition", newPosition);
    }
    // Both checks come before this line, so a failed call leaves the list as it was, and the index
    // found above still holds. In [A, nil], inserting N before nil finds index 1 and gives [A, N,
    // nil].
    positions_.insert(positions_.begin() + static_cast<std::ptrdiff_t>(*at), newPosition);
}

void ValueXArray::disablePosition(const UUId& position) {
    if (!position.isValid() || !hasPosition(position)) {
        throw ContainerErrors::positionNotFound(ValueXArrayComponent, "disablePosition", position);
    }
    // The value is dropped but the position stays in the list, so it still has an index and can
    // still serve as the place to insert before. Disabling it again changes nothing.
    elements_.erase(position);
    disabled_.insert(position);
}

std::optional<UUId> ValueXArray::position(std::uint64_t index) const {
    std::optional<UUId> result;
    std::uint64_t seen = 0;
    xarrayForEachVisible(positions_, disabled_, elements_, [&](const UUId& position, const std::shared_ptr<Value>&) {
        // The counter is compared before it is raised, so index 0 is the first visible element.
        // With A, a disabled B, C and nil, index 1 skips B and gives C; index 2 matches nothing
        // and the result stays empty.
        if (seen++ == index) {
            result = position;
            return false;
        }
        return true;
    });
    return result;
}

std::shared_ptr<Value> ValueXArray::at(const UUId& position) const {
    if (!hasPosition(position)) {
        throw ContainerErrors::positionNotFound(ValueXArrayComponent, "at", position);
    }
    const auto found = elements_.find(position);
    // Null means that the position is known but holds no value, as after remove or
    // disablePosition; an unknown position throws instead.
    return found == elements_.end() ? nullptr : found->second;
}

std::shared_ptr<Value> ValueXArray::atIndex(std::uint64_t index) const {
    const std::optional<UUId> found = position(index);
    if (!found) {
        throw ContainerErrors::indexOutOfRange(ValueXArrayComponent, "at", index);
    }
    // This lookup cannot fail, since position returns only positions that have an entry in the
    // map.
    return elements_.at(*found);
}

void ValueXArray::checkValue(const std::shared_ptr<Value>& value, const std::string& context) const {
    if (!value) {
        throw ContainerErrors::unexpectedNullValue(ValueXArrayComponent, context);
    }
    // Each value that set or insert stores passes this check against the element type, so a value
    // of the wrong type is refused before anything changes.
    value->checkType(ValueXArrayComponent, context, typeXArray_->elementType().get());
}

void ValueXArray::set(const UUId& position, std::shared_ptr<Value> value) {
    checkValue(value, "set");
    if (!hasPosition(position)) {
        throw ContainerErrors::positionNotFound(ValueXArrayComponent, "set", position);
    }
    // Fills an empty position or replaces the value already there; the order of the list is
    // untouched.
    elements_[position] = std::move(value);
}

UUId ValueXArray::insert(const UUId& before, std::shared_ptr<Value> value, const UUId& newPosition) {
    checkValue(value, "insert");
    if (hasPosition(newPosition)) {
        throw ContainerErrors::positionAlreadyDefined(ValueXArrayComponent, "insert", newPosition);
    }
    // The position goes in first because this call can still throw when before is unknown. Storing
    // the value earlier would then leave a map entry that no listed position reaches.
    insertPosition(before, newPosition);
    elements_[newPosition] = std::move(value);
    return newPosition;
}

UUId ValueXArray::insert(const UUId& before, std::shared_ptr<Value> value) {
    return insert(before, std::move(value), UUId::create());
}

UUId ValueXArray::append(std::shared_ptr<Value> value) {
    // Inserting before nil puts each new element after the earlier ones, so repeated appends keep
    // their order. The result is nil, not the new element's position.
    insert(UUId::nil(), std::move(value), UUId::create());
    return UUId::nil();
}

UUId ValueXArray::extend(const std::shared_ptr<ValueVector>& vector) {
    if (!vector) {
        throw ContainerErrors::unexpectedNullValue(ValueXArrayComponent, "insert");
    }
    const std::uint64_t count = vector->size();
    for (std::uint64_t i = 0; i < count; ++i) {
        // Each element gets a fresh position and its own type check. If one is refused, those
        // inserted before it remain.
        insert(UUId::nil(), vector->at(i), UUId::create());
    }
    return UUId::nil();
}

void ValueXArray::remove(const UUId& position) {
    if (!hasPosition(position)) {
        throw ContainerErrors::positionNotFound(ValueXArrayComponent, "remove", position);
    }
    // Only the value goes. The position stays listed and is not disabled, so a later set can fill
    // it again in the same place.
    elements_.erase(position);
}

std::uint64_t ValueXArray::size() const {
    std::uint64_t count = 0;
    xarrayForEachVisible(positions_, disabled_, elements_, [&](const UUId&, const std::shared_ptr<Value>&) {
        ++count;
        return true;
    });
    return count;
}

std::vector<std::pair<UUId, std::shared_ptr<Value>>> ValueXArray::items() const {
    std::vector<std::pair<UUId, std::shared_ptr<Value>>> visible;
    xarrayForEachVisible(positions_, disabled_, elements_, [&](const UUId& position, const std::shared_ptr<Value>& value) {
        visible.emplace_back(position, value);
        return true;
    });
    return visible;
}

std::vector<std::shared_ptr<Value>> ValueXArray::values() const {
    std::vector<std::shared_ptr<Value>> visible;
    xarrayForEachVisible(positions_, disabled_, elements_, [&](const UUId&, const std::shared_ptr<Value>& value) {
        visible.push_back(value);
        return true;
    });
    return visible;
}

std::shared_ptr<ValueVector> ValueXArray::toVector() const {
    const std::shared_ptr<ValueVector> vector =
        ValueVector::make(typeXArray_->elementsType(), false, StreamBinaryCodec::instance());
    xarrayForEachVisible(positions_, disabled_, elements_, [&](const UUId&, const std::shared_ptr<Value>& value) {
        // Appending in walk order makes vector index i the element that atIndex(i) returns.
        vector->append(value);
        return true;
    });
    return vector;
}

bool ValueXArray::contains(const std::shared_ptr<Value>& value) const {
    // A null value or one of another type throws here and does not simply count as absent.
    checkValue(value, "contains");
    return firstEqual(value).has_value();
}

std::optional<UUId> ValueXArray::positionOf(const std::shared_ptr<Value>& value) const {
    checkValue(value, "positionOf");
    return firstEqual(value);
}

std::optional<UUId> ValueXArray::firstEqual(const std::shared_ptr<Value>& value) const {
    std::optional<UUId> found;
    xarrayForEachVisible(positions_, disabled_, elements_, [&](const UUId& position, const std::shared_ptr<Value>& element) {
        // The walk ends at the first match, so among duplicates the one earliest in list order is
        // found.
        if (element->equal(value)) {
            found = position;
            return false;
        }
        return true;
    });
    return found;
}

// The containers are copied but the value objects are shared, so a change made to a value through
// the result shows in this array. copy duplicates the values as well.
XArrayContent ValueXArray::content() const { return XArrayContent{positions_, disabled_, elements_}; }

// Replaces all three containers without any check; the type stays. The caller has to supply values
// of the element type, and a list with the nil position if append is to work afterwards.
void ValueXArray::assign(XArrayContent content) {
    positions_ = std::move(content.positions);
    disabled_ = std::move(content.disabled);
    elements_ = std::move(content.elements);
}

std::shared_ptr<ValueXArray> ValueXArray::copy() const {
    XArrayContent copied{positions_, disabled_, {}};
    for (const auto& [position, value] : elements_) {
        // The source map is walked in ascending order, so each entry belongs at the end, and the
        // hint spares a search of the tree.
        copied.elements.emplace_hint(copied.elements.end(), position, Value::copy(value));
    }
    return std::make_shared<ValueXArray>(Token{}, typeXArray_, std::move(copied));
}

TypeCode ValueXArray::typeCode() const { return TypeCode::XArray; }

std::shared_ptr<Type> ValueXArray::type() const { return typeXArray_; }

void ValueXArray::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, &typeXArray_->runtimeId(), component, operation, expected);
}

std::string ValueXArray::representation() const {
    // Gathered into a vector first because the text helper asks for elements by number, and
    // atIndex would walk the list again for each one.
    const std::vector<std::shared_ptr<Value>> visible = values();
    return ValueElements::enclosedTexts("[", "]", visible.size(),
                                        [&](std::uint64_t i) { return visible[i]->representation(); });
}

std::string ValueXArray::description() const {
    const bool polymorphic = TypeHelper::isPolymorphic(typeXArray_->elementType()->typeCode());
    const std::vector<std::shared_ptr<Value>> visible = values();
    const std::string elements = ValueElements::enclosedTexts("[", "]", visible.size(), [&](std::uint64_t i) {
        return ValueElements::elementText(*visible[i], polymorphic);
    });
    return joinColon(elements, typeXArray_->representation());
}

std::string ValueXArray::description(const NameSpace& nameSpace) const {
    const bool polymorphic = TypeHelper::isPolymorphic(typeXArray_->elementType()->typeCode());
    const std::vector<std::shared_ptr<Value>> visible = values();
    const std::string elements = ValueElements::enclosedTexts("[", "]", visible.size(), [&](std::uint64_t i) {
        return ValueElements::elementText(*visible[i], polymorphic, nameSpace);
    });
    return joinColon(elements, typeXArray_->representation(nameSpace));
}

std::uint64_t ValueXArray::hash() const {
    // The fold over the visible values in order: the hash of toVector(), without the vector.
    std::uint64_t h = 0;
    xarrayForEachVisible(positions_, disabled_, elements_, [&](const UUId&, const std::shared_ptr<Value>& value) {
        // Positions do not enter the hash, so two arrays with the same visible values in the same
        // order but different positions share a hash yet are not equal. That is allowed, as equal
        // arrays still hash alike. An array with nothing visible gives 0.
        h = hashCombine(h, value->hash());
        return true;
    });
    return h;
}

bool ValueXArray::equal(const std::shared_ptr<Value>& other) const {
    if (const std::optional<bool> decided = ValueComparing::equalBeforeContents(*this, other, ValueXArrayComponent)) {
        return *decided;
    }
    const auto& otherXArray = static_cast<const ValueXArray&>(*other);
    // The cheap comparisons come first. The equal map sizes they establish also let the loop below
    // advance the other iterator without testing for its end.
    if (typeXArray_->runtimeId() != otherXArray.typeXArray_->runtimeId() ||
        positions_ != otherXArray.positions_ || disabled_ != otherXArray.disabled_ ||
        elements_.size() != otherXArray.elements_.size()) {
        return false;
    }
    auto otherIt = otherXArray.elements_.begin();
    for (const auto& [position, value] : elements_) {
        // Both maps are sorted by position, so equal maps meet the same key at each step and one
        // mismatch settles it.
        if (position != otherIt->first || !value->equal(otherIt->second)) {
            return false;
        }
        ++otherIt;
    }
    return true;
}

std::uint8_t ValueXArray::compare(const std::shared_ptr<Value>& other) const {
    if (const std::optional<std::uint8_t> decided =
            ValueComparing::compareBeforeContents(*this, other, ValueXArrayComponent)) {
        return *decided;
    }
    const auto& otherXArray = static_cast<const ValueXArray&>(*other);
    // The keys are tried from type to positions, disabled positions, element count and finally
    // contents, and each is consulted only while all before it came out as 1.
    std::uint8_t order = ValueComparing::orderTypes(*typeXArray_, *otherXArray.typeXArray_);
    if (order == 1) {
        order = xarrayComparePositions(positions_, otherXArray.positions_);
    }
    if (order == 1) {
        order = xarrayComparePositions(disabled_, otherXArray.disabled_);
    }
    if (order == 1) {
        order = ValueComparing::order(elements_.size(), otherXArray.elements_.size());
    }
    if (order != 1) {
        return order;
    }
    // The element counts are equal here, so both iterators reach their ends together. Entries are
    // compared in UUId order, not list order, with the position deciding before the value.
    auto otherIt = otherXArray.elements_.begin();
    for (const auto& [position, value] : elements_) {
        const std::uint8_t byPosition = position.compare(otherIt->first);
        if (byPosition != 1) {
            return byPosition;
        }
        const std::uint8_t byValue = value->compare(otherIt->second);
        if (byValue != 1) {
            return byValue;
        }
        ++otherIt;
    }
    return 1;
}

}  // namespace Zorun
