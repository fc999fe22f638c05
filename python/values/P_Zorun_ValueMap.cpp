// zlzorun.ValueMap: entries of a key and an element of fixed types, kept in ascending
// key order, with most of a dict's vocabulary; and its three iterators over the keys,
// the elements and the entries.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/types/P_Zorun_TypeClasses.h"
#include "python/values/P_Zorun_NativeKeys.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueContainers.h"

#include "python/runtime/P_Zorun_PyRef.h"

namespace P_ZorunValueMap {

// Presents a core map to Python with dict-like methods, subscripts, "in", iteration and the |
// operators. A call parses its arguments, decodes keys and elements by the map's own key and
// element types, lets the core map do the work, and wraps or encodes the result. Membership tests,
// subscript reads and get without a default first try valueMapNativeEntry, which spares making a
// value for a native number key. Paths that store into an existing map first refuse an element
// that holds the map itself. The iterators walk the entries through a shared step function, and
// their Kind decides what an entry becomes.
struct ValueMapTraits : P_Zorun::ValueClassTraits<ValueMapTraits, Zorun::ValueMap> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Map, "type_map")
    static constexpr const char* doc =
        "ValueMap(type_map [, initial_value])\n--\n\n"
        "A class used to represent a value of type map<key_type, element_type>.\n"
        "Seamless with a Python dict[object, object].\n\nOr use Value.create(type_map [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a map or raise.";
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueMapClass = P_Zorun::Class<ValueMapTraits>;

using MapPosition = P_Zorun::OrderedPosition<Zorun::ValueMap>;
using MapEntry = Zorun::ValueMap::Entries::value_type;

// The three iterator classes differ in their name, doc, the message of a size change
// and what a step makes of an entry.
template <typename Kind>
struct MapIteratorTraits : P_Zorun::OrderedIteratorTraits<MapIteratorTraits<Kind>, MapPosition> {
    static constexpr const char* name = Kind::name;
    static constexpr const char* doc = Kind::doc;
    // Defined further down because its body needs MapIteratorClass, the class that is itself built
    // from these traits.
    static PyObject* next(PyObject* self);
};

// Readers and mutators use the same accessor: the pointer is const but the map behind it is not.
// The reference points into the Python object and is good only while that object lives.
const std::shared_ptr<Zorun::ValueMap>& valueMapOf(PyObject* self) noexcept { return ValueMapClass::held(self); }

// A key handed out: a copy of the stored key, converted per encoded.
PyObject* valueMapKey(const MapEntry& entry, bool encoded) {
    // The copy protects the order of the entries. If the caller received the stored key 1 of a map
    // with keys 1, 2, 3 and changed it to 9, the entries would stand as 9, 2, 3 and ordered
    // searches would go astray.
    return P_Zorun::wrapOrEncodeValue(Zorun::Value::copy(entry.first), encoded);
}

struct MapKeysKind {
    static constexpr const char* name = "zlzorun.ValueMapKeysIter";
    static constexpr const char* doc = "Iterator for ValueMap keys.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* changed = "size changed during iteration";
    static PyObject* make(const MapEntry& entry, bool encoded) { return valueMapKey(entry, encoded); }
};

struct MapValuesKind {
    static constexpr const char* name = "zlzorun.ValueMapValuesIter";
    static constexpr const char* doc = "Iterator for ValueMap values.\n\nNote: Not directly instantiable.\n";
    static constexpr const char* changed = "Map changed size during iteration.";
    static PyObject* make(const MapEntry& entry, bool encoded) {
        // The element is passed on as stored, without the copy that a key gets, since no order
        // depends on it.
        return P_Zorun::wrapOrEncodeValue(entry.second, encoded);
    }
};

struct MapItemsKind {
    static constexpr const char* name = "zlzorun.ValueMapItemsIter";
    static constexpr const char* doc =
        "Iterator for ValueMap items (key-value pairs).\n\nNote: Not directly instantiable.\n";
    static constexpr const char* changed = "size changed during iteration";
    // The element is converted first, then the key.
    static PyObject* make(const MapEntry& entry, bool encoded) {
        // Each PyRef gives up its reference when the function returns, so a key that fails to
        // convert does not leak the element already made.
        P_Zorun::PyRef element(P_Zorun::wrapOrEncodeValue(entry.second, encoded));
        if (!element) {
            return nullptr;
        }
        P_Zorun::PyRef key(valueMapKey(entry, encoded));
        if (!key) {
            return nullptr;
        }
        // The key comes first in the tuple although it was converted last: the entry 1 to "a"
        // gives (1, "a"). PyTuple_Pack takes references of its own, so the two PyRefs may drop
        // theirs.
        return PyTuple_Pack(2, key.get(), element.get());
    }
};

