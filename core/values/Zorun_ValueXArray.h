#pragma once

#include "core/foundation/Zorun_UUId.h"
#include "core/types/Zorun_TypeContainer.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_XArrayContent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace Zorun {

class ValueVector;

// The value of xarray<T> (code 24): values addressed by positions (UUIds) kept in one
// list that only grows and always ends with the end marker, the nil UUId. A position
// is visible (holds a value, not disabled), empty, or disabled. Counting, indexing,
// listing, texts, search and hash see the visible elements only, in list order; copy,
// content, equality and order see the whole content. Errors carry the component
// "Zorun.ValueXArray" and leave the xarray unchanged.
class ValueXArray final : public Value {
    struct Token {};

public:
    // Called by make and copy only.
    ValueXArray(Token, std::shared_ptr<TypeXArray> typeXArray, XArrayContent content) noexcept;

    // A new xarray of the type (taken over) whose list holds only the end marker.
    static std::shared_ptr<ValueXArray> make(std::shared_ptr<TypeXArray> typeXArray);
    // The same object as an xarray; TypeErrors code 110 "expected xarray, got <type>
    // [cast]." (component "Zorun.ValueXArray") for another code.
    static std::shared_ptr<ValueXArray> cast(const std::shared_ptr<Value>& value);

    const std::shared_ptr<TypeXArray>& typeXArray() const noexcept { return typeXArray_; }

    // The position list, end marker last.
    const std::vector<UUId>& positions() const noexcept { return positions_; }
    // Whether the position is in the list (true for the end marker).
    bool hasPosition(const UUId& position) const;
    // The index of the position in the whole list, or nothing when absent.
    std::optional<std::uint64_t> index(const UUId& position) const;
    bool isDisabled(const UUId& position) const;
    // Puts the new position, holding nothing, just before the position before.
    // ContainerErrors code 30 ("insertPosition") for an absent before, code 31 for a
    // new position already in the list.
    void insertPosition(const UUId& before, const UUId& newPosition);
    // Erases the position's value and disables it for good. ContainerErrors code 30
    // ("disablePosition") for the end marker or an absent position.
    void disablePosition(const UUId& position);
    // The position of the visible element at that index, or nothing.
    std::optional<UUId> position(std::uint64_t index) const;

    // The value held at the position (hidden ones too), shared, or null when it holds
    // none; ContainerErrors code 30 ("at") for an absent position.
    std::shared_ptr<Value> at(const UUId& position) const;
    // The visible value at the index; ContainerErrors code -2 "Index <index> is out of
    // range [at]." when there is none.
    std::shared_ptr<Value> atIndex(std::uint64_t index) const;
    // Gives a position of the list the value, disabled or not ("set"): ContainerErrors
    // code 0 for null, the value's checkType error against T, code 30 when absent.
    void set(const UUId& position, std::shared_ptr<Value> value);
    // Inserts the value at the new position before the position before and returns the
    // new position ("insert"): code 0 for null, the checkType error, code 31 for a new
    // position already in the list, then the errors of insertPosition.
    UUId insert(const UUId& before, std::shared_ptr<Value> value, const UUId& newPosition);
    // The same at a new random position, which is returned.
    UUId insert(const UUId& before, std::shared_ptr<Value> value);
    // Inserts the value before the end marker at a new random position; returns the
    // nil UUId, not the new position. The errors of insert.
    UUId append(std::shared_ptr<Value> value);
    // append of every element of the vector (not null) in order, shared; returns the
    // nil UUId. The errors of insert.
    UUId extend(const std::shared_ptr<ValueVector>& vector);
    // Takes the value away from the position, which stays in the list, not disabled;
    // ContainerErrors code 30 ("remove") when absent.
    void remove(const UUId& position);
    // The number of visible elements.
    std::uint64_t size() const;
    // The visible (position, value) pairs, and the visible values, in order, shared.
    std::vector<std::pair<UUId, std::shared_ptr<Value>>> items() const;
    std::vector<std::shared_ptr<Value>> values() const;
    // A new vector<T> (the type's elementsType, generic store, binary codec) of the
    // visible values in order, shared.
    std::shared_ptr<ValueVector> toVector() const;
    // Whether a visible value is equal to the value ("contains"): ContainerErrors code
    // 0 for null, then the value's checkType error against T.
    bool contains(const std::shared_ptr<Value>& value) const;
    // The position of the first visible value equal to the value, or nothing; the
    // checks of contains with "positionOf".
    std::optional<UUId> positionOf(const std::shared_ptr<Value>& value) const;
    // A copy of the three containers; the values in it are this xarray's own objects.
    XArrayContent content() const;
    // Replaces the whole content by the record's (moved out of it); no check.
    void assign(XArrayContent content);
    // A new xarray of the same type object: the lists copied, every value Value::copy.
    std::shared_ptr<ValueXArray> copy() const;

    // 24; the xarray type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 24 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "[" + the visible values' representations joined by ", " + "]".
    std::string representation() const override;
    // The same brackets with the visible values' descriptions (seen from the name
    // space) when T is polymorphic, then ":" and the type (seen from it).
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The hash of toVector().
    std::uint64_t hash() const override;
    // Same xarray type runtime id, position list, disabled set and held values;
    // ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then the type, the position lists, the disabled sets, the
    // number of held values, then positions and values in order; ContainerErrors code 0
    // ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    // ContainerErrors code 0 for null, then the value's checkType error against T,
    // both with the context.
    void checkValue(const std::shared_ptr<Value>& value, const std::string& context) const;
    // The position of the first visible value equal to the value (the element's equal).
    std::optional<UUId> firstEqual(const std::shared_ptr<Value>& value) const;

    const std::shared_ptr<TypeXArray> typeXArray_;
    std::vector<UUId> positions_;
    std::set<UUId> disabled_;
    std::map<UUId, std::shared_ptr<Value>> elements_;
};

}  // namespace Zorun
