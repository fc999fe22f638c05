/*
 * Builds composite values from Python containers, with the decoding of elements left to a
 * callback, so nested containers recurse through the caller's decoder. The sequence readers push a
 * step for their kind, check form and length, then fetch the items and decode them under index or
 * cell steps. All readers share one path, and scoped guards pop its steps on return and on throw.
 * Failures take two forms: PythonErrorRaised leaves the interpreter's error set, while a mismatch
 * throws a decoder error built from the path. The variant reader absorbs both and relies on the
 * guards to restore the path between attempts.
 */
#include "python/runtime/P_ZorunDecoding.h"

#include "core/binding/P_ZorunDecoderErrors.h"
#include "python/runtime/P_Zorun_Guard.h"

#include "core/foundation/Zorun_ForcedUnwind.h"
#include "core/types/Zorun_TypeStructureField.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace P_ZorunDecoding {

namespace {

// The most elements reserved for a sequence whose length only its own class vouches for.
constexpr std::uint64_t DecodingReservationBound = 4096;

}  // namespace

// When the level is refused, the throw leaves a half-built object whose own destructor does not
// run, but level_ is already complete and is destroyed. The Python error is set by then, so
// nothing is raised here.
RecursionLevel::RecursionLevel(const char* where) : level_(where) {
    if (!level_) {
        throw P_Zorun::PythonErrorRaised();
    }
}

std::string indexStep(std::uint64_t index) { return "at(" + std::to_string(index) + ")"; }

// The column comes first, as in the mat's set: the first cell of the third column reads "at(2,0)".
std::string cellStep(std::uint64_t column, std::uint64_t row) {
    return "at(" + std::to_string(column) + "," + std::to_string(row) + ")";
}

// The text is borrowed from the type object, so use it while the object is alive.
const char* pythonTypeName(PyObject* object) noexcept { return Py_TYPE(object)->tp_name; }

std::uint64_t sequenceLength(PyObject* sequence) {
    // May run the class's own __len__. A negative result comes only with a Python error set, so no
    // separate error check is needed, and the cast below sees no negative number.
    const Py_ssize_t length = PySequence_Size(sequence);
    if (length < 0) {
        throw P_Zorun::PythonErrorRaised();
    }
    return static_cast<std::uint64_t>(length);
}

P_Zorun::PyRef sequenceItem(PyObject* sequence, std::uint64_t index) {
    // An index past the end raises IndexError, which is how a sequence that shrinks during
    // decoding shows itself.
    P_Zorun::PyRef item(PySequence_GetItem(sequence, static_cast<Py_ssize_t>(index)));
    if (!item) {
        throw P_Zorun::PythonErrorRaised();
    }
    return item;
}

// The new list is a snapshot: an iterator is used up by it, and later changes to the source do not
// reach it. An object that cannot be iterated ends as PythonErrorRaised with the interpreter's
// TypeError.
P_Zorun::PyRef listOf(PyObject* iterable) {
    P_Zorun::PyRef list(PySequence_List(iterable));
    if (!list) {
        throw P_Zorun::PythonErrorRaised();
    }
    return list;
}

P_Zorun::PyRef mappingItems(PyObject* mapping) {
    P_Zorun::PyRef items(PyMapping_Items(mapping));
    if (!items) {
        throw P_Zorun::PythonErrorRaised();
    }
    return items;
}

std::uint64_t reservationFor(PyObject* sequence, std::uint64_t length) noexcept {
    // Exact types only, since a subclass can override __len__. A list of 10000 items reserves
    // 10000; an object of another class that claims a billion reserves 4096 and the rest grows as
    // items arrive.
    if (PyList_CheckExact(sequence) || PyTuple_CheckExact(sequence)) {
        return length;
    }
    return std::min(length, DecodingReservationBound);
}

std::shared_ptr<Zorun::ValueVec> readVec(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeVec>& type,
                                         const ElementDecoder& decodeElement) {
    const PathStep step(path, "vec");
    // The sequence protocol is a loose test: a str passes it, a dict or a set does not.
    if (!PySequence_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "seq type");
    }
    const std::uint64_t length = sequenceLength(object);
    // Compared before any item is fetched, so four items for a vec of three fail without decoding
    // one.
    if (length != type->size()) {
        throw P_ZorunDecoderErrors::expectedSequenceSize(path, length, type->size());
    }
    std::shared_ptr<Zorun::ValueVec> vec = Zorun::ValueVec::make(type);
    for (std::uint64_t index = 0; index < length; ++index) {
        // The reference is held through the decoding, which may run Python code that drops the
        // item from its container. It is fetched before the index step is pushed, so a failing
        // fetch is not under that step.
        const P_Zorun::PyRef item = sequenceItem(object, index);
        const PathStep indexAt(path, indexStep(index));
        vec->set(index, decodeElement(path, item.get(), type->elementType()));
    }
    return vec;
}

