// zlzorun.ValueVector and its iterator zlzorun.ValueVectorIter: a growable sequence of
// values of one element type, kept as shared values or packed with a stream codec;
// seamless with a Python sequence.
#include "python/runtime/P_ZorunNativeNumbers.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/streams/P_Zorun_StreamClasses.h"
#include "python/values/P_Zorun_CompositeValue.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueContainers.h"
#include "python/values/P_Zorun_ValueIterators.h"

#include "core/streams/Zorun_StreamBinaryCodec.h"
#include "core/values/Zorun_NumericCodes.h"
#include "core/values/Zorun_ValueNumberRuns.h"
#include "core/values/Zorun_ValueNumbers.h"
#include "core/values/Zorun_ValueVectorStoreGeneric.h"
#include "core/values/Zorun_ValueVectorStoring.h"

#include <optional>

namespace P_ZorunValueVector {

// Binds growable vectors to Python, with methods, sequence operators and an iterator. Python
// objects are converted to the element type before the vector is changed; what is to be stored is
// also tested for containing the vector, except for plain scalars, which cannot. Appending has two
// shorter paths for native numbers and scalars. The constructor chooses how elements are stored,
// and the iterator adapts its way of reading to that store and stops with an error when the size
// changes under it.
const char* const VectorMethodIndexMessage = "Vector index out of range";
// Used by the [] syntax; the methods use the message above, which differs in its first letter.
const char* const VectorItemIndexMessage = "vector index out of range";

struct ValueVectorTraits : P_Zorun::CompositeTraits<ValueVectorTraits, Zorun::ValueVector> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Vector, "type_vector")
    static constexpr const char* doc =
        "ValueVector(type_vector [, initial_value])\n--\n\n"
        "A class used to represent a value of type vector<element_type>.\nSeamless with a Python seq[object].\n\n"
        "Or use Value.create(type_vector [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a vector<element_type> or raise.";
    static constexpr const char* typeAccessorDoc = "type_vector($self)\n--\n\nReturn the type vector<element_type>.";

    static std::shared_ptr<Zorun::TypeVector> typeOf(const Zorun::ValueVector& value) { return value.typeVector(); }
    static constexpr auto typeNew = &P_Zorun_TypeVector_new;

    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using Vector = P_Zorun::Composite<ValueVectorTraits>;
using ValueVectorClass = Vector::ClassType;

// The record of an iterator over a vector: the vector, the index of the next element
// and the size when the iterator was made. The elements of a store that holds them as a
// list are read in place; any other store (packed, or numbers still in runs) hands out
// each element through at.
struct VectorCursor {
    // The parameter is moved from at once, so the other members are built from the member vector.
    // This works because vector is declared first: C++ initialises members in the order of their
    // declaration, whatever the order of this list.
    explicit VectorCursor(std::shared_ptr<Zorun::ValueVector>&& walked)
        : vector(std::move(walked)),
          shared(vector->store()->sharedElements()),
          encode(P_Zorun::valueEncoderFor(vector->typeVector()->elementType()->typeCode())),
          recordedSize(vector->size()) {}

    // The size as it is now, not the recorded one; next compares the two.
    std::uint64_t size() const { return shared != nullptr ? shared->size() : vector->size(); }
    // The element at a position below the size, encoded.
    PyObject* encodeAt(std::uint64_t index) const {
        // The list is indexed without a bounds check, so the caller has to keep index below
        // size(), as next does.
        return shared != nullptr ? encode((*shared)[index]) : encode(vector->store()->at(index));
    }

    // An owning pointer, so the vector and its element list outlive the loop even when the Python
    // object for the vector is dropped meanwhile.
    const std::shared_ptr<Zorun::ValueVector> vector;
    // The store's element list (alive as long as the vector), or null when it has none.
    const std::vector<std::shared_ptr<Zorun::Value>>* const shared;
    // Picked once from the element type when the iterator is made, which saves choosing an encoder
    // again for each element.
    const P_Zorun::ValueEncoder encode;
    const std::uint64_t recordedSize;
    // Moved on by next alone, one step for each element handed out.
    std::uint64_t position = 0;
};

