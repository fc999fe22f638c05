#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Zorun {

class Value;
class ValueNumberRuns;

// The element store behind a vector value. The vector value makes every check first
// (indexes in range, for insert at most the size; values not null and of the element
// type; extend given a store of the same class, and for the packed store the same
// codec), so a store checks nothing and raises nothing of its own.
class ValueVectorStoring {
public:
    virtual ~ValueVectorStoring() = default;

    // A new store of the same class holding Value::copy of the elements (generic) or a
    // copy of the encoded bytes (packed).
    virtual std::shared_ptr<ValueVectorStoring> copy() const = 0;
    // The element at the index becomes the value.
    virtual void set(std::uint64_t index, std::shared_ptr<Value> value) = 0;
    // The element at the index: the stored object (generic) or a newly decoded value
    // (packed), on which a change does not reach the store.
    virtual std::shared_ptr<Value> at(std::uint64_t index) const = 0;
    // The elements of a generic store as a list that a reader may walk in place, one
    // object for the store's life; null when the store holds its elements in another
    // form (a packed store, or a generic store whose numbers are still in their runs),
    // whose elements are then read by at. A store that gave null may give the list
    // after a change; one that gave the list gives it from then on.
    virtual const std::vector<std::shared_ptr<Value>>* sharedElements() const noexcept = 0;
    // The elements of a generic store while its numbers are still in their runs, for a
    // reader that walks them in place; null otherwise (then sharedElements or at).
    virtual const ValueNumberRuns* numberRuns() const noexcept = 0;
    // Adds the value at the end.
    virtual void append(std::shared_ptr<Value> value) = 0;
    // Inserts the value before the index; the size appends.
    virtual void insert(std::uint64_t index, std::shared_ptr<Value> value) = 0;
    // Appends every element of the other store in order (shared, or the bytes as they
    // are); the other may be this store, whose elements present before the call are
    // then appended once more.
    virtual void extend(const ValueVectorStoring& other) = 0;
    // Removes the element at the index and returns it; later elements move down.
    virtual std::shared_ptr<Value> pop(std::uint64_t index) = 0;
    // Removes every element; the capacity stays.
    virtual void clear() = 0;
    // Truncates, or grows with default values of the element type (one shared value
    // for a primitive type, a value of its own per new element otherwise).
    virtual void resize(std::uint64_t size) = 0;
    // The first index whose element is equal to the value (equal in the generic store,
    // equal encodings in the packed one), or nothing.
    virtual std::optional<std::uint64_t> index(const std::shared_ptr<Value>& value) const = 0;
    virtual bool empty() const = 0;
    virtual std::uint64_t size() const = 0;
    // Room for count elements.
    virtual void reserve(std::uint64_t count) = 0;
    // The number of elements the store holds without growing.
    virtual std::uint64_t capacity() const = 0;
    // Reduces the capacity to the size.
    virtual void shrinkToFit() = 0;
    // The two elements change places.
    virtual void exchange(std::uint64_t index1, std::uint64_t index2) = 0;
};

}  // namespace Zorun