std::shared_ptr<Zorun::ValueMat> readMat(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeMat>& type,
                                         const ElementDecoder& decodeElement) {
    const PathStep step(path, "mat");
    if (!PySequence_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "seq type");
    }
    const std::uint64_t columns = sequenceLength(object);
    if (columns != type->columns()) {
        throw P_ZorunDecoderErrors::expectedSequenceSize(path, columns, type->columns());
    }
    std::shared_ptr<Zorun::ValueMat> mat = Zorun::ValueMat::make(type);
    for (std::uint64_t column = 0; column < columns; ++column) {
        // The outer sequence holds columns, not rows: for two columns of three rows, [[a, b, c],
        // [d, e, f]] puts d at column 1, row 0.
        const P_Zorun::PyRef items = sequenceItem(object, column);
        const Py_ssize_t measured = PyObject_Size(items.get());
        // The Python error is dropped because the refusal below reports the column as having 0
        // rows instead.
        if (measured < 0) {
            PyErr_Clear();
        }
        const std::uint64_t rows = measured < 0 ? 0 : static_cast<std::uint64_t>(measured);
        // The sign is tested as well as the count: for a type with zero rows, a column without a
        // length would otherwise match as 0 rows.
        if (measured < 0 || rows != type->rows()) {
            throw P_ZorunDecoderErrors::expectedSequenceSize(path, rows, type->rows());
        }
        for (std::uint64_t row = 0; row < rows; ++row) {
            const P_Zorun::PyRef item = sequenceItem(items.get(), row);
            const PathStep cellAt(path, cellStep(column, row));
            mat->set(column, row, decodeElement(path, item.get(), type->elementType()));
        }
    }
    return mat;
}

std::shared_ptr<Zorun::ValueTuple> readTuple(Path& path, PyObject* object,
                                             const std::shared_ptr<Zorun::TypeTuple>& type,
                                             const ElementDecoder& decodeElement) {
    const PathStep step(path, "tuple");
    if (!PySequence_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "seq type");
    }
    // Each position has its own type, so the length must match before types[index] can be used
    // with an index of the object.
    const std::vector<std::shared_ptr<Zorun::Type>>& types = type->types();
    const std::uint64_t length = sequenceLength(object);
    if (length != types.size()) {
        throw P_ZorunDecoderErrors::expectedSequenceSize(path, length, types.size());
    }
    // The tuple is made from all its values at once, so they are gathered first; a failure midway
    // leaves no partly filled tuple.
    std::vector<std::shared_ptr<Zorun::Value>> values;
    values.reserve(types.size());
    for (std::uint64_t index = 0; index < length; ++index) {
        const P_Zorun::PyRef item = sequenceItem(object, index);
        const PathStep indexAt(path, indexStep(index));
        values.push_back(decodeElement(path, item.get(), types[index]));
    }
    return Zorun::ValueTuple::make(type, std::move(values));
}

std::shared_ptr<Zorun::ValueOptional> readOptional(Path& path, PyObject* object,
                                                   const std::shared_ptr<Zorun::TypeOptional>& type,
                                                   const ElementDecoder& decodeElement) {
    // Tested before the element type is considered, so for an optional of an optional None always
    // gives the empty outer one.
    if (object == Py_None) {
        return Zorun::ValueOptional::make(type);
    }
    const PathStep step(path, "optional");
    return Zorun::ValueOptional::make(type, decodeElement(path, object, type->elementType()));
}

std::shared_ptr<Zorun::ValueVector> readVector(Path& path, PyObject* object,
                                               const std::shared_ptr<Zorun::TypeVector>& type, bool packSized,
                                               const std::shared_ptr<Zorun::StreamCodecInstancing>& codec,
                                               const ElementDecoder& decodeElement) {
    const PathStep step(path, "vector");
    if (!PySequence_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "seq type");
    }
    const std::uint64_t length = sequenceLength(object);
    std::shared_ptr<Zorun::ValueVector> vector = Zorun::ValueVector::make(type, packSized, codec);
    // Only a hint for capacity; the loop below appends whatever the length read above asks for.
    vector->reserve(reservationFor(object, length));
    // The length was read once, so items added to the object during decoding are not picked up.
    for (std::uint64_t index = 0; index < length; ++index) {
        const P_Zorun::PyRef item = sequenceItem(object, index);
        const PathStep indexAt(path, indexStep(index));
        vector->append(decodeElement(path, item.get(), type->elementType()));
    }
    return vector;
}