// The iterator class zlzorun.ValueVectorIter: each element in its encoded form
// (encodeOrWrapValue), RuntimeError "size changed during iteration" while the size
// differs from the recorded one, the end as StopIteration without a message on every
// call once reached; not instantiable from Python.
struct VectorIteratorTraits {
    using Held = VectorCursor;
    static constexpr const char* name = "zlzorun.ValueVectorIter";
    // Python refuses to call a class with this flag, so a cursor is always made by
    // vectorIteratorMake, with a vector in it.
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "Iterator for ValueVector elements.\n\nNote: Not directly instantiable.\n";
    static PyObject* next(PyObject* self);
    static void addSlots(std::vector<PyType_Slot>& slots) {
        // An iterator must return itself from iter(), so that a for loop accepts it as well as the
        // vector.
        slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&PyObject_SelfIter)});
        slots.push_back({Py_tp_iternext, reinterpret_cast<void*>(&next)});
    }
};

using VectorIteratorClass = P_Zorun::Class<VectorIteratorTraits>;

PyObject* vectorIteratorMake(std::shared_ptr<Zorun::ValueVector>&& vector) {
    // wrap builds the held VectorCursor from the moved pointer. That reads the store, the element
    // type and the size, hence the guard around it.
    return P_Zorun::guardObject([&] { return VectorIteratorClass::wrap(std::move(vector)); });
}

PyObject* VectorIteratorTraits::next(PyObject* self) {
    VectorCursor& cursor = VectorIteratorClass::held(self);
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Read once, so that the change test and the end test look at the same number.
        const std::uint64_t size = cursor.size();
        // Tested before the end test and on every call: when a vector of 3 grows to 4 after the
        // last element, the next call raises and does not hand out the new one. A change that
        // keeps the size, such as set, or a pop followed by an append, goes unnoticed and the loop
        // sees the new elements.
        if (size != cursor.recordedSize) {
            PyErr_SetString(PyExc_RuntimeError, "size changed during iteration");
            return nullptr;
        }
        // Null without an error set is how this slot tells Python that the iteration is over.
        if (cursor.position >= size) {
            return nullptr;
        }
        PyObject* const item = cursor.encodeAt(cursor.position);
        // The position moves on only after a successful encoding, so a call after an error tries
        // the same element again and does not skip it.
        if (item != nullptr) {
            ++cursor.position;
        }
        return item;
    });
}

// Gives a reference to the held pointer; vectorIter copies it, because its iterator can outlive
// the object.
const std::shared_ptr<Zorun::ValueVector>& vectorOf(PyObject* self) noexcept { return ValueVectorClass::held(self); }

// Converts an object to the element type and no more. That is enough for the searching methods,
// which do not store the result; what goes into the vector takes vectorStored.
std::shared_ptr<Zorun::Value> vectorElement(const Zorun::ValueVector& vector, PyObject* object) {
    return P_Zorun::checkValue(object, vector.typeVector()->elementType());
}

// An element about to be stored in the vector, which must not hold the vector.
std::shared_ptr<Zorun::Value> vectorStored(const Zorun::ValueVector& vector, PyObject* object) {
    std::shared_ptr<Zorun::Value> element = vectorElement(vector, object);
    // A vector reachable from its own element would be a cycle of shared pointers, which reference
    // counting cannot free.
    P_Zorun::refuseSelfContainment(element, vector);
    return element;
}

// The vector operand of extend and +=, whose elements must not hold the vector.
std::shared_ptr<Zorun::ValueVector> vectorOperand(const Zorun::ValueVector& vector, PyObject* object) {
    std::shared_ptr<Zorun::ValueVector> operand = P_Zorun::checkValueVector(object, vector.typeVector());
    // The elements are tested and not the operand itself, because extend stores the elements:
    // v.extend(v) repeats them and does not put v inside v.
    P_Zorun::refuseSelfContainingElements(*operand, vector);
    return operand;
}

