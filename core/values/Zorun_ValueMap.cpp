/*
 * Implements a map value over a sorted container whose keys are kept in ValueLess order.
 * Operations that take a key first run a shared preamble of null and type checks, because an order
 * made for one key type may only be given values of that type, and then search with findValue or
 * lowerBoundValue. A key added by set or setDefault goes in as a copy, while its value is shared
 * with the caller. The texts, hash, equal and compare walk the entries in key order, so the order
 * in which entries were added has no effect on them.
 */
#include "core/values/Zorun_ValueMap.h"

#include "core/foundation/Zorun_ContainerErrors.h"
#include "core/foundation/Zorun_TextHelpers.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/types/Zorun_TypeErrors.h"
#include "core/types/Zorun_TypeHelper.h"
#include "core/values/Zorun_HashBytes.h"
#include "core/values/Zorun_ValueCast.h"
#include "core/values/Zorun_ValueComparing.h"
#include "core/values/Zorun_ValueElements.h"
#include "core/values/Zorun_ValueSet.h"
#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueTypeCheck.h"
#include "core/values/Zorun_ValueVector.h"

#include <string>
#include <vector>

namespace Zorun {

namespace {
const std::string ValueMapComponent = "Zorun.ValueMap";

struct ValueMapContext {
    static inline const std::string At{"at"};
    static inline const std::string Get{"get"};
    static inline const std::string Contains{"contains"};
    static inline const std::string Set{"set"};
    static inline const std::string SetItem{"setItem"};
    static inline const std::string SetDefault{"setDefault"};
    static inline const std::string Remove{"remove"};
    static inline const std::string Discard{"discard"};
    static inline const std::string Pop{"pop"};
    static inline const std::string PopItem{"popItem"};
    static inline const std::string Entry{"entry"};
    static inline const std::string Min{"min"};
    static inline const std::string Max{"max"};
    static inline const std::string Update{"update"};
    static inline const std::string UpdateKeys{"updateKeys"};
    static inline const std::string DiscardKeys{"discardKeys"};
};

// The preamble of the operations that take a key: the null check, then the key's type
// check against K.
void valueMapCheckKey(const TypeMap& typeMap, const std::string& context, const std::shared_ptr<Value>& key) {
    // Must come first, since the type check is a call through this pointer.
    if (!key) {
        throw ContainerErrors::unexpectedNullValue(ValueMapComponent, context);
    }
    key->checkType(ValueMapComponent, context, typeMap.keyType().get());
}

// The preamble of the operations that take a key and a value: both null checks, then
// the key's type check against K and the value's against V.
void valueMapCheckEntry(const TypeMap& typeMap, const std::string& context, const std::shared_ptr<Value>& key,
                        const std::shared_ptr<Value>& value) {
    // Both null tests run before either type check, so a null value is reported even when the key
    // has the wrong type.
    if (!key || !value) {
        throw ContainerErrors::unexpectedNullValue(ValueMapComponent, context);
    }
    key->checkType(ValueMapComponent, context, typeMap.keyType().get());
    value->checkType(ValueMapComponent, context, typeMap.elementType().get());
}

// The null check and the map type check of update and updateKeys.
void valueMapCheckOther(const std::shared_ptr<TypeMap>& typeMap, const std::string& context,
                        const std::shared_ptr<ValueMap>& other) {
    if (!other) {
        throw ContainerErrors::unexpectedNullValue(ValueMapComponent, context);
    }
    // Types are matched by runtime id, so two TypeMap objects of the same type pass. Once they
    // match, the other map's entries can be used without checking each one.
    if (other->typeMap()->runtimeId() != typeMap->runtimeId()) {
        throw TypeErrors::expectedType(ValueMapComponent, context, other->typeMap(), typeMap);
    }
}

// tuple<K, V> of a copy of the key and the value itself.
std::shared_ptr<ValueTuple> valueMapItem(const TypeMap& typeMap, const std::shared_ptr<Value>& key,
                                         const std::shared_ptr<Value>& value) {
    // Copying the key keeps a later change made through the tuple from disturbing the order of the
    // map.
    return ValueTuple::make(typeMap.itemType(), {Value::copy(key), value});
}
}  // namespace

std::shared_ptr<ValueMap> ValueMap::make(std::shared_ptr<TypeMap> typeMap) {
    return std::make_shared<ValueMap>(Token{}, std::move(typeMap));
}

std::shared_ptr<ValueMap> ValueMap::cast(const std::shared_ptr<Value>& value) {
    return castValue<ValueMap>(value, TypeCode::Map, ValueMapComponent);
}

std::shared_ptr<const ValueMap> ValueMap::cast(const std::shared_ptr<const Value>& value) {
    return castValue<ValueMap>(value, TypeCode::Map, ValueMapComponent);
}

std::shared_ptr<Value> ValueMap::at(const std::shared_ptr<Value>& key) const {
    valueMapCheckKey(*typeMap_, ValueMapContext::At, key);
    const auto found = findValue(entries_, key);
    if (found == entries_.end()) {
        throw ContainerErrors::keyNotFound(ValueMapComponent, ValueMapContext::At, key);
    }
    // Hands out the stored pointer, so a change made through it is a change of the value in the
    // map.
    return found->second;
}

std::shared_ptr<Value> ValueMap::get(const std::shared_ptr<Value>& key, std::shared_ptr<Value> defaultValue) const {
    valueMapCheckKey(*typeMap_, ValueMapContext::Get, key);
    // A null default is allowed and skips the check. A default of the wrong type fails even when
    // the key is present and the default would not be used.
    if (defaultValue) {
        defaultValue->checkType(ValueMapComponent, ValueMapContext::Get, typeMap_->elementType().get());
    }
    const auto found = findValue(entries_, key);
    return found == entries_.end() ? defaultValue : found->second;
}

bool ValueMap::contains(const std::shared_ptr<Value>& key) const {
    valueMapCheckKey(*typeMap_, ValueMapContext::Contains, key);
    return findValue(entries_, key) != entries_.end();
}

void ValueMap::set(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value) {
    valueMapCheckEntry(*typeMap_, ValueMapContext::Set, key, value);
    // One search serves both outcomes: place is either the entry to replace or the hint for
    // inserting in front of it.
    const auto place = lowerBoundValue(entries_, key);
    // place is the first entry that does not go before the key, so the key is present exactly when
    // it does not go before place either. With keys 2 and 5, a search for 5 stops at 5 and
    // replaces its value; a search for 3 also stops at 5, but 3 goes before 5, so it is a new
    // entry.
    if (place != entries_.end() && !entries_.key_comp()(key, place->first)) {
        // The stored key object stays and only the value is exchanged, so the order is untouched.
        place->second = std::move(value);
        return;
    }
    // The map keeps its own copy of a new key, so that later changes of the caller's
    // object cannot disturb the order.
    entries_.emplace_hint(place, Value::copy(key), std::move(value));
}

// Part 0 is the key and part 1 the value. The tuple's own type is not compared with the item type;
// set checks the two parts against K and V and reports a mismatch under its own operation name.
void ValueMap::setItem(const std::shared_ptr<ValueTuple>& item) {
    if (!item) {
        throw ContainerErrors::unexpectedNullValue(ValueMapComponent, ValueMapContext::SetItem);
    }
    std::shared_ptr<Value> value = item->at(1);
    const std::shared_ptr<Value> key = item->at(0);
    set(key, std::move(value));
}

// Returns the value that the map holds for the key afterwards: the existing one, left as it was,
// or the given one once inserted. The given value is checked in both cases.
std::shared_ptr<Value> ValueMap::setDefault(const std::shared_ptr<Value>& key, std::shared_ptr<Value> value) {
    valueMapCheckEntry(*typeMap_, ValueMapContext::SetDefault, key, value);
    const auto place = lowerBoundValue(entries_, key);
    if (place != entries_.end() && !entries_.key_comp()(key, place->first)) {
        return place->second;
    }
    // The pointer is copied here, not moved, because it is returned as well; the caller and the
    // map then share one value object.
    entries_.emplace_hint(place, Value::copy(key), value);
    return value;
}

void ValueMap::remove(const std::shared_ptr<Value>& key) {
    valueMapCheckKey(*typeMap_, ValueMapContext::Remove, key);
    const auto found = findValue(entries_, key);
    if (found == entries_.end()) {
        throw ContainerErrors::keyNotFound(ValueMapComponent, ValueMapContext::Remove, key);
    }
    entries_.erase(found);
}

// Differs from remove in that an absent key is no error; a null or wrongly typed key still is.
void ValueMap::discard(const std::shared_ptr<Value>& key) {
    valueMapCheckKey(*typeMap_, ValueMapContext::Discard, key);
    const auto found = findValue(entries_, key);
    if (found != entries_.end()) {
        entries_.erase(found);
    }
}

std::shared_ptr<Value> ValueMap::pop(const std::shared_ptr<Value>& key) {
    // Runs before the key is looked at, so an empty map gives the empty error even for a null key.
    checkNotEmpty(ValueMapContext::Pop);
    valueMapCheckKey(*typeMap_, ValueMapContext::Pop, key);
    const auto found = findValue(entries_, key);
    if (found == entries_.end()) {
        throw ContainerErrors::keyNotFound(ValueMapComponent, ValueMapContext::Pop, key);
    }
    // Taken out before the erase, which destroys the entry and the pointer in it.
    std::shared_ptr<Value> value = std::move(found->second);
    entries_.erase(found);
    return value;
}

std::shared_ptr<Value> ValueMap::pop(const std::shared_ptr<Value>& key, std::shared_ptr<Value> defaultValue) {
    valueMapCheckKey(*typeMap_, ValueMapContext::Pop, key);
    const auto found = findValue(entries_, key);
    // This form has no empty check: an empty map is treated like any absent key and gives the
    // default back as it was passed, null included.
    if (found == entries_.end()) {
        return defaultValue;
    }
    std::shared_ptr<Value> value = std::move(found->second);
    entries_.erase(found);
    return value;
}

std::shared_ptr<ValueTuple> ValueMap::popItem() {
    checkNotEmpty(ValueMapContext::PopItem);
    const auto first = entries_.begin();
    // The tuple is built before the erase, because first refers into the entry that the erase
    // destroys. The first entry is the one with the smallest key.
    auto item = valueMapItem(*typeMap_, first->first, first->second);
    entries_.erase(first);
    return item;
}

std::shared_ptr<ValueTuple> ValueMap::entry(const std::shared_ptr<Value>& key) const {
    valueMapCheckKey(*typeMap_, ValueMapContext::Entry, key);
    const auto found = findValue(entries_, key);
    if (found == entries_.end()) {
        throw ContainerErrors::keyNotFound(ValueMapComponent, ValueMapContext::Entry, key);
    }
    // Built from the stored key, not from the argument. The two can differ as objects: for
    // floating-point keys 0.0 and -0.0 are the same member, so asking for one may return the
    // other.
    return valueMapItem(*typeMap_, found->first, found->second);
}

std::shared_ptr<Value> ValueMap::min() const {
    checkNotEmpty(ValueMapContext::Min);
    return entries_.begin()->first;
}

std::shared_ptr<Value> ValueMap::max() const {
    checkNotEmpty(ValueMapContext::Max);
    return entries_.rbegin()->first;
}

std::shared_ptr<ValueSet> ValueMap::keys() const {
    auto result = ValueSet::make(typeMap_->keysType());
    for (const auto& [key, value] : entries_) {
        result->add(key);  // add stores a copy
    }
    return result;
}

// The values come in key order, so a position here matches the same position in items().
std::shared_ptr<ValueVector> ValueMap::values() const {
    auto result = ValueVector::make(typeMap_->valuesType(), false, StreamBinaryCodec::instance());
    // The final count is known, so room is made once before the appends.
    result->reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
        result->append(value);
    }
    return result;
}

