#pragma once

#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Zorun {

class StreamCodecInstancing;
class ValueNumberRuns;
class ValueVectorStoreSized;
class ValueVectorStoring;

// The value of vector<T> (code 21): a growable sequence of values of T in an element
// store, generic (shared values) or packed (fixed-size encodings under one codec),
// chosen once at make. Every operation makes its checks in the order given, with
// component "Zorun.ValueVector", before the store is called, so a failed operation
// leaves the vector unchanged. With a generic store at, front, back and pop return the
// stored objects; with a packed store they return newly decoded values.
class ValueVector final : public Value {
    struct Token {};

public:
    // Called by make and copy only.
    ValueVector(Token, std::shared_ptr<TypeVector> typeVector, std::shared_ptr<ValueVectorStoring> store) noexcept;

    // A new empty vector of the type (moved in). Its store is packed, with the codec,
    // when packSized is true, T has a fixed size and its encoding takes at least one
    // byte under the codec; otherwise generic, made in the vector's allocation, and the
    // codec (which may then be null) is not kept.
    static std::shared_ptr<ValueVector> make(std::shared_ptr<TypeVector> typeVector, bool packSized,
                                             std::shared_ptr<StreamCodecInstancing> streamCodecInstancing);
    // A new vector of the type whose generic store holds the numbers as
    // their elements: the value reader's elements of a vector of numbers, made of the
    // element type (nothing is checked). The vector and its store are one allocation.
    static std::shared_ptr<ValueVector> makeOfNumbers(const std::shared_ptr<TypeVector>& typeVector,
                                                      ValueNumberRuns&& numbers);
    // A new empty vector of the type whose generic store, when T is a number type,
    // keeps the numbers appended to it in runs, as makeOfNumbers holds them, until
    // another change; the vector and its store are one allocation.
    static std::shared_ptr<ValueVector> makeForAppends(const std::shared_ptr<TypeVector>& typeVector);
    // The same object as a vector; TypeErrors code 110 "expected vector, got <type>
    // [cast]." (component "Zorun.ValueVector") for another code.
    static std::shared_ptr<ValueVector> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<TypeVector>& typeVector() const noexcept { return typeVector_; }
    // The store, owned by this vector alone (valid while the vector is held).
    const std::shared_ptr<ValueVectorStoring>& store() const noexcept { return store_; }
    // The store as the packed store (for the value reader to fill), or null when it is
    // generic.
    ValueVectorStoreSized* sizedStore() const noexcept;
    // Whether the store is packed.
    bool isPackSized() const noexcept { return sizedStore() != nullptr; }

    // The element at the index. ContainerErrors code -2 "container is empty [at]."
    // then "Index <index> is out of range [at]."
    std::shared_ptr<Value> at(std::uint64_t index) const;
    // The first and the last element; ContainerErrors code -2 ("front", "back") when empty.
    std::shared_ptr<Value> front() const;
    std::shared_ptr<Value> back() const;
    // Removes and returns the element at the index; the checks of at with "pop".
    std::shared_ptr<Value> pop(std::uint64_t index);
    // Replaces the element ("set"): the empty error, the index error, ContainerErrors
    // code 0 for null, the value's checkType error against T.
    void set(std::uint64_t index, std::shared_ptr<Value> value);
    // Inserts before the index; the size appends ("insert"): the index error when the
    // index is above the size, then the null and type checks.
    void insert(std::uint64_t index, std::shared_ptr<Value> value);
    // Appends ("append"): the null and type checks.
    void append(std::shared_ptr<Value> value);
    // Appends every element of the other vector (which may be this one): in one step
    // between two generic stores or two packed stores of one codec, else element by
    // element; the receiver keeps its kind of store. ContainerErrors code 0 ("extend")
    // for null, TypeErrors code 110 "expected <this type>, got <other type> [extend]."
    // for another vector type runtime id.
    void extend(const std::shared_ptr<ValueVector>& other);
    // Swaps two elements ("exchange"): the index error for the first, then the second.
    void exchange(std::uint64_t index1, std::uint64_t index2);
    // The first index holding an equal element (equal encodings in a packed store), or
    // nothing; the null and type checks ("index").
    std::optional<std::uint64_t> index(const std::shared_ptr<Value>& value) const;
    // The number of elements i with value->equal(at(i)); the null and type checks ("count").
    std::uint64_t count(const std::shared_ptr<Value>& value) const;
    // Removes the first equal element: the checks of index (context "index"), then
    // ContainerErrors code 20 "<value> not in container [remove]." when absent.
    void remove(const std::shared_ptr<Value>& value);
    // A new vector of the same type object and kind of store holding the store's copy.
    std::shared_ptr<ValueVector> copy() const;

    // Forwarded to the store without checks.
    void clear();
    void resize(std::uint64_t size);
    bool empty() const;
    std::uint64_t size() const;
    void reserve(std::uint64_t count);
    std::uint64_t capacity() const;
    void shrinkToFit();

    // Index rules: an element index is below the size, an insertion index not above it.
    bool isValidIndex(std::uint64_t index) const;
    bool isValidInsertIndex(std::uint64_t index) const;
    static bool isValidIndex(std::uint64_t index, std::uint64_t size) noexcept { return index < size; }
    static bool isValidInsertIndex(std::uint64_t index, std::uint64_t size) noexcept { return index <= size; }
    // ContainerErrors code -2 "container is empty [<context>]." when empty.
    void checkNotEmpty(const std::string& context) const;
    // ContainerErrors code -2 "Index <index> is out of range [<context>]." when the
    // rule fails.
    static void checkIndex(const std::string& context, std::uint64_t index, std::uint64_t size);
    static void checkInsertIndex(const std::string& context, std::uint64_t index, std::uint64_t size);

    // 21; the vector type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 21 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "[" + the elements' representations joined by ", " + "]".
    std::string representation() const override;
    // The same brackets with the elements' descriptions (seen from the name space) when
    // T is polymorphic, then ":" and the type (seen from it).
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The fold of the elements' hashes in order; 0 when empty; the kind of store plays
    // no part.
    std::uint64_t hash() const override;
    // Same vector type runtime id, size and pairwise equal elements; ContainerErrors
    // code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then vector type runtime id, then the shorter first, then
    // the elements in order; ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    // A vector and its generic store in one allocation; the vector's pointer to the
    // store owns nothing.
    struct WithGenericStore;

    // ContainerErrors code 0 for null, then the value's checkType error against T,
    // both with the context.
    void checkValue(const std::shared_ptr<Value>& value, const std::string& context) const;

    const std::shared_ptr<TypeVector> typeVector_;
    const std::shared_ptr<ValueVectorStoring> store_;
};

}  // namespace Zorun