// ValueVector(type_vector, initial_value=None, *, pack_sized=False,
// stream_codec_instancing=None): a vector of the same type is not copied deeply but
// extended into a new vector stored as asked.
PyObject* vectorConstruct(PyTypeObject* selfType, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"type_vector", "initial_value", "pack_sized", "stream_codec_instancing",
                                     nullptr};
    PyObject* initial = nullptr;
    int packSized = 0;
    PyObject* codecObject = nullptr;
    // The type and the initial value may be given by position; the two arguments after the $ are
    // keyword-only. A null type means that parsing failed with the error set. Arguments left out
    // keep the values set above.
    const std::shared_ptr<Zorun::TypeVector> type =
        Vector::parseType(args, kwargs, "O|O$pO:ValueVector", keywords, &initial, &packSized, &codecObject);
    if (!type) {
        return nullptr;
    }
    std::shared_ptr<Zorun::StreamCodecInstancing> codec;
    if (codecObject != nullptr) {
        PyTypeObject* const codecClass = P_Zorun_StreamCodecInstancing_type();
        // The null test comes first, as PyObject_TypeCheck needs a real class. When there is no
        // class, no object can match it and the same TypeError is raised.
        if (codecClass == nullptr || !PyObject_TypeCheck(codecObject, codecClass)) {
            PyErr_Format(PyExc_TypeError,
                         "ValueVector() argument 'stream_codec_instancing' must be zlzorun.StreamCodecInstancing, "
                         "not %.200s",
                         Py_TYPE(codecObject)->tp_name);
            return nullptr;
        }
        codec = P_Zorun_StreamCodecInstancing_held(codecObject);
    }
    bool found = false;
    // There are three outcomes. Found with a pointer is a vector of the same type, to be copied
    // from. Found with null is an error, passed on just below. Not found means that initial, if
    // there is one, is decoded in the lambda.
    const std::shared_ptr<Zorun::ValueVector>* given = Vector::sameTypeInitial(initial, *type, found);
    if (found && given == nullptr) {
        return nullptr;
    }
    return ValueVectorClass::construct(selfType, [&]() -> std::shared_ptr<Zorun::ValueVector> {
        // Filled in before the branches below, so each of them can pass on a codec that is not
        // null.
        if (!codec) {
            codec = Zorun::StreamBinaryCodec::instance();
        }
        if (given != nullptr) {
            // The new vector is made as the arguments ask and then filled, so its packing follows
            // pack_sized and not the packing of the given vector. Building ValueVector(t, packed)
            // without the keyword therefore gives an unpacked one.
            std::shared_ptr<Zorun::ValueVector> vector = Zorun::ValueVector::make(type, packSized != 0, codec);
            vector->extend(*given);
            return vector;
        }
        // None counts as no initial value. An unpacked empty vector is made with the store meant
        // for appends, and the codec plays no part in it; a packed one needs the codec at once.
        if (initial == nullptr || initial == Py_None) {
            return packSized != 0 ? Zorun::ValueVector::make(type, true, codec)
                                  : Zorun::ValueVector::makeForAppends(type);
        }
        P_ZorunDecoder::Path path{"P_Zorun_ValueVector.tp_new"};
        // Anything else, such as a list or a vector of another type, is decoded element by element
        // type directly into a vector stored as asked.
        return P_ZorunDecoder::decodeVector(path, initial, type, packSized != 0, codec);
    });
}

PyObject* vectorIsPackSized(PyObject* self, PyObject*) {
    return PyBool_FromLong(vectorOf(self)->isPackSized() ? 1 : 0);
}

// Parses (index, value) of set and insert: an index below 0 is refused before the value
// is converted.
bool vectorIndexAndValue(PyObject* args, PyObject* kwargs, const char* format, long long& index, PyObject*& value) {
    static const char* keywords[] = {"index", "value", nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &index, &value)) {
        return false;
    }
    // Refused here because the callers cast the index to an unsigned type, where -1 would become
    // 2^64 - 1. Neither set nor insert counts from the end.
    if (index < 0) {
        P_Zorun::indexOutOfRange(VectorMethodIndexMessage);
        return false;
    }
    return true;
}