std::shared_ptr<Zorun::ValueSet> readSet(Path& path, PyObject* object, const std::shared_ptr<Zorun::TypeSet>& type,
                                         const ElementDecoder& decodeElement) {
    const PathStep step(path, "set");
    // The copy lets any iterable serve, a generator as well as a set; a dict gives its keys. The
    // index steps below count in the order of iteration.
    const P_Zorun::PyRef items = listOf(object);
    std::shared_ptr<Zorun::ValueSet> set = Zorun::ValueSet::make(type);
    // The unchecked list macros are right here because the list is new and held only by this
    // function, so its size stays fixed.
    const Py_ssize_t length = PyList_GET_SIZE(items.get());
    for (Py_ssize_t index = 0; index < length; ++index) {
        // The list holds its items for as long as it lives.
        PyObject* item = PyList_GET_ITEM(items.get(), index);
        const PathStep indexAt(path, indexStep(static_cast<std::uint64_t>(index)));
        set->add(decodeElement(path, item, type->elementType()));
    }
    return set;
}

std::shared_ptr<Zorun::ValueMap> readMapItems(Path& path, PyObject* items, const std::shared_ptr<Zorun::TypeMap>& type,
                                              const ElementDecoder& decodeElement) {
    std::shared_ptr<Zorun::ValueMap> map = Zorun::ValueMap::make(type);
    const std::uint64_t length = sequenceLength(items);
    for (std::uint64_t index = 0; index < length; ++index) {
        const P_Zorun::PyRef entry = sequenceItem(items, index);
        // Entries are read by position, so a list of two serves as well as a tuple, and a shorter
        // entry fails with the interpreter's IndexError.
        const P_Zorun::PyRef key = sequenceItem(entry.get(), 0);
        const P_Zorun::PyRef value = sequenceItem(entry.get(), 1);
        const PathStep indexAt(path, indexStep(index));
        std::shared_ptr<Zorun::Value> keyValue;
        {
            // The inner scope pops "key" before "value" is pushed, so entry 2 is decoded under
            // "at(2)", "key" and then "at(2)", "value". Without it the value's errors would sit
            // beneath the key.
            const PathStep keyStep(path, "key");
            keyValue = decodeElement(path, key.get(), type->keyType());
        }
        std::shared_ptr<Zorun::Value> elementValue;
        {
            const PathStep valueStep(path, "value");
            elementValue = decodeElement(path, value.get(), type->elementType());
        }
        map->set(keyValue, std::move(elementValue));
    }
    return map;
}

std::shared_ptr<Zorun::ValueVariant> readVariant(Path& path, PyObject* object,
                                                 const std::shared_ptr<Zorun::TypeVariant>& type,
                                                 const std::vector<std::shared_ptr<Zorun::Type>>& alternatives,
                                                 const ElementDecoder& decodeElement) {
    const PathStep step(path, "variant");
    // Order decides when several alternatives fit: with a decoder that takes an int for a double,
    // 1 tried against double before int32 becomes a double.
    for (const std::shared_ptr<Zorun::Type>& alternative : alternatives) {
        try {
            return Zorun::ValueVariant::make(type, decodeElement(path, object, alternative));
        } catch (...) {
            // A thread ended by the interpreter must go on unwinding.
            if (Zorun::handlingForcedUnwind()) throw;
            // An error left set would mislead the next attempt: the integer converters check for a
            // pending error when they read -1, and would take a valid -1 for a failure.
            PyErr_Clear();
        }
    }
    // Reached also when there are no alternatives. The steps of failed attempts are gone, so the
    // error is placed at the variant itself.
    throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), type->representation());
}

namespace {

// The (name, value) items of a mapping as its items() list holds them, each taken when
// asked for (an entry that is no pair fails when reached); those of an exact dict are
// taken at once, without making the list and its tuples.
class StructureItems {
public:
    explicit StructureItems(PyObject* mapping) {
        // Exact dicts only, as a subclass may override items(), which the other branch honours.
        if (!PyDict_CheckExact(mapping)) {
            list_ = mappingItems(mapping);
            size_ = sequenceLength(list_.get());
            return;
        }
        taken_.reserve(static_cast<std::size_t>(PyDict_GET_SIZE(mapping)));
        Py_ssize_t position = 0;
        PyObject* name = nullptr;
        PyObject* value = nullptr;
        // PyDict_Next lends its references and needs the dict unchanged during the walk.
        // Everything is taken with references of its own before any element is decoded, since
        // decoding can run Python code that alters the dict.
        while (PyDict_Next(mapping, &position, &name, &value)) {
            Py_INCREF(name);
            Py_INCREF(value);
            taken_.emplace_back(P_Zorun::PyRef(name), P_Zorun::PyRef(value));
        }
        size_ = taken_.size();
    }