std::shared_ptr<ValueVector> ValueMap::items() const {
    auto result = ValueVector::make(typeMap_->itemsType(), false, StreamBinaryCodec::instance());
    result->reserve(entries_.size());
    for (const auto& [key, value] : entries_) {
        result->append(valueMapItem(*typeMap_, key, value));
    }
    return result;
}

void ValueMap::update(const std::shared_ptr<ValueMap>& other) {
    valueMapCheckOther(typeMap_, ValueMapContext::Update, other);
    // Updating a map from itself would change nothing, and returning here keeps the loop from
    // walking the container it writes to.
    if (other.get() == this) {
        return;
    }
    for (const auto& [key, value] : other->entries_) {
        const auto place = entries_.lower_bound(key);
        if (place != entries_.end() && !entries_.key_comp()(key, place->first)) {
            place->second = value;
        } else {
            // The key and value objects are shared with the other map, not copied. place is the
            // first entry after the key, which makes it the right hint.
            entries_.emplace_hint(place, key, value);
        }
    }
}

// Overwrites values of keys already present and adds none. {1: a, 2: b} updated from {2: x, 3: y}
// becomes {1: a, 2: x}, where update would also add 3: y.
void ValueMap::updateKeys(const std::shared_ptr<ValueMap>& other) {
    valueMapCheckOther(typeMap_, ValueMapContext::UpdateKeys, other);
    if (other.get() == this) {
        return;
    }
    for (const auto& [key, value] : other->entries_) {
        const auto found = entries_.find(key);
        if (found != entries_.end()) {
            found->second = value;
        }
    }
}