PyObject* vectorSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    long long index = 0;
    PyObject* value = nullptr;
    if (!vectorIndexAndValue(args, kwargs, "LO:set", index, value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // The argument is evaluated before set is entered, so an object that cannot be converted,
        // or that contains the vector, leaves the vector unchanged. The upper bound is not tested
        // here but left to set.
        vector->set(static_cast<std::uint64_t>(index), vectorStored(*vector, value));
        Py_RETURN_NONE;
    });
}

PyObject* vectorInsert(PyObject* self, PyObject* args, PyObject* kwargs) {
    long long index = 0;
    PyObject* value = nullptr;
    if (!vectorIndexAndValue(args, kwargs, "LO:insert", index, value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // As in vectorSet, the value is converted and tested first, so nothing has been shifted
        // when it is refused.
        vector->insert(static_cast<std::uint64_t>(index), vectorStored(*vector, value));
        Py_RETURN_NONE;
    });
}

PyObject* vectorAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    long long index = 0;
    int encoded = 1;
    // Parses the index and the keyword-only flag in the helper that ValueVec.at uses too, here
    // with the vector's own message.
    if (!P_Zorun::parseAtArguments(args, kwargs, "L|$p:at", VectorMethodIndexMessage, index, encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::wrapOrEncodeValue(vectorOf(self)->at(static_cast<std::uint64_t>(index)), encoded != 0);
    });
}

// A negative index counts from the end; an empty vector is reported as empty whatever
// the index.
PyObject* vectorPop(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"index", "encoded", nullptr};
    // The default stands for the last element, by the same rule as an index given by the caller.
    long long index = -1;
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|L$p:pop", const_cast<char**>(keywords), &index, &encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        vector->checkNotEmpty("pop");
        // With 3 elements, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and is refused by
        // the second test. An index of 0 or more is passed on, its upper bound left to pop.
        if (index < 0) {
            index += static_cast<long long>(vector->size());
        }
        if (index < 0) {
            return P_Zorun::indexOutOfRange(VectorMethodIndexMessage);
        }
        return P_Zorun::wrapOrEncodeValue(vector->pop(static_cast<std::uint64_t>(index)), encoded != 0);
    });
}

// The methods (value) that convert their argument to an element first, so that an
// object that cannot be an element is refused rather than reported absent.
template <typename Answer>
PyObject* vectorWithElement(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                            const char* format, Answer&& answer) {
    PyObject* value = nullptr;
    // Callers of this template come in through the fast call form: args is a C array of nargs
    // positional arguments, and kwnames holds the names of any keyword arguments that follow them.
    if (!P_Zorun::parseObjectArgument(args, nargs, kwnames, format, "value", &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // The element is converted before answer is called, so the lambdas of the callers work
        // with an element of the right type and do no checking of their own.
        return answer(*vector, vectorElement(*vector, value));
    });
}

// Appends a native number, as its decoded value would be appended, to a vector whose
// store keeps its numbers in runs, without a value made for it; false, having done
// nothing, for another store or object.
bool vectorAppendNumber(Zorun::ValueVector& vector, PyObject* object) {
    const Zorun::ValueNumberRuns* runs = vector.store()->numberRuns();
    // Two conditions are needed: the store has number runs, and it is of the class that offers
    // appendNumber. The pointer is borrowed, as the vector goes on owning its store.
    auto* store = runs != nullptr ? dynamic_cast<Zorun::ValueVectorStoreGeneric*>(vector.store().get()) : nullptr;
    if (store == nullptr) {
        return false;
    }
    // Stays false unless the lambda below gets to its last step, so each way out before that sends
    // the caller on to the general path.
    bool appended = false;
    // Turns the type code known at run time into a template parameter, so that the number is read
    // and stored in its own C++ type.
    Zorun::withNumericCode(runs->code(), [&]<Zorun::TypeCode Code>() {
        std::optional<Zorun::NumberOf<Code>> number = P_ZorunDecoder::nativeNumber<Code>(object);
        // The object is no native number for this element type. That is not an error yet:
        // vectorAppend goes on with the full decoding, which accepts it or raises.
        if (!number) {
            return;
        }
        // The number of the value that make gives: the shared one for a special float.
        if (const auto shared = Zorun::ValueNumberOf<Code>::sharedInstanceOf(*number)) {
            number = shared->value();
        }
        // The store's own answer is kept, not a plain true, because a number that it declines
        // still has to be appended another way.
        appended = store->appendNumber<Code>(*number);
    });
    return appended;
}