template <typename Kind>
using MapIteratorClass = P_Zorun::Class<MapIteratorTraits<Kind>>;

template <typename Kind>
PyObject* MapIteratorTraits<Kind>::next(PyObject* self) {
    // This must be a reference to the position kept in the iterator object and not a copy, or the
    // advance made by the step would be lost before the next call. The encoded choice made when
    // the iterator was created is read from it as well.
    MapPosition& position = MapIteratorClass<Kind>::held(self);
    return P_Zorun::orderedStep(position, Kind::changed,
                                [&](const MapEntry& entry) { return Kind::make(entry, position.encoded()); });
}

// The entry of a native number key of a number key type, found without a value made of
// it (the end when absent); nothing for the general path.
std::optional<Zorun::ValueMap::Entries::const_iterator> valueMapNativeEntry(const Zorun::ValueMap& map,
                                                                              PyObject* object) {
    // There are three outcomes. An empty optional means the shortcut does not apply and the caller
    // has to decode the key; the end iterator means the key is surely absent; anything else is the
    // entry. With number keys 1 and 2, looking for 2 gives its entry and looking for 3 gives the
    // end, while a map with string keys gives the empty optional. Testing the optional alone would
    // take an absent key for a present one.
    return P_Zorun::findNativeNumber(map.entries(), map.typeMap()->keyType()->typeCode(), object);
}

std::shared_ptr<Zorun::Value> valueMapKeyOf(const Zorun::ValueMap& map, PyObject* object) {
    // Decoding by the map's own key type means the core compares the key with stored keys of that
    // same type.
    return P_Zorun::checkValue(object, map.typeMap()->keyType());
}

// Whether the map holds the key.
bool valueMapHas(const Zorun::ValueMap& map, PyObject* object) {
    // A filled optional settles the question either way, so only an empty one goes on to decode
    // the key.
    if (const auto found = valueMapNativeEntry(map, object)) {
        return *found != map.entries().end();
    }
    return map.contains(valueMapKeyOf(map, object));
}

std::shared_ptr<Zorun::Value> valueMapElementOf(const Zorun::ValueMap& map, PyObject* object) {
    // Called directly for the defaults of get and pop, which are meant to be handed back. An
    // element to be stored goes through valueMapStoredElementOf instead.
    return P_Zorun::checkValue(object, map.typeMap()->elementType());
}

// An element to store: one that holds the map itself (an any or optional around it)
// would make the map own itself, a cycle that is never released and that its texts,
// hash and comparison would follow without end; ValueError then.
std::shared_ptr<Zorun::Value> valueMapStoredElementOf(const Zorun::ValueMap& map, PyObject* object) {
    std::shared_ptr<Zorun::Value> element = valueMapElementOf(map, object);
    // The test runs before anything is stored, so a refusal leaves the map as it was. For example,
    // with elements of type any, m["x"] = m is refused here.
    if (P_Zorun::valueReaches(element, &map)) {
        // The Python error is set before the throw because the exception carries no message; it
        // only unwinds to the guard around the caller.
        PyErr_SetString(PyExc_ValueError, "a map cannot hold itself");
        throw P_Zorun::PythonErrorRaised{};
    }
    return element;
}

// The one optional argument "encoded" (default true), by keyword or by position.
template <typename Kind>
PyObject* valueMapIterate(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"encoded", nullptr};
    // The format code p writes the truth value into an int, so a bool would not do here. The 1
    // stays in place when the argument is omitted.
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Kind::format, const_cast<char**>(keywords), &encoded)) {
        return nullptr;
    }
    // Kind is any struct with a format and a run, which lets keys, values and items share this
    // parsing with min and max, although the former make an iterator and the latter a single
    // value.
    return P_Zorun::guardObject([&] { return Kind::run(valueMapOf(self), encoded != 0); });
}