void ValueMap::discardKeys(const std::shared_ptr<ValueSet>& keys) {
    if (!keys) {
        throw ContainerErrors::unexpectedNullValue(ValueMapComponent, ValueMapContext::DiscardKeys);
    }
    // The parameter only refers to the caller's pointer. This extra owner keeps the set alive
    // through the loop even if an erase drops the last other one, as can happen when the set is
    // itself a value in this map.
    const std::shared_ptr<ValueSet> held = keys;
    const std::shared_ptr<Type>& setElementType = held->typeSet()->elementType();
    // The set must hold members of type K, since the direct number order would otherwise cast a
    // member to the wrong class.
    if (setElementType->runtimeId() != typeMap_->keyType()->runtimeId()) {
        throw TypeErrors::expectedType(ValueMapComponent, ValueMapContext::DiscardKeys, setElementType,
                                       typeMap_->keyType());
    }
    for (const auto& key : held->elements()) {
        // Erasing by key does nothing when the key is absent, so members without an entry are
        // passed over.
        entries_.erase(key);
    }
}

std::shared_ptr<ValueMap> ValueMap::copy() const {
    auto result = make(typeMap_);
    for (const auto& [key, value] : entries_) {
        // Entries arrive in key order, so each one belongs at the end and the hint spares a
        // search. The key objects are shared by both maps, while each value goes through
        // Value::copy.
        result->entries_.emplace_hint(result->entries_.end(), key, Value::copy(value));
    }
    return result;
}

