/*
 * Holds a vector's elements in one of two forms: numbers in typed runs, or a list of shared
 * values. The code of the runs selects the form: while it is not Void, the runs hold everything
 * and the list is empty. assignNumbers and keepNumbersInRuns start the run form on an empty store,
 * and appending a value of the same code stays in it. Other edits of the elements call
 * shareNumbers first and then work on the list alone, while reads branch on the form without
 * leaving it.
 */
#include "core/values/Zorun_ValueVectorStoreGeneric.h"

#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueNumbers.h"

#include <iterator>
#include <utility>

namespace Zorun {

std::shared_ptr<ValueVectorStoreGeneric> ValueVectorStoreGeneric::make(std::shared_ptr<TypeVector> typeVector) {
    return std::make_shared<ValueVectorStoreGeneric>(Token{}, std::move(typeVector));
}

std::shared_ptr<ValueVectorStoring> ValueVectorStoreGeneric::copy() const {
    auto copied = make(typeVector_);
    // Numbers are immutable: their copies are the same objects, as Value::copy gives.
    copied->numbers_ = numbers_;
    copied->elements_ = ValueElements::copies(elements_);
    return copied;
}

void ValueVectorStoreGeneric::shareNumbers() {
    if (!inRuns()) {
        return;
    }
    const std::uint64_t count = numbers_.size();
    elements_.reserve(count);
    for (std::uint64_t index = 0; index < count; ++index) {
        elements_.push_back(numbers_.at(index));
    }
    // Resetting to runs of no code is what makes inRuns() false; until then the list just filled
    // is not what reads look at.
    numbers_ = ValueNumberRuns();
}

void ValueVectorStoreGeneric::set(std::uint64_t index, std::shared_ptr<Value> value) {
    shareNumbers();
    // Replaces the pointer, not the value behind it: whoever got the old element from at still
    // holds it unchanged.
    elements_[index] = std::move(value);
}

std::shared_ptr<Value> ValueVectorStoreGeneric::at(std::uint64_t index) const {
    return inRuns() ? numbers_.at(index) : elements_[index];
}

void ValueVectorStoreGeneric::append(std::shared_ptr<Value> value) {
    // inRuns() must be tested too, since list form has the code Void. The matching code is what
    // makes the static_cast below valid.
    if (inRuns() && value->typeCode() == numbers_.code()) {
        withNumericCode(numbers_.code(), [&]<TypeCode Code>() {
            numbers_.append<Code>(static_cast<const ValueNumberOf<Code>&>(*value).value());
        });
        return;
    }
    shareNumbers();
    elements_.push_back(std::move(value));
}

void ValueVectorStoreGeneric::assignNumbers(ValueNumberRuns&& numbers) noexcept {
    // Empty runs leave the store as it was: with its element list.
    if (!numbers.empty()) {
        numbers_ = std::move(numbers);
    }
}

void ValueVectorStoreGeneric::keepNumbersInRuns(TypeCode code) noexcept {
    withNumericCode(code, [this]<TypeCode Code>() { numbers_ = ValueNumberRuns::ofCode<Code>(); });
}

void ValueVectorStoreGeneric::appendAll(std::vector<std::shared_ptr<Value>>&& values) {
    shareNumbers();
    if (elements_.empty()) {
        // An empty list takes over the whole buffer, so no element is moved one by one.
        elements_ = std::move(values);
        return;
    }
    elements_.insert(elements_.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
}

void ValueVectorStoreGeneric::insert(std::uint64_t index, std::shared_ptr<Value> value) {
    shareNumbers();
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void ValueVectorStoreGeneric::extend(const ValueVectorStoring& other) {
    // Read by index: the other may be this store, whose new elements are not walked.
    shareNumbers();
    const auto& others = static_cast<const ValueVectorStoreGeneric&>(other);
    // Counted before the loop grows the list: [a, b] extended by itself reads indexes 0 and 1 only
    // and ends as [a, b, a, b].
    const std::uint64_t count = others.size();
    elements_.reserve(elements_.size() + count);
    for (std::uint64_t i = 0; i < count; ++i) {
        elements_.push_back(others.inRuns() ? others.numbers_.at(i) : others.elements_[i]);
    }
}

std::shared_ptr<Value> ValueVectorStoreGeneric::pop(std::uint64_t index) {
    shareNumbers();
    const auto position = elements_.begin() + static_cast<std::ptrdiff_t>(index);
    // Taken out before the erase, which shifts the later elements down over this position. The
    // index must be below size().
    std::shared_ptr<Value> removed = std::move(*position);
    elements_.erase(position);
    return removed;
}

void ValueVectorStoreGeneric::clear() {
    // Also ends the run form, so numbers appended after a clear go to the list.
    shareNumbers();
    elements_.clear();
}

void ValueVectorStoreGeneric::resize(std::uint64_t size) {
    shareNumbers();
    if (size <= elements_.size()) {
        elements_.resize(size);
        return;
    }
    const std::shared_ptr<Type>& elementType = typeVector_->elementType();
    std::shared_ptr<Value> first = Value::create(elementType);
    if (TypeHelper::isPrimitive(elementType->typeCode())) {
        // All new places share one default object: growing from 2 to 5 adds three pointers to it.
        elements_.resize(size, first);
        return;
    }
    // Composite defaults are distinct objects, so that changing one changes no other.
    elements_.reserve(size);
    // At least one place is missing here, so the default already made is always used.
    elements_.push_back(std::move(first));
    while (elements_.size() < size) {
        elements_.push_back(Value::create(elementType));
    }
}

std::optional<std::uint64_t> ValueVectorStoreGeneric::index(const std::shared_ptr<Value>& value) const {
    const std::uint64_t count = size();
    for (std::uint64_t i = 0; i < count; ++i) {
        if (inRuns() ? numbers_.at(i)->equal(value) : elements_[i]->equal(value)) {
            return i;
        }
    }
    return std::nullopt;
}

// Both are tested because a store in run form may hold no numbers yet.
bool ValueVectorStoreGeneric::empty() const { return elements_.empty() && numbers_.empty(); }

std::uint64_t ValueVectorStoreGeneric::size() const { return inRuns() ? numbers_.size() : elements_.size(); }

void ValueVectorStoreGeneric::reserve(std::uint64_t count) {
    // Reserving counts as a change: it ends the run form even for an empty store.
    shareNumbers();
    elements_.reserve(count);
}

std::uint64_t ValueVectorStoreGeneric::capacity() const {
    return inRuns() ? numbers_.capacity() : elements_.capacity();
}

void ValueVectorStoreGeneric::shrinkToFit() {
    // Keeps the current form; the member not in use is empty.
    elements_.shrink_to_fit();
    numbers_.shrinkToFit();
}

void ValueVectorStoreGeneric::exchange(std::uint64_t index1, std::uint64_t index2) {
    shareNumbers();
    std::swap(elements_[index1], elements_[index2]);
}

}  // namespace Zorun
