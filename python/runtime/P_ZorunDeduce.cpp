// The value whose type follows from the Python object alone.
#include "core/binding/P_ZorunDecoderErrors.h"
#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_ZorunDecoding.h"
#include "python/runtime/P_Zorun_Wrapping.h"

#include "core/streams/Zorun_StreamBinaryCodec.h"

#include <map>

namespace P_Zorun {

namespace {

using P_ZorunDecoder::Path;
using P_ZorunDecoding::PathStep;

// Each of the four container readers below passes this text to a RecursionLevel that lives until
// the reader returns. A list that contains itself would otherwise make deduceValue call itself
// without end.
const char* const DeduceRecursionWhere = " while deducing the type of a Python object";

// The element type of deduced values: the one type they share, the fallback when
// there are none, else the variant of their distinct types in the order of their
// texts; variant tells that the elements must be wrapped into it.
struct DeducedElementType {
    std::shared_ptr<Zorun::Type> type;
    // Set only together with a type built by TypeVariant::make, because deduceStored relies on
    // this flag for an unchecked cast.
    bool variant = false;
};

DeducedElementType deduceCommonElementType(const std::vector<std::shared_ptr<Zorun::Value>>& values,
                                           const std::shared_ptr<Zorun::Type>& fallback) {
    std::map<std::string, std::shared_ptr<Zorun::Type>> distinct;
    for (const std::shared_ptr<Zorun::Value>& value : values) {
        std::shared_ptr<Zorun::Type> type = value->type();
        std::string representation = type->representation();
        // Types are told apart by their text, so two type objects with the same text count as one
        // and the first one met is kept. For [1, "a", 2] the second int64 adds nothing, and two
        // entries remain.
        distinct.try_emplace(std::move(representation), std::move(type));
    }
    if (distinct.empty()) {
        return {fallback, false};
    }
    if (distinct.size() == 1) {
        return {distinct.begin()->second, false};
    }
    std::vector<std::shared_ptr<Zorun::Type>> alternatives;
    alternatives.reserve(distinct.size());
    // The map iterates in the order of its keys, so [1, "a"] and ["a", 1] give the same
    // alternatives in the same order.
    for (auto& entry : distinct) {
        alternatives.push_back(std::move(entry.second));
    }
    return {Zorun::TypeVariant::make(std::move(alternatives)), true};
}

// The value as it is stored under the element type.
std::shared_ptr<Zorun::Value> deduceStored(const DeducedElementType& element, std::shared_ptr<Zorun::Value> value) {
    if (!element.variant) {
        return value;
    }
    return Zorun::ValueVariant::make(std::static_pointer_cast<Zorun::TypeVariant>(element.type), std::move(value));
}

// The deduced values of the items of a sequence, each under its index step.
std::vector<std::shared_ptr<Zorun::Value>> deduceItems(Path& path, PyObject* sequence) {
    const std::uint64_t length = P_ZorunDecoding::sequenceLength(sequence);
    std::vector<std::shared_ptr<Zorun::Value>> values;
    // This is only a capacity; the loop below runs to the length whatever was reserved.
    values.reserve(P_ZorunDecoding::reservationFor(sequence, length));
    for (std::uint64_t index = 0; index < length; ++index) {
        // The reference is held in a local because deducing an item can run Python code that drops
        // it from the sequence.
        const PyRef item = P_ZorunDecoding::sequenceItem(sequence, index);
        const PathStep indexAt(path, P_ZorunDecoding::indexStep(index));
        values.push_back(deduceValue(path, item.get()));
    }
    return values;
}

// A tuple needs no common element type: every item keeps its own, so (1, "a") stores its values
// unwrapped and an empty tuple needs no fallback.
std::shared_ptr<Zorun::Value> deduceTuple(Path& path, PyObject* object) {
    const P_ZorunDecoding::RecursionLevel level(DeduceRecursionWhere);
    const PathStep step(path, "Tuple");
    return Zorun::ValueTuple::make(deduceItems(path, object));
}

// Works in two passes, since the vector's type must be known before it is made: first all items
// are deduced, then their common type is found and each value is stored under it. An empty list
// becomes a vector of any.
std::shared_ptr<Zorun::Value> deduceList(Path& path, PyObject* object) {
    const P_ZorunDecoding::RecursionLevel level(DeduceRecursionWhere);
    const PathStep step(path, "List");
    std::vector<std::shared_ptr<Zorun::Value>> values = deduceItems(path, object);
    const DeducedElementType element = deduceCommonElementType(values, Zorun::TypeAny::instance());
    std::shared_ptr<Zorun::ValueVector> vector =
        Zorun::ValueVector::make(Zorun::TypeVector::make(element.type), false, Zorun::StreamBinaryCodec::instance());
    vector->reserve(values.size());
    for (std::shared_ptr<Zorun::Value>& value : values) {
        vector->append(deduceStored(element, std::move(value)));
    }
    return vector;
}

// Set items have no lasting index, so no path step is added and an error in an item is reported at
// the path of the set itself.
std::shared_ptr<Zorun::Value> deduceSet(Path& path, PyObject* object) {
    const P_ZorunDecoding::RecursionLevel level(DeduceRecursionWhere);
    // The list gives indexed access and keeps the items alive, so the borrowed references taken in
    // the loop stay valid even if deducing an item changes the set.
    const PyRef items = P_ZorunDecoding::listOf(object);
    std::vector<std::shared_ptr<Zorun::Value>> values;
    const Py_ssize_t length = PyList_GET_SIZE(items.get());
    values.reserve(static_cast<std::size_t>(length));
    for (Py_ssize_t index = 0; index < length; ++index) {
        values.push_back(deduceValue(path, PyList_GET_ITEM(items.get(), index)));
    }
    // An empty set falls back to int64, whereas an empty list falls back to any.
    const DeducedElementType element = deduceCommonElementType(values, Zorun::TypeInt64::instance());
    std::shared_ptr<Zorun::ValueSet> set = Zorun::ValueSet::make(Zorun::TypeSet::make(element.type));
    for (std::shared_ptr<Zorun::Value>& value : values) {
        set->add(deduceStored(element, std::move(value)));
    }
    return set;
}

// Keys and values are collected in two parallel vectors, and their types are found independently.
// {1: "a", "b": "c"} therefore gets a variant of int64 and string for its keys but plain string,
// unwrapped, for its values.
std::shared_ptr<Zorun::Value> deduceDict(Path& path, PyObject* object) {
    const P_ZorunDecoding::RecursionLevel level(DeduceRecursionWhere);
    const PyRef items = P_ZorunDecoding::mappingItems(object);
    const std::uint64_t length = P_ZorunDecoding::sequenceLength(items.get());
    std::vector<std::shared_ptr<Zorun::Value>> keys;
    std::vector<std::shared_ptr<Zorun::Value>> values;
    keys.reserve(length);
    values.reserve(length);
    for (std::uint64_t index = 0; index < length; ++index) {
        const PyRef entry = P_ZorunDecoding::sequenceItem(items.get(), index);
        const PyRef key = P_ZorunDecoding::sequenceItem(entry.get(), 0);
        const PyRef value = P_ZorunDecoding::sequenceItem(entry.get(), 1);
        const PathStep indexAt(path, P_ZorunDecoding::indexStep(index));
        {
            // The inner block ends the key's step before the value's step begins; without it the
            // path of a value would also run through "key".
            const PathStep keyStep(path, "key");
            keys.push_back(deduceValue(path, key.get()));
        }
        const PathStep valueStep(path, "value");
        values.push_back(deduceValue(path, value.get()));
    }
    // An empty dict has nothing to deduce from and becomes a map from string to any.
    const DeducedElementType keyType = deduceCommonElementType(keys, Zorun::TypeString::instance());
    const DeducedElementType elementType = deduceCommonElementType(values, Zorun::TypeAny::instance());
    std::shared_ptr<Zorun::ValueMap> map = Zorun::ValueMap::make(Zorun::TypeMap::make(keyType.type, elementType.type));
    for (std::uint64_t index = 0; index < length; ++index) {
        map->set(deduceStored(keyType, std::move(keys[index])), deduceStored(elementType, std::move(values[index])));
    }
    return map;
}

}  // namespace

// The first matching test decides, so the order of the tests is part of the result. A non-null
// result of castValue comes before every test of the Python type.
std::shared_ptr<Zorun::Value> deduceValue(Path& path, PyObject* object) {
    if (std::shared_ptr<Zorun::Value> value = castValue(object)) {
        return value;
    }
    if (object == Py_None) {
        return Zorun::ValueVoid::make();
    }
    // Must stay before the int test: bool is a subclass of int in Python, so True would otherwise
    // be read as the int64 1.
    if (PyBool_Check(object)) {
        return P_ZorunDecoder::decodeBool(path, object);
    }
    if (PyLong_Check(object)) {
        return P_ZorunDecoder::decodeInt64(path, object);
    }
    if (PyFloat_CheckExact(object)) {
        return P_ZorunDecoder::decodeDouble(path, object);
    }
    if (PyFloat_Check(object)) {
        // An instance of a float subclass (a numeric scalar of another library, say)
        // holds its number as a float does.
        return Zorun::ValueDouble::make(PyFloat_AS_DOUBLE(object));
    }
    if (PyUnicode_Check(object)) {
        return P_ZorunDecoder::decodeString(path, object);
    }
    // Takes bytes, bytearray, memoryview and whatever else exports a buffer. The float tests have
    // to come first, since an instance of a float subclass may export a buffer too and would end
    // up as a blob.
    if (PyObject_CheckBuffer(object)) {
        return P_ZorunDecoder::decodeBlobFromBuffer(path, object);
    }
    if (PyTuple_Check(object)) {
        return deduceTuple(path, object);
    }
    if (PyList_Check(object)) {
        return deduceList(path, object);
    }
    if (PyDict_Check(object)) {
        return deduceDict(path, object);
    }
    // PySet_Check accepts set and its subclasses but not frozenset, which goes on to the throw
    // below.
    if (PySet_Check(object)) {
        return deduceSet(path, object);
    }
    throw P_ZorunDecoderErrors::unhandledPythonType(path, P_ZorunDecoding::pythonTypeName(object));
}

}  // namespace P_Zorun