template <typename Kind>
struct ValueMapWalk {
    static PyObject* run(const std::shared_ptr<Zorun::ValueMap>& map, bool encoded) {
        return MapIteratorClass<Kind>::wrap(map, encoded);
    }
};

struct ValueMapKeysMethod : ValueMapWalk<MapKeysKind> {
    // The bar makes the argument optional, and the text after the colon is the method name that
    // Python puts into argument errors. The inherited run does the rest.
    static constexpr const char* format = "|p:keys";
};
struct ValueMapValuesMethod : ValueMapWalk<MapValuesKind> {
    static constexpr const char* format = "|p:values";
};
struct ValueMapItemsMethod : ValueMapWalk<MapItemsKind> {
    static constexpr const char* format = "|p:items";
};
struct ValueMapMinMethod {
    static constexpr const char* format = "|p:min";
    static PyObject* run(const std::shared_ptr<Zorun::ValueMap>& map, bool encoded) {
        // Copied for the same reason as in valueMapKey: the smallest key is a stored key, and a
        // change to it would upset the order.
        return P_Zorun::wrapOrEncodeValue(Zorun::Value::copy(map->min()), encoded);
    }
};
struct ValueMapMaxMethod {
    static constexpr const char* format = "|p:max";
    static PyObject* run(const std::shared_ptr<Zorun::ValueMap>& map, bool encoded) {
        // The largest is sought among the keys, not the elements: a map of 1 to 9 and 5 to 2 gives
        // 5.
        return P_Zorun::wrapOrEncodeValue(Zorun::Value::copy(map->max()), encoded);
    }
};

// The one argument "key" of a method.
template <const char* Format, typename Apply>
PyObject* valueMapWithKey(PyObject* self, PyObject* args, PyObject* kwargs, const Apply& apply) {
    // The key is decoded by valueMapKeyOf before apply sees it, so apply works with a value of the
    // key type and never with the raw Python object.
    return P_Zorun::decodedArgumentMethod<ValueMapTraits>(self, args, kwargs, Format, "key", valueMapKeyOf, apply);
}

// These are named arrays because a string literal cannot be given as a template argument, which is
// how valueMapWithKey and valueMapWithEntry take their formats.
constexpr char valueMapContainsFormat[] = "O:contains";
constexpr char valueMapDiscardFormat[] = "O:discard";
constexpr char valueMapRemoveFormat[] = "O:remove";

PyObject* valueMapContainsMethod(PyObject* self, PyObject* args, PyObject* kwargs) {
    PyObject* key = nullptr;
    if (!P_Zorun::parseObjectArgument(args, kwargs, valueMapContainsFormat, "key", &key)) {
        return nullptr;
    }
    // The raw Python object is passed on, and not a decoded key as in discard and remove, so that
    // valueMapHas can try the native number shortcut first.
    return P_Zorun::guardObject([&] { return PyBool_FromLong(valueMapHas(*valueMapOf(self), key) ? 1 : 0); });
}

PyObject* valueMapDiscard(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueMapWithKey<valueMapDiscardFormat>(self, args, kwargs, [](Zorun::ValueMap& map, const auto& key) {
        // Differs from remove below in the treatment of an absent key: discard lets it pass,
        // remove raises.
        map.discard(key);
        // The macro contains a return statement, so it leaves the lambda with None, which then
        // becomes the result of the method.
        Py_RETURN_NONE;
    });
}

PyObject* valueMapRemove(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueMapWithKey<valueMapRemoveFormat>(self, args, kwargs, [](Zorun::ValueMap& map, const auto& key) {
        map.remove(key);
        Py_RETURN_NONE;
    });
}

PyObject* valueMapSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(valueMapOf(self)->size()); });
}

// This, clear and the length slot call the core outside a guard. What they call must not throw,
// since a C++ exception cannot pass through the interpreter's C frames.
PyObject* valueMapEmpty(PyObject* self, PyObject*) { return PyBool_FromLong(valueMapOf(self)->empty() ? 1 : 0); }

PyObject* valueMapClear(PyObject* self, PyObject*) {
    valueMapOf(self)->clear();
    Py_RETURN_NONE;
}