// Guards the operations that read the first or last entry, which an empty container does not have,
// and gives pop its separate error for an empty map.
void ValueMap::checkNotEmpty(const std::string& context) const {
    if (entries_.empty()) {
        throw ContainerErrors::containerIsEmpty(ValueMapComponent, context);
    }
}

TypeCode ValueMap::typeCode() const {
    return TypeCode::Map;
}

std::shared_ptr<Type> ValueMap::type() const {
    return typeMap_;
}

void ValueMap::checkType(const std::string& component, const std::string& operation, const Type* expected) const {
    checkValueType(*this, &typeMap_->runtimeId(), component, operation, expected);
}

namespace {
// "{" + "<key text>: <value text>" per entry in key order, joined by ", " + "}".
template <typename KeyText, typename ValueText>
std::string valueMapTexts(const ValueMap::Entries& entries, const KeyText& keyText, const ValueText& valueText) {
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        texts.push_back(mapEntryRepresentation(keyText(*key), valueText(*value)));
    }
    return "{" + join(texts, ", ") + "}";
}
}  // namespace

std::string ValueMap::representation() const {
    const auto text = [](const Value& value) { return value.representation(); };
    return valueMapTexts(entries_, text, text);
}

// Keys and values of a polymorphic declared type show their descriptions.
std::string ValueMap::description() const {
    // The declared types decide, not the type of each key or value, so each flag is worked out
    // once for the whole map.
    const bool keysPolymorphic = TypeHelper::isPolymorphic(typeMap_->keyType()->typeCode());
    const bool valuesPolymorphic = TypeHelper::isPolymorphic(typeMap_->elementType()->typeCode());
    return joinColon(
        valueMapTexts(
            entries_, [keysPolymorphic](const Value& key) { return ValueElements::elementText(key, keysPolymorphic); },
            [valuesPolymorphic](const Value& value) { return ValueElements::elementText(value, valuesPolymorphic); }),
        typeMap_->representation());
}

