#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_NameSpace.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_Value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The walks over the elements of a sequence value (tuple, structure, vector, xarray)
// that their texts, hash, equality and order share. Each walk takes the element count
// and a callable giving the element (or its text) at an index, so that a packed vector
// can decode its elements one at a time.
namespace Zorun::ValueElements {

// The element texts, in index order, joined by ", " between open and close.
template <typename TextAt>
std::string enclosedTexts(std::string_view open, std::string_view close, std::uint64_t count, TextAt&& textAt) {
    std::string text(open);
    for (std::uint64_t i = 0; i < count; ++i) {
        if (i != 0) {
            text += ", ";
        }
        text += textAt(i);
    }
    text += close;
    return text;
}

// The text of an element inside a container: its description (seen from the name
// space when one is given) when its declared type is polymorphic, else its
// representation.
inline std::string elementText(const Value& element, bool polymorphic) {
    return polymorphic ? element.description() : element.representation();
}
inline std::string elementText(const Value& element, bool polymorphic, const NameSpace& nameSpace) {
    return polymorphic ? element.description(nameSpace) : element.representation();
}

// The fold of hashCombine over the element hashes in index order, from 0.
template <typename ElementAt>
std::uint64_t hashFold(std::uint64_t count, ElementAt&& elementAt) {
    std::uint64_t h = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        h = hashCombine(h, elementAt(i)->hash());
    }
    return h;
}

// Whether every element of one side equals (its own equal, given the other side's
// element) the element of the other side at the same index; the first inequality ends
// the walk.
template <typename OwnAt, typename OtherAt>
bool equalElements(std::uint64_t count, OwnAt&& ownAt, OtherAt&& otherAt) {
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!ownAt(i)->equal(otherAt(i))) {
            return false;
        }
    }
    return true;
}

// The first element order other than 1 (the own element's compare, given the other's),
// or 1 when all are equal.
template <typename OwnAt, typename OtherAt>
std::uint8_t compareElements(std::uint64_t count, OwnAt&& ownAt, OtherAt&& otherAt) {
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t order = ownAt(i)->compare(otherAt(i));
        if (order != 1) {
            return order;
        }
    }
    return 1;
}

// Value::copy of every element, in order.
inline std::vector<std::shared_ptr<Value>> copies(const std::vector<std::shared_ptr<Value>>& elements) {
    std::vector<std::shared_ptr<Value>> copied;
    copied.reserve(elements.size());
    for (const std::shared_ptr<Value>& element : elements) {
        copied.push_back(Value::copy(element));
    }
    return copied;
}

// The contents steps of equal for the element lists of two values of one code whose
// types have the given runtime ids (tuples, structures): another runtime id or count is
// unequal, else the elements decide pairwise.
inline bool equalLists(const UUId& ownRuntimeId, std::span<const std::shared_ptr<Value>> own,
                       const UUId& otherRuntimeId, std::span<const std::shared_ptr<Value>> other) {
    if (ownRuntimeId != otherRuntimeId || own.size() != other.size()) {
        return false;
    }
    return equalElements(
        own.size(), [&](std::uint64_t i) { return own[i].get(); },
        [&](std::uint64_t i) -> const std::shared_ptr<Value>& { return other[i]; });
}

// The contents steps of compare for the same lists: the runtime ids (UUId::compare),
// then the elements in order.
inline std::uint8_t compareLists(const UUId& ownRuntimeId, std::span<const std::shared_ptr<Value>> own,
                                 const UUId& otherRuntimeId, std::span<const std::shared_ptr<Value>> other) {
    const std::uint8_t byType = ownRuntimeId.compare(otherRuntimeId);
    if (byType != 1) {
        return byType;
    }
    const std::uint64_t count = own.size() < other.size() ? own.size() : other.size();
    return compareElements(
        count, [&](std::uint64_t i) { return own[i].get(); },
        [&](std::uint64_t i) -> const std::shared_ptr<Value>& { return other[i]; });
}

}  // namespace Zorun::ValueElements