// A native bool or number of a scalar element type holds nothing, so it takes no
// search for the vector inside it; and the value it gives is of the element type, not
// null, which are the checks the vector would make, so it goes to the store at once.
PyObject* vectorAppend(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    PyObject* value = nullptr;
    if (!P_Zorun::parseObjectArgument(args, nargs, kwnames, "O:append", "value", &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        Zorun::ValueVector& vector = *vectorOf(self);
        // Three paths, from the shortest to the most general: a number goes into a run, a native
        // scalar goes to the store, and anything else is decoded and tested for containing the
        // vector. A path that declines must leave the vector as it was, or the element would be
        // stored twice.
        if (vectorAppendNumber(vector, value)) {
            Py_RETURN_NONE;
        }
        // A null result means that the object is no native scalar for this element type, and the
        // general path below takes over.
        if (std::shared_ptr<Zorun::Value> scalar =
                P_ZorunDecoder::decodeNativeScalar(value, vector.typeVector()->elementType()->typeCode())) {
            vector.store()->append(std::move(scalar));
        } else {
            // The vector's own append is used here, with a value that vectorStored has converted
            // and tested.
            vector.append(vectorStored(vector, value));
        }
        Py_RETURN_NONE;
    });
}

PyObject* vectorRemove(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return vectorWithElement(self, args, nargs, kwnames, "O:remove",
                             [](Zorun::ValueVector& vector, std::shared_ptr<Zorun::Value>&& element) -> PyObject* {
                                 // Nothing is returned for an absent value; that case is left to
                                 // remove, inside the guard.
                                 vector.remove(element);
                                 Py_RETURN_NONE;
                             });
}

PyObject* vectorCount(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return vectorWithElement(self, args, nargs, kwnames, "O:count",
                             [](Zorun::ValueVector& vector, std::shared_ptr<Zorun::Value>&& element) {
                                 // The count is taken on the converted element, so the comparison
                                 // is between values of the element type and not between Python
                                 // objects.
                                 return P_Zorun::encodeSize(vector.count(element));
                             });
}

PyObject* vectorIndex(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return vectorWithElement(self, args, nargs, kwnames, "O:index",
                             [](Zorun::ValueVector& vector, std::shared_ptr<Zorun::Value>&& element) -> PyObject* {
                                 // An empty optional means absent, which keeps a match at index 0
                                 // apart from no match at all.
                                 const std::optional<std::uint64_t> found = vector.index(element);
                                 if (!found) {
                                     // The message shows the converted element, in the vector's
                                     // element type, and not the Python object as it was passed.
                                     PyErr_Format(PyExc_ValueError, "the value %s is not in the vector",
                                                  element->representation().c_str());
                                     return nullptr;
                                 }
                                 return P_Zorun::encodeSize(*found);
                             });
}

PyObject* vectorContains(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    return vectorWithElement(self, args, nargs, kwnames, "O:contains",
                             [](Zorun::ValueVector& vector, std::shared_ptr<Zorun::Value>&& element) {
                                 // The condition asks whether the optional holds an index, not
                                 // what the index is, so a match at position 0 counts as present.
                                 return PyBool_FromLong(vector.index(element) ? 1 : 0);
                             });
}

PyObject* vectorExtend(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"values", nullptr};
    PyObject* values = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:extend", const_cast<char**>(keywords), &values)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // The operand is converted and its elements are tested as a whole before extend runs, so
        // one bad item in a list leaves the vector without any of them.
        vector->extend(vectorOperand(*vector, values));
        Py_RETURN_NONE;
    });
}

PyObject* vectorClear(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        vectorOf(self)->clear();
        Py_RETURN_NONE;
    });
}

PyObject* vectorShrinkToFit(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&]() -> PyObject* {
        vectorOf(self)->shrinkToFit();
        Py_RETURN_NONE;
    });
}