// The entry goes back into the map when its tuple cannot be handed out, so that a
// failure never loses it.
PyObject* valueMapPopItem(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueMap>& map = valueMapOf(self);
        // The entry has left the map from here on, and item keeps it alive until it is either
        // handed out or put back.
        const std::shared_ptr<Zorun::ValueTuple> item = map->popItem();
        // The function takes its pointer by rvalue, so it is given a temporary copy. Moving item
        // itself would leave nothing to put back on failure.
        PyObject* result = P_Zorun_ValueTuple_new(std::shared_ptr<Zorun::ValueTuple>(item));
        if (result == nullptr) {
            // The Python error from the failed call is left for the caller, who sees the null
            // result.
            map->setItem(item);
        }
        return result;
    });
}

PyObject* valueMapPop(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"key", "default", "encoded", nullptr};
    PyObject* keyObject = nullptr;
    PyObject* defaultObject = nullptr;
    int encoded = 1;
    // The dollar sign makes encoded keyword-only: pop(1, 0, encoded=False) is accepted, while
    // pop(1, 0, False) is a TypeError.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O$p:pop", const_cast<char**>(keywords), &keyObject,
                                     &defaultObject, &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueMap>& map = valueMapOf(self);
        const std::shared_ptr<Zorun::Value> key = valueMapKeyOf(*map, keyObject);
        // None counts as no default, so pop(k, None) and pop(k) take the same core call.
        if (defaultObject != nullptr && defaultObject != Py_None) {
            // The default is decoded by the element type before the lookup, whether or not it will
            // be needed. A default of the wrong type is thus reported even when the key is
            // present.
            std::shared_ptr<Zorun::Value> fallback = valueMapElementOf(*map, defaultObject);
            return P_Zorun::wrapOrEncodeValue(map->pop(key, std::move(fallback)), encoded != 0);
        }
        return P_Zorun::wrapOrEncodeValue(map->pop(key), encoded != 0);
    });
}

PyObject* valueMapGet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"key", "default", nullptr};
    PyObject* keyObject = nullptr;
    PyObject* defaultObject = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O:get", const_cast<char**>(keywords), &keyObject,
                                     &defaultObject)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueMap>& map = valueMapOf(self);
        // The shortcut is limited to calls without a default because a default has to be decoded
        // first, which the general path does.
        if (defaultObject == nullptr) {
            if (const auto found = valueMapNativeEntry(*map, keyObject)) {
                // The end iterator is a definite answer here, so the general path is not tried
                // again for an absent number key.
                if (*found == map->entries().end()) {
                    Py_RETURN_NONE;
                }
                return P_Zorun::encodeOrWrapValue((*found)->second);
            }
        }
        const std::shared_ptr<Zorun::Value> key = valueMapKeyOf(*map, keyObject);
        std::shared_ptr<Zorun::Value> fallback =
            defaultObject != nullptr ? valueMapElementOf(*map, defaultObject) : nullptr;
        const std::shared_ptr<Zorun::Value> found = map->get(key, std::move(fallback));
        // Without a default the fallback is a null pointer, so the result can be null and must be
        // tested before it is encoded. On a map with string keys "a" and "b", get("c") ends here
        // and returns None.
        if (!found) {
            Py_RETURN_NONE;
        }
        return P_Zorun::encodeOrWrapValue(found);
    });
}

// set and setdefault: the element is decoded before the key.
template <const char* Format, typename Apply>
PyObject* valueMapWithEntry(PyObject* self, PyObject* args, PyObject* kwargs, const Apply& apply) {
    static const char* keywords[] = {"key", "value", nullptr};
    PyObject* keyObject = nullptr;
    PyObject* valueObject = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, Format, const_cast<char**>(keywords), &keyObject,
                                     &valueObject)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueMap>& map = valueMapOf(self);
        // Both arguments are decoded before the map is touched, so a failure in either leaves it
        // unchanged. When both are bad, the caller gets the error about the element; subscript
        // assignment works the other way round and reports the key.
        std::shared_ptr<Zorun::Value> element = valueMapStoredElementOf(*map, valueObject);
        const std::shared_ptr<Zorun::Value> key = valueMapKeyOf(*map, keyObject);
        apply(*map, key, std::move(element));
        // None is returned for setdefault too, unlike a dict's setdefault, which returns the value
        // now stored under the key.
        Py_RETURN_NONE;
    });
}

