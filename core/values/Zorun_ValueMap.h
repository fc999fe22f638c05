#pragma once

#include "core/types/Zorun_TypeMap.h"
#include "core/values/Zorun_Value.h"
#include "core/values/Zorun_ValueLess.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Zorun {

class ValueSet;
class ValueTuple;
class ValueVector;

// The value of map<K, V> (code 23): entries kept in ascending key order (ValueLess),
// so every walk sees one order. A key entering through set, setItem or setDefault is
// stored as a copy; values are shared, never copied except by copy. Every operation
// that takes a key (and a value) first throws ContainerErrors code 0 for a null key,
// then for a null value, then the key's checkType error against K and the value's
// against V ("Zorun.ValueMap" and the operation's name), before anything changes.
class ValueMap final : public Value {
    struct Token {};

public:
    using Entries = std::map<std::shared_ptr<Value>, std::shared_ptr<Value>, ValueLess>;

    // Called by make only.
    ValueMap(Token, std::shared_ptr<TypeMap> typeMap) noexcept
        : typeMap_(std::move(typeMap)), entries_(ValueLess(*typeMap_->keyType())) {}

    // A new empty map of the type (taken over).
    static std::shared_ptr<ValueMap> make(std::shared_ptr<TypeMap> typeMap);
    // The same object as a map; TypeErrors code 110 "expected map, got <type> [cast]."
    // (component "Zorun.ValueMap") for another code.
    static std::shared_ptr<ValueMap> cast(const std::shared_ptr<Value>& value);
    static std::shared_ptr<const ValueMap> cast(const std::shared_ptr<const Value>& value);

    const std::shared_ptr<TypeMap>& typeMap() const noexcept { return typeMap_; }
    // The entries in ascending key order.
    const Entries& entries() const noexcept { return entries_; }

    bool empty() const noexcept { return entries_.empty(); }
    std::uint64_t size() const noexcept { return entries_.size(); }
    // The stored value of the key; ContainerErrors code -1 "Key <key> not found [at]."
    std::shared_ptr<Value> at(const std::shared_ptr<Value>& key) const;
    // The stored value, or the default itself (possibly null) when the key is
    // missing; a non-null default must pass checkType against V ("get").
    std::shared_ptr<Value> get(const std::shared_ptr<Value>& key, std::shared_ptr<Value> defaultValue = nullptr) const;
    // Whether the key is present ("contains").
    bool contains(const std::shared_ptr<Value>& key) const;
    // Replaces the value of a present key (the stored key stays), or inserts a copy of
    // the key with the value (shared) ("set").
    void set(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value);
    // set of member 0 as the key and member 1 as the value, read with the tuple's at
    // (member 1 first, so a shorter tuple throws its index error).
    void setItem(const std::shared_ptr<ValueTuple>& item);
    // The stored value when the key is present (nothing changes), else inserts a copy
    // of the key with the value and returns the value ("setDefault").
    std::shared_ptr<Value> setDefault(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value);
    // Erases the entry; ContainerErrors code -1 ("remove") when missing.
    void remove(const std::shared_ptr<Value>& key);
    // Erases the entry when present ("discard").
    void discard(const std::shared_ptr<Value>& key);
    // Erases the entry and returns its value. ContainerErrors code -2 "container is
    // empty [pop]." first when empty, then the key checks, then code -1 when missing.
    std::shared_ptr<Value> pop(const std::shared_ptr<Value>& key);
    // Erases the entry and returns its value, or returns the default (unchecked,
    // possibly null) when empty or missing; only the key is checked ("pop").
    std::shared_ptr<Value> pop(const std::shared_ptr<Value>& key, std::shared_ptr<Value> defaultValue);
    // Erases the entry of the smallest key and returns tuple<K, V> (a copy of the key,
    // the value); ContainerErrors code -2 ("popItem") when empty.
    std::shared_ptr<ValueTuple> popItem();
    // tuple<K, V> of a copy of the stored key and the stored value; code -1 ("entry")
    // when missing. The map is unchanged.
    std::shared_ptr<ValueTuple> entry(const std::shared_ptr<Value>& key) const;
    // The smallest or greatest stored key object; ContainerErrors code -2 ("min",
    // "max") when empty.
    std::shared_ptr<Value> min() const;
    std::shared_ptr<Value> max() const;
    void clear() noexcept { entries_.clear(); }
    // A new set<K> (keysType) holding a copy of every key.
    std::shared_ptr<ValueSet> keys() const;
    // A new vector<V> (valuesType, generic store, binary codec) of the values, shared,
    // in key order.
    std::shared_ptr<ValueVector> values() const;
    // A new vector<tuple<K, V>> (itemsType, generic store, binary codec) of one tuple
    // (a copy of the key, the value) per entry, in key order.
    std::shared_ptr<ValueVector> items() const;
    // Every entry of the other map: present keys get the other's value object, missing
    // ones are inserted with the other's key and value objects. ContainerErrors code 0
    // ("update") for null, TypeErrors code 110 "expected <this type>, got <other
    // type> [update]." for another map type runtime id; the map itself changes nothing.
    void update(const std::shared_ptr<ValueMap>& other);
    // As update for the keys present here only; no entry is added ("updateKeys").
    void updateKeys(const std::shared_ptr<ValueMap>& other);
    // Erases the entry of every member of the set that is present. ContainerErrors code
    // 0 ("discardKeys") for null, TypeErrors code 110 ("discardKeys") when the set's
    // element type is not K by runtime id.
    void discardKeys(const std::shared_ptr<ValueSet>& keys);
    // A new map of the same type object sharing the key objects, holding Value::copy
    // of every value.
    std::shared_ptr<ValueMap> copy() const;
    // ContainerErrors code -2 "container is empty [<context>]." when the map is empty.
    void checkNotEmpty(const std::string& context) const;

    // 23; the map type.
    TypeCode typeCode() const override;
    std::shared_ptr<Type> type() const override;
    // Passes when the expected type has code 23 and this type's runtime id, else
    // TypeErrors code 110 with the caller's component and operation.
    void checkType(const std::string& component, const std::string& operation, const Type* expected) const override;
    // "{" + "<key>: <value>" per entry joined by ", " + "}".
    std::string representation() const override;
    // The same, keys and values shown by their descriptions (seen from the name space)
    // when K or V is polymorphic, then ":" and the type (seen from the name space).
    std::string description() const override;
    std::string description(const NameSpace& nameSpace) const override;
    // The fold of each key's hash, then its value's, in key order; 0 when empty.
    std::uint64_t hash() const override;
    // Same map type runtime id, size and pairwise equal keys and values;
    // ContainerErrors code 0 ("equal") for a null other.
    bool equal(const std::shared_ptr<Value>& other) const override;
    // Other codes by code, then map type runtime id, then size, then keys and values in
    // order; ContainerErrors code 0 ("compare") for a null other.
    std::uint8_t compare(const std::shared_ptr<Value>& other) const override;

private:
    const std::shared_ptr<TypeMap> typeMap_;
    Entries entries_;
};

}  // namespace Zorun