// resize(size) and reserve(size): the count is taken modulo 2^64.
template <void (Zorun::ValueVector::*Operation)(std::uint64_t)>
PyObject* vectorWithCount(PyObject* self, PyObject* args, PyObject* kwargs, const char* format) {
    // One parser serves both methods. They differ in the member function given as the template
    // argument and in the format, whose part after the colon names the method in error messages.
    static const char* keywords[] = {"size", nullptr};
    unsigned long long size = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &size)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        (*vectorOf(self).*Operation)(size);
        Py_RETURN_NONE;
    });
}

PyObject* vectorResize(PyObject* self, PyObject* args, PyObject* kwargs) {
    return vectorWithCount<&Zorun::ValueVector::resize>(self, args, kwargs, "K:resize");
}

PyObject* vectorReserve(PyObject* self, PyObject* args, PyObject* kwargs) {
    return vectorWithCount<&Zorun::ValueVector::reserve>(self, args, kwargs, "K:reserve");
}

PyObject* vectorExchange(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"idx1", "idx2", nullptr};
    unsigned long long first = 0;
    unsigned long long second = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "KK:exchange", const_cast<char**>(keywords), &first, &second)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The indexes are passed on without a test here. As K reads them unsigned, -1 arrives as
        // 2^64 - 1 and does not mean the last element.
        vectorOf(self)->exchange(first, second);
        Py_RETURN_NONE;
    });
}

PyObject* vectorEmpty(PyObject* self, PyObject*) {
    // Asked inside the guard, like the size, so that an exception from the vector does not pass
    // through Python's C code.
    return P_Zorun::guardObject([&] { return PyBool_FromLong(vectorOf(self)->empty() ? 1 : 0); });
}

PyObject* vectorSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(vectorOf(self)->size()); });
}

PyObject* vectorCapacity(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(vectorOf(self)->capacity()); });
}

// front() and back() with the keyword-only encoded.
template <std::shared_ptr<Zorun::Value> (Zorun::ValueVector::*End)() const>
PyObject* vectorEnd(PyObject* self, PyObject* args, PyObject* kwargs, const char* format) {
    // front and back share this body; the end to read is the member function given as the template
    // argument.
    static const char* keywords[] = {"encoded", nullptr};
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &encoded)) {
        return nullptr;
    }
    // The unary * binds before .*, so End is called on the vector behind the held pointer. It
    // gives a shared pointer by value, which keeps the element alive while it is encoded.
    return P_Zorun::guardObject([&] { return P_Zorun::wrapOrEncodeValue((*vectorOf(self).*End)(), encoded != 0); });
}

PyObject* vectorFront(PyObject* self, PyObject* args, PyObject* kwargs) {
    return vectorEnd<&Zorun::ValueVector::front>(self, args, kwargs, "|$p:front");
}

PyObject* vectorBack(PyObject* self, PyObject* args, PyObject* kwargs) {
    return vectorEnd<&Zorun::ValueVector::back>(self, args, kwargs, "|$p:back");
}

Py_ssize_t vectorLength(PyObject* self) {
    // Used by len(v), and by Python itself to shift a negative index before it calls vectorItem or
    // vectorAssignItem.
    return P_Zorun::guardNumber<Py_ssize_t>([&] { return static_cast<Py_ssize_t>(vectorOf(self)->size()); });
}

// Python has already added the length to a negative index.
PyObject* vectorItem(PyObject* self, Py_ssize_t index) {
    // With 4 elements, v[-1] arrives as 3 and v[-6] as -2. The latter must stop here, before the
    // cast to an unsigned index.
    if (index < 0) {
        return P_Zorun::indexOutOfRange(VectorItemIndexMessage);
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeOrWrapValue(vectorOf(self)->at(static_cast<std::uint64_t>(index))); });
}