constexpr char valueMapSetFormat[] = "OO:set";
constexpr char valueMapSetDefaultFormat[] = "OO:setdefault";

PyObject* valueMapSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueMapWithEntry<valueMapSetFormat>(
        self, args, kwargs,
        [](Zorun::ValueMap& map, const auto& key, std::shared_ptr<Zorun::Value> element) {
            map.set(key, std::move(element));
        });
}

PyObject* valueMapSetDefault(PyObject* self, PyObject* args, PyObject* kwargs) {
    return valueMapWithEntry<valueMapSetDefaultFormat>(
        self, args, kwargs,
        [](Zorun::ValueMap& map, const auto& key, std::shared_ptr<Zorun::Value> element) {
            // The element has been decoded and checked by now even if the key is present and the
            // existing entry stays, so an unsuitable value raises in either case.
            map.setDefault(key, std::move(element));
        });
}

PyObject* valueMapAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"key", "encoded", nullptr};
    PyObject* keyObject = nullptr;
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|$p:at", const_cast<char**>(keywords), &keyObject,
                                     &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueMap>& map = valueMapOf(self);
        // The caller chooses here between an encoded result and a value object, while a subscript
        // has no such choice. The key is decoded in every case, without the native number
        // shortcut.
        return P_Zorun::wrapOrEncodeValue(map->at(valueMapKeyOf(*map, keyObject)), encoded != 0);
    });
}

// update of the map itself, refused (ValueError) when an element of the other map
// holds the map, for the reason given at valueMapStoredElementOf.
void valueMapUpdateSelf(Zorun::ValueMap& map, const std::shared_ptr<Zorun::ValueMap>& other) {
    // All elements are examined before the first is stored, so a refusal never leaves a half-done
    // update. If the other map holds "a" with a plain number and "b" with this map, "a" is not
    // stored either.
    for (const auto& [key, element] : other->entries()) {
        if (P_Zorun::valueReaches(element, &map)) {
            PyErr_SetString(PyExc_ValueError, "a map cannot hold itself");
            throw P_Zorun::PythonErrorRaised{};
        }
    }
    map.update(other);
}

std::shared_ptr<Zorun::ValueMap> valueMapOperand(const Zorun::ValueMap& map, PyObject* object) {
    // The operand is decoded by the type of the receiving map, so update, | and |= all ask for
    // keys and elements that fit that type.
    return P_Zorun::checkValueMap(object, map.typeMap());
}

PyObject* valueMapUpdate(PyObject* self, PyObject* args, PyObject* kwargs) {
    return P_Zorun::decodedArgumentMethod<ValueMapTraits>(self, args, kwargs, "O:update", "value", valueMapOperand,
                                                          [](Zorun::ValueMap& map, const auto& other) {
                                                              valueMapUpdateSelf(map, other);
                                                              Py_RETURN_NONE;
                                                          });
}

PyObject* valueMapTypeMap(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::wrapType(valueMapOf(self)->typeMap()); });
}

Py_ssize_t valueMapLength(PyObject* self) { return static_cast<Py_ssize_t>(valueMapOf(self)->size()); }

// A present native number key is read in place; a missing one takes the general path,
// which raises.
PyObject* valueMapSubscript(PyObject* self, PyObject* subscript) {
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueMap>& map = valueMapOf(self);
        // The optional must be known to be filled before *found is read, hence the order of the
        // two tests.
        if (const auto found = valueMapNativeEntry(*map, subscript); found && *found != map->entries().end()) {
            return P_Zorun::encodeOrWrapValue((*found)->second);
        }
        return P_Zorun::encodeOrWrapValue(map->at(valueMapKeyOf(*map, subscript)));
    });
}

// Item assignment, and deletion when no value is given; the key is decoded first.
int valueMapAssign(PyObject* self, PyObject* subscript, PyObject* value) {
    return P_Zorun::guardNumber<int>([&] {
        const std::shared_ptr<Zorun::ValueMap>& map = valueMapOf(self);
        const std::shared_ptr<Zorun::Value> key = valueMapKeyOf(*map, subscript);
        if (value == nullptr) {
            map->remove(key);
        } else {
            // The element is checked before set is entered, so a refused assignment keeps whatever
            // the key held before.
            map->set(key, valueMapStoredElementOf(*map, value));
        }
        // Python expects 0 from this slot on success and -1 with an error set on failure. Failures
        // leave the lambda as exceptions and are turned into a number by guardNumber.
        return 0;
    });
}

