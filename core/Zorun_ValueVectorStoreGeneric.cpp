/*
 * Keeps the elements of a vector as a plain list of shared value pointers, one per element.
 * Moving, exchanging or extending handles pointers and leaves the values alone; only copy and
 * resize make new values. Indexes are used without a range check here, so callers must pass valid
 * ones. The element type matters only in resize, which has to create defaults.
 */
#include "Zorun_ValueVectorStoreGeneric.h"

#include "Zorun_TypeHelper.h"
#include "Zorun_ValueElements.h"

#include <iterator>
#include <utility>

namespace Zorun {

std::shared_ptr<ValueVectorStoreGeneric> ValueVectorStoreGeneric::make(std::shared_ptr<TypeVector> typeVector) {
    return std::make_shared<ValueVectorStoreGeneric>(Token{}, std::move(typeVector));
}

std::shared_ptr<ValueVectorStoring> ValueVectorStoreGeneric::copy() const {
    auto copied = make(typeVector_);
    copied->elements_ = ValueElements::copies(elements_);
    return copied;
}

void ValueVectorStoreGeneric::set(std::uint64_t index, std::shared_ptr<Value> value) {
    elements_[index] = std::move(value);
}

std::shared_ptr<Value> ValueVectorStoreGeneric::at(std::uint64_t index) const { return elements_[index]; }

void ValueVectorStoreGeneric::append(std::shared_ptr<Value> value) { elements_.push_back(std::move(value)); }

void ValueVectorStoreGeneric::appendAll(std::vector<std::shared_ptr<Value>>&& values) {
    // An empty store takes over the whole buffer instead of moving element by element; its
    // capacity is then that of the given list, and any room reserved before is given up.
    if (elements_.empty()) {
        elements_ = std::move(values);
        return;
    }
    elements_.insert(elements_.end(), std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
}

// An index equal to the size is valid and appends.
void ValueVectorStoreGeneric::insert(std::uint64_t index, std::shared_ptr<Value> value) {
    elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void ValueVectorStoreGeneric::extend(const ValueVectorStoring& other) {
    // Read by index: the other may be this store, whose new elements are not walked.
    const auto& elements = static_cast<const ValueVectorStoreGeneric&>(other).elements_;
    // The count is fixed before anything is added. When other is this store, [a, b] has count 2
    // and becomes [a, b, a, b]; testing the live size instead would never end. The elements are
    // shared with the other store, not copied.
    const std::size_t count = elements.size();
    elements_.reserve(elements_.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        elements_.push_back(elements[i]);
    }
}

std::shared_ptr<Value> ValueVectorStoreGeneric::pop(std::uint64_t index) {
    const auto position = elements_.begin() + static_cast<std::ptrdiff_t>(index);
    // The pointer is moved out before erase, which shifts the later elements down over this
    // position.
    std::shared_ptr<Value> removed = std::move(*position);
    elements_.erase(position);
    return removed;
}

void ValueVectorStoreGeneric::clear() { elements_.clear(); }

void ValueVectorStoreGeneric::resize(std::uint64_t size) {
    if (size <= elements_.size()) {
        elements_.resize(size);
        return;
    }
    const std::shared_ptr<Type>& elementType = typeVector_->elementType();
    // The store grows by at least one element from here on, so this first default is needed on
    // both paths below.
    std::shared_ptr<Value> first = Value::create(elementType);
    if (TypeHelper::isPrimitive(elementType->typeCode())) {
        // All new slots share one object: growing from 2 to 5 numbers creates a single default and
        // points three slots at it.
        elements_.resize(size, first);
        return;
    }
    // Composite defaults are distinct objects, so that changing one changes no other.
    elements_.reserve(size);
    // The default already made fills the first new slot, so growing from 2 to 5 creates only two
    // more in the loop.
    elements_.push_back(std::move(first));
    while (elements_.size() < size) {
        elements_.push_back(Value::create(elementType));
    }
}

std::optional<std::uint64_t> ValueVectorStoreGeneric::index(const std::shared_ptr<Value>& value) const {
    // Linear search by equal; with duplicates the lowest index is returned.
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i]->equal(value)) {
            return i;
        }
    }
    return std::nullopt;
}

bool ValueVectorStoreGeneric::empty() const { return elements_.empty(); }

std::uint64_t ValueVectorStoreGeneric::size() const { return elements_.size(); }

void ValueVectorStoreGeneric::reserve(std::uint64_t count) { elements_.reserve(count); }

std::uint64_t ValueVectorStoreGeneric::capacity() const { return elements_.capacity(); }

void ValueVectorStoreGeneric::shrinkToFit() { elements_.shrink_to_fit(); }

void ValueVectorStoreGeneric::exchange(std::uint64_t index1, std::uint64_t index2) {
    std::swap(elements_[index1], elements_[index2]);
}

}  // namespace Zorun