std::string ValueMap::description(const NameSpace& nameSpace) const {
    const bool keysPolymorphic = TypeHelper::isPolymorphic(typeMap_->keyType()->typeCode());
    const bool valuesPolymorphic = TypeHelper::isPolymorphic(typeMap_->elementType()->typeCode());
    // The lambdas hold nameSpace by reference, which is sound because valueMapTexts calls them
    // before this statement ends.
    return joinColon(valueMapTexts(
                         entries_,
                         [keysPolymorphic, &nameSpace](const Value& key) {
                             return ValueElements::elementText(key, keysPolymorphic, nameSpace);
                         },
                         [valuesPolymorphic, &nameSpace](const Value& value) {
                             return ValueElements::elementText(value, valuesPolymorphic, nameSpace);
                         }),
                     typeMap_->representation(nameSpace));
}

std::uint64_t ValueMap::hash() const {
    // The entries are folded in key order, key before value, so maps with the same entries hash
    // alike however they were filled. Type and size are left out: an empty map of any type gives
    // 0. The result is not cached, as the entries can change.
    std::uint64_t h = 0;
    for (const auto& [key, value] : entries_) {
        h = hashCombine(h, key->hash());
        h = hashCombine(h, value->hash());
    }
    return h;
}

bool ValueMap::equal(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::equalBeforeContents(*this, other, ValueMapComponent)) {
        return *decided;
    }
    const auto& otherMap = static_cast<const ValueMap&>(*other);
    // The size test also protects the walk below, which checks only mine against its end and moves
    // theirs along with it.
    if (otherMap.typeMap_->runtimeId() != typeMap_->runtimeId() || otherMap.entries_.size() != entries_.size()) {
        return false;
    }
    // Both maps are sorted by key, so equal maps must agree position by position and the first
    // difference settles the answer.
    for (auto mine = entries_.begin(), theirs = otherMap.entries_.begin(); mine != entries_.end(); ++mine, ++theirs) {
        if (!mine->first->equal(theirs->first) || !mine->second->equal(theirs->second)) {
            return false;
        }
    }
    return true;
}

std::uint8_t ValueMap::compare(const std::shared_ptr<Value>& other) const {
    if (const auto decided = ValueComparing::compareBeforeContents(*this, other, ValueMapComponent)) {
        return *decided;
    }
    const auto& otherMap = static_cast<const ValueMap&>(*other);
    const std::uint8_t byType = typeMap_->runtimeId().compare(otherMap.typeMap_->runtimeId());
    // 1 stands for equal, so each later step runs only when the earlier ones found no difference.
    if (byType != 1) {
        return byType;
    }
    // Size counts before contents, so {9: a} goes before {1: a, 2: b} although its key is larger.
    // Equal sizes are also what lets the loop test only one iterator.
    const std::uint8_t bySize = ValueComparing::order(entries_.size(), otherMap.entries_.size());
    if (bySize != 1) {
        return bySize;
    }
    for (auto mine = entries_.begin(), theirs = otherMap.entries_.begin(); mine != entries_.end(); ++mine, ++theirs) {
        // Within an entry the key decides before the value: {1: b} goes before {2: a} by key, and
        // {1: a} before {1: b} by value.
        const std::uint8_t byKey = mine->first->compare(theirs->first);
        if (byKey != 1) {
            return byKey;
        }
        const std::uint8_t byValue = mine->second->compare(theirs->second);
        if (byValue != 1) {
            return byValue;
        }
    }
    return 1;
}

}  // namespace Zorun