int valueMapContains(PyObject* self, PyObject* object) {
    // Sharing valueMapHas with the contains method keeps "k in m" and m.contains(k) in agreement.
    return P_Zorun::guardNumber<int>([&] { return valueMapHas(*valueMapOf(self), object) ? 1 : 0; });
}

PyObject* valueMapIter(PyObject* self) {
    // Iterating over the map itself gives the same as keys() with its default: encoded keys in
    // ascending order, where a dict would follow insertion order.
    return P_Zorun::guardObject([&] { return ValueMapKeysMethod::run(valueMapOf(self), true); });
}

// m | other: a copy of the receiver updated with the operand, whose elements win on an
// equal key; m |= other updates the receiver and returns it.
PyObject* valueMapOr(PyObject* left, PyObject* right) {
    return P_Zorun::containerOperator<ValueMapTraits>(left, right, valueMapOperand,
                                                      [](PyObject*, Zorun::ValueMap& map, const auto& other) {
                                                          // Working on a copy leaves both operands unchanged:
                                                          // a map of 1 to "a" and 2 to "b", joined with one of
                                                          // 2 to "c", gives 1 to "a" and 2 to "c".
                                                          std::shared_ptr<Zorun::ValueMap> result = map.copy();
                                                          // The core update is called directly, without the
                                                          // search for cycles, because the result is brand new
                                                          // and no element of the operand can already hold it.
                                                          result->update(other);
                                                          return ValueMapClass::wrap(std::move(result));
                                                      });
}

PyObject* valueMapInPlaceOr(PyObject* left, PyObject* right) {
    return P_Zorun::containerOperator<ValueMapTraits>(left, right, valueMapOperand,
                                                      [](PyObject* self, Zorun::ValueMap& map, const auto& other) {
                                                          // Here the receiver is an existing map that an
                                                          // element of the operand may hold, so the checked
                                                          // update is needed.
                                                          valueMapUpdateSelf(map, other);
                                                          // Python binds the left-hand name to whatever this
                                                          // returns and takes over one reference, so the
                                                          // receiver must be returned with its count raised.
                                                          return Py_NewRef(self);
                                                      });
}

// A method entry stores a two-parameter function type, while these functions take three. The flags
// tell Python to pass the keywords as well, so the conversion and the flags belong together.
#define P_ZORUN_VALUE_MAP_METHOD(pyName, function, doc) \
    {pyName, P_Zorun::withKeywords(function), METH_VARARGS | METH_KEYWORDS, doc}

void ValueMapTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Static because the Python type goes on pointing into the table after this function returns.
    // The table must stay unchanged once data() has been taken.
    static std::vector<PyMethodDef> methods = P_Zorun::containerMethodTable<ValueMapTraits>(
        true,
        {
            {"type_map", valueMapTypeMap, METH_NOARGS,
             "type_map($self)\n--\n\nReturn the type map<key_type, element_type>."},
        },
        {
            P_ZORUN_VALUE_MAP_METHOD("set", valueMapSet, "set($self, key, value)\n--\n\nSet the value for a key."),
            P_ZORUN_VALUE_MAP_METHOD("at", valueMapAt,
                "at($self, key, *, encoded=True)\n--\n\nReturn the value for a key."),
            P_ZORUN_VALUE_MAP_METHOD("setdefault", valueMapSetDefault,
                "setdefault($self, key, value)\n--\n\nInsert the value for the key if the key is not in the map."),
            P_ZORUN_VALUE_MAP_METHOD("update", valueMapUpdate,
                "update($self, value)\n--\n\nfor k, v in other: self[key] = v."),
            P_ZORUN_VALUE_MAP_METHOD("get", valueMapGet,
                "get($self, key, default=None)\n--\n\nReturn the value associated with the key or default."),
            P_ZORUN_VALUE_MAP_METHOD("pop", valueMapPop,
                "pop($self, key, default=None, *, encoded=True)\n--\n\n"
                "Remove the key and return the corresponding value."),
            {"popitem", valueMapPopItem, METH_NOARGS,
             "popitem($self)\n--\n\nRemove and return a (key, value) pair as a 2-tuple.\n"
             "Raises error if the map is empty."},
            {"clear", valueMapClear, METH_NOARGS, "clear($self)\n--\n\nRemove all items."},
            P_ZORUN_VALUE_MAP_METHOD("remove", valueMapRemove, "remove($self, key)\n--\n\nRemove the key or raises."),
            P_ZORUN_VALUE_MAP_METHOD("discard", valueMapDiscard,
                "discard($self, key)\n--\n\nRemove the key if present."),
            {"empty", valueMapEmpty, METH_NOARGS, "empty($self)\n--\n\nReturn True if the container is empty."},
            {"size", valueMapSize, METH_NOARGS, "size($self)\n--\n\nReturn the number of elements."},
            P_ZORUN_VALUE_MAP_METHOD("items", valueMapIterate<ValueMapItemsMethod>,
                "items($self, encoded=True)\n--\n\nReturn an iterator over the (key, value) pairs."),
            P_ZORUN_VALUE_MAP_METHOD("keys", valueMapIterate<ValueMapKeysMethod>,
                "keys($self, encoded=True)\n--\n\nReturn an iterator over the keys."),
            P_ZORUN_VALUE_MAP_METHOD("values", valueMapIterate<ValueMapValuesMethod>,
                "values($self, encoded=True)\n--\n\nReturn an iterator over the values."),
            P_ZORUN_VALUE_MAP_METHOD("min", valueMapIterate<ValueMapMinMethod>,
                "min($self, encoded=True)\n--\n\nReturn the min key."),
            P_ZORUN_VALUE_MAP_METHOD("max", valueMapIterate<ValueMapMaxMethod>,
                "max($self, encoded=True)\n--\n\nReturn the max key."),
            P_ZORUN_VALUE_MAP_METHOD("contains", valueMapContainsMethod,
                "contains($self, key)\n--\n\nReturn True if the key is in the map."),
        });
    // Unlike a key, a map can be made by calling the class, with its map type as the first
    // argument.
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&P_Zorun::typedConstructor<ValueMapTraits>)});
    slots.push_back({Py_tp_methods, methods.data()});
    slots.push_back({Py_mp_length, reinterpret_cast<void*>(&valueMapLength)});
    // The mapping slots pass the subscript on as an object, so a number is a key and not an index:
    // m[-1] looks for the key -1 and does not count from the end.
    slots.push_back({Py_mp_subscript, reinterpret_cast<void*>(&valueMapSubscript)});
    slots.push_back({Py_mp_ass_subscript, reinterpret_cast<void*>(&valueMapAssign)});
    // Python has no mapping slot for "in", so this one comes from the sequence group. Without it,
    // "in" would fall back to iterating over the keys one by one.
    slots.push_back({Py_sq_contains, reinterpret_cast<void*>(&valueMapContains)});
    slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&valueMapIter)});
    slots.push_back({Py_nb_or, reinterpret_cast<void*>(&valueMapOr)});
    // Without this slot, m |= other would fall back to the plain operator and bind the name to a
    // new map, leaving other references to the old one without the update.
    slots.push_back({Py_nb_inplace_or, reinterpret_cast<void*>(&valueMapInPlaceOr)});
}

#undef P_ZORUN_VALUE_MAP_METHOD

}  // namespace P_ZorunValueMap

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueMap, P_ZorunValueMap::ValueMapClass)

int P_Zorun_ValueMap_register(PyObject* module) { return P_ZorunValueMap::ValueMapClass::registerIn(module); }

int P_Zorun_ValueMapKeysIter_register(PyObject* module) {
    // Each Kind makes the traits a distinct type, so the three iterators are separate Python
    // classes, each with a registration function of its own.
    return P_ZorunValueMap::MapIteratorClass<P_ZorunValueMap::MapKeysKind>::registerIn(module);
}

int P_Zorun_ValueMapValuesIter_register(PyObject* module) {
    return P_ZorunValueMap::MapIteratorClass<P_ZorunValueMap::MapValuesKind>::registerIn(module);
}

int P_Zorun_ValueMapItemsIter_register(PyObject* module) {
    return P_ZorunValueMap::MapIteratorClass<P_ZorunValueMap::MapItemsKind>::registerIn(module);
}