// v[i] = x replaces the element; del v[i] pops it.
int vectorAssignItem(PyObject* self, Py_ssize_t index, PyObject* value) {
    if (index < 0) {
        P_Zorun::indexOutOfRange(VectorItemIndexMessage);
        return -1;
    }
    return P_Zorun::guardNumber<int>([&] {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // A null value is how Python asks for del v[i]. The popped element is dropped, and those
        // after it move down by one, unlike in a vec, where deletion is refused.
        if (value == nullptr) {
            vector->pop(static_cast<std::uint64_t>(index));
        } else {
            // The same conversion and containment test as in set, so both ways of writing follow
            // one rule.
            vector->set(static_cast<std::uint64_t>(index), vectorStored(*vector, value));
        }
        return 0;
    });
}

int vectorHas(PyObject* self, PyObject* value) {
    return P_Zorun::guardNumber<int>([&] {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // Answers x in v. As with contains, an object that cannot be an element is an error and
        // not False: "a" in a vector<int32> raises.
        return vector->index(vectorElement(*vector, value)) ? 1 : 0;
    });
}

// v + w: always a new vector with the generic store.
PyObject* vectorConcat(PyObject* self, PyObject* other) {
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // The operand's elements are not tested for holding the vector, as they are in +=: they go
        // into a new vector, so no cycle can arise through this one.
        std::shared_ptr<Zorun::ValueVector> operand = P_Zorun::checkValueVector(other, vector->typeVector());
        std::shared_ptr<Zorun::ValueVector> result =
            Zorun::ValueVector::make(vector->typeVector(), false, Zorun::StreamBinaryCodec::instance());
        // The order gives the result its order: the elements of the left operand, then those of
        // the right. Neither operand is changed.
        result->extend(vector);
        result->extend(operand);
        return ValueVectorClass::wrap(std::move(result));
    });
}

PyObject* vectorInPlaceConcat(PyObject* self, PyObject* other) {
    return P_Zorun::guardObject([&] {
        const std::shared_ptr<Zorun::ValueVector>& vector = vectorOf(self);
        // Changes the vector in place, so the operand comes through vectorOperand, which does test
        // its elements for holding this vector.
        vector->extend(vectorOperand(*vector, other));
        // Python binds the name on the left of += to this result, so it must be the same object,
        // with a reference of its own for the caller.
        return Py_NewRef(self);
    });
}

PyObject* vectorIter(PyObject* self) {
    // Copies the shared pointer, because the cursor takes over the one it is given and the Python
    // object has to keep its own.
    std::shared_ptr<Zorun::ValueVector> vector = vectorOf(self);
    return vectorIteratorMake(std::move(vector));
}

PyMethodDef keywordsEntry(const char* name, PyCFunctionWithKeywords function, const char* doc) {
    // The flags tell Python how to call the function, whose real signature the cast hides. They
    // must match it: an argument tuple and a keyword dict.
    return {name, P_Zorun::withKeywords(function), METH_VARARGS | METH_KEYWORDS, doc};
}

// The methods of one element argument, called without an argument tuple.
PyMethodDef fastEntry(const char* name, P_Zorun::FastMethodWithKeywords function, const char* doc) {
    // With these flags Python passes a C array, a count and a tuple of keyword names, the
    // parameters that functions such as vectorAppend declare. A function of the other form must
    // not be entered here.
    return {name, P_Zorun::withFastKeywords(function), METH_FASTCALL | METH_KEYWORDS, doc};
}

void ValueVectorTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Static, because Python's method objects point into the table as long as the class exists.
    // Each entry has to use the helper that fits its function's parameters.
    static const std::vector<PyMethodDef> methods = Vector::table(
        {
            {"is_pack_sized", vectorIsPackSized, METH_NOARGS,
             "is_pack_sized($self)\n--\n\nReturn True if the vector packs elements in a contiguous array of\n"
             "binary encoded elements."},
        },
        {
            keywordsEntry("set", vectorSet, "set($self, index, value)\n--\n\nSet the value at index."),
            keywordsEntry("at", vectorAt, "at($self, index, *, encoded=True)\n--\n\nReturn the value at index."),
            fastEntry("append", vectorAppend, "append($self, value)\n--\n\nAppend value to the end of the vector."),
            keywordsEntry("insert", vectorInsert, "insert($self, index, value)\n--\n\nInsert object before index."),
            keywordsEntry("extend", vectorExtend,
                          "extend($self, values)\n--\n\nExtend the vector by appending the values."),
            keywordsEntry("pop", vectorPop,
                          "pop($self, index=-1, *, encoded=True)\n--\n\nRemove and return item at index (default "
                          "last).\nRaises error if the vector is empty or the index is out of range."),
            fastEntry("remove", vectorRemove,
                          "remove($self, value)\n--\n\nRemove first occurrence of value.\n"
                          "Raises error if the value is not present."),
            {"clear", vectorClear, METH_NOARGS, "clear($self)\n--\n\nRemove all items."},
            keywordsEntry("resize", vectorResize,
                          "resize($self, size)\n--\n\nResize the vector for size."),
            fastEntry("count", vectorCount,
                          "count($self, value)\n--\n\nReturn the number of occurrences for the value."),
            fastEntry("index", vectorIndex, "index($self, value)\n--\n\nReturn the first index of value."),
            fastEntry("contains", vectorContains,
                          "contains($self, value)\n--\n\nReturn True if the value is present."),
            {"empty", vectorEmpty, METH_NOARGS, "empty($self)\n--\n\nReturn True if the container is empty."},
            {"size", vectorSize, METH_NOARGS, "size($self)\n--\n\nReturn the number of elements."},
            {"capacity", vectorCapacity, METH_NOARGS, "capacity($self)\n--\n\nReturn the capacity."},
            keywordsEntry("reserve", vectorReserve,
                          "reserve($self, size)\n--\n\nReserve space for size."),
            {"shrink_to_fit", vectorShrinkToFit, METH_NOARGS, "shrink_to_fit($self)\n--\n\nShrink to fit."},
            keywordsEntry("front", vectorFront,
                          "front($self, *, encoded=True)\n--\n\nReturn the front element or raise."),
            keywordsEntry("back", vectorBack,
                          "back($self, *, encoded=True)\n--\n\nReturn the back element or raise."),
            keywordsEntry("exchange", vectorExchange,
                          "exchange($self, idx1, idx2)\n--\n\nExchange the value at idx1 with the value at idx2."),
        });
    // The vector brings its own constructor, as the packing and codec arguments have to be known
    // before the store is made.
    Vector::addSlots(slots, &vectorConstruct, methods);
    slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&vectorIter)});
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&vectorLength)});
    slots.push_back({Py_sq_item, reinterpret_cast<void*>(&vectorItem)});
    slots.push_back({Py_sq_ass_item, reinterpret_cast<void*>(&vectorAssignItem)});
    // Without this slot, x in v would walk the iterator and compare encoded objects; with it, the
    // vector searches for the converted element.
    slots.push_back({Py_sq_contains, reinterpret_cast<void*>(&vectorHas)});
    slots.push_back({Py_sq_concat, reinterpret_cast<void*>(&vectorConcat)});
    // Without this slot, v += w would fall back to the concatenation above and bind v to a new
    // vector, so other references to the old one would not see the change.
    slots.push_back({Py_sq_inplace_concat, reinterpret_cast<void*>(&vectorInPlaceConcat)});
}

}  // namespace P_ZorunValueVector

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueVector, P_ZorunValueVector::ValueVectorClass)

int P_Zorun_ValueVector_register(PyObject* module) {
    return P_ZorunValueVector::ValueVectorClass::registerIn(module);
}

// Makes the same iterator as iter(v) for callers outside the namespace, without a Python object
// for the vector. The caller gives up its pointer, and the size is recorded at this moment.
PyObject* P_Zorun_ValueVectorIter_new(std::shared_ptr<Zorun::ValueVector>&& vector) {
    return P_ZorunValueVector::vectorIteratorMake(std::move(vector));
}

// Tells whether the object is an instance of the iterator class; it does not look at the vector or
// the position.
int P_Zorun_ValueVectorIter_check(PyObject* object) {
    return P_ZorunValueVector::VectorIteratorClass::check(object);
}

// The iterator is a class of its own and is registered apart from ValueVector.
int P_Zorun_ValueVectorIter_register(PyObject* module) {
    return P_ZorunValueVector::VectorIteratorClass::registerIn(module);
}