    std::uint64_t size() const noexcept { return size_; }

    std::pair<P_Zorun::PyRef, P_Zorun::PyRef> at(std::uint64_t index) const {
        // An unset list_ marks the exact dict, even an empty one. The added references belong to
        // the returned pair, as PyRef takes over the one it is given, so taken_ keeps its own.
        if (!list_) {
            const auto& [name, value] = taken_[index];
            Py_INCREF(name.get());
            Py_INCREF(value.get());
            return {P_Zorun::PyRef(name.get()), P_Zorun::PyRef(value.get())};
        }
        const P_Zorun::PyRef entry = sequenceItem(list_.get(), index);
        P_Zorun::PyRef name = sequenceItem(entry.get(), 0);
        return {std::move(name), sequenceItem(entry.get(), 1)};
    }

private:
    P_Zorun::PyRef list_;
    std::vector<std::pair<P_Zorun::PyRef, P_Zorun::PyRef>> taken_;
    std::uint64_t size_ = 0;
};

// The "struct('<representation>')" step of the type, made again only when the type
// differs from the last one's (the elements of a vector share theirs).
const std::string& structureStep(const std::shared_ptr<Zorun::TypeStructure>& type) {
    // A weak pointer keeps no type alive, and once its type is gone it locks to null, so a new
    // type at the same address is not mistaken for the old one.
    thread_local std::weak_ptr<Zorun::TypeStructure> lastType;
    thread_local std::string lastStep;
    if (lastType.lock() != type) {
        lastStep = "struct('" + type->representation() + "')";
        lastType = type;
    }
    // The reference is to the thread's one cached text, which the next call with another type
    // overwrites. readStructure hands it to PathStep, which takes a copy, so nested structures do
    // not disturb each other's steps.
    return lastStep;
}

}  // namespace

std::shared_ptr<Zorun::ValueStructure> readStructure(Path& path, PyObject* object,
                                                     const std::shared_ptr<Zorun::TypeStructure>& type,
                                                     const ElementDecoder& decodeElement) {
    const PathStep step(path, structureStep(type));
    std::shared_ptr<Zorun::ValueStructure> structure = Zorun::ValueStructure::make(type);
    // This test is loose too: a list passes it and then fails in StructureItems for want of
    // items(), as a Python error rather than as expectedType.
    if (!PyMapping_Check(object)) {
        throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(object), "mapping");
    }
    const StructureItems items(object);
    for (std::uint64_t index = 0; index < items.size(); ++index) {
        const auto [nameRef, valueRef] = items.at(index);
        PyObject* name = nameRef.get();
        std::string fieldName;
        Py_ssize_t size = 0;
        // The usual case reads the name without building an index step, which would cost a string
        // for every field.
        const char* text = PyUnicode_Check(name) ? PyUnicode_AsUTF8AndSize(name, &size) : nullptr;
        if (text != nullptr) {
            fieldName.assign(text, static_cast<std::size_t>(size));
        } else {
            // Refused under the index step, as utf8Text refuses it.
            PyErr_Clear();
            const PathStep indexAt(path, indexStep(index));
            if (!PyUnicode_Check(name)) {
                throw P_ZorunDecoderErrors::expectedType(path, pythonTypeName(name), "str");
            }
            // The conversion is repeated only to let utf8Text throw its error with the index step
            // on the path.
            fieldName = P_ZorunDecoder::utf8Text(path, name);
        }
        const std::shared_ptr<Zorun::TypeStructureField> field = type->query(fieldName);
        // Names unknown to the type are refused, but fields the mapping leaves out are not looked
        // for here.
        if (!field) {
            throw P_ZorunDecoderErrors::expectedField(path, type->representation(), fieldName);
        }
        std::shared_ptr<Zorun::Value> fieldValue;
        {
            // Fields are located by name, not by index: an error in field x is under the
            // "struct('...')" step and then "x".
            const PathStep fieldStep(path, fieldName);
            fieldValue = decodeElement(path, valueRef.get(), field->type());
        }
        structure->set(fieldName, std::move(fieldValue));
    }
    return structure;
}

}  // namespace P_ZorunDecoding
