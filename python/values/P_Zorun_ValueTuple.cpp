// zlzorun.ValueTuple and its iterator zlzorun.ValueTupleIter: a tuple<T0, ...> whose
// elements are read, iterated and replaced in place or in a copy, seamless with a
// Python sequence.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_CompositeValue.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueIterators.h"

namespace P_ZorunValueTuple {

// Binds tuple values to Python: elements are read by index or iterator, set in place, or replaced
// in a copy. Both writing methods share tupleElementArguments, which tests the index and then
// decodes the object against the type at that position, since each position has its own type.
// Index errors found in this code carry the message below. The iterator comes from a shared cursor
// template and is a Python class with its own registration.
const char* const TupleIndexMessage = "Tuple index out of range";

struct ValueTupleTraits : P_Zorun::CompositeTraits<ValueTupleTraits, Zorun::ValueTuple> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Tuple, "type_tuple")
    static constexpr const char* doc =
        "ValueTuple(type_tuple [, initial_value])\n--\n\nA class used to represent a value of type tuple<T0, ...>.\n"
        "Seamless with a Python seq[object].\n\nOr use Value.create(type_tuple [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a tuple or raise.";
    static constexpr const char* typeAccessorDoc = "type_tuple($self)\n--\n\nReturn the type tuple<T0,...>.";

    static std::shared_ptr<Zorun::TypeTuple> typeOf(const Zorun::ValueTuple& value) { return value.typeTuple(); }
    // The default is made by the general Value::create for the type, and cast gives the result
    // back as a tuple.
    static std::shared_ptr<Zorun::ValueTuple> defaultValue(const std::shared_ptr<Zorun::TypeTuple>& type) {
        return Zorun::ValueTuple::cast(Zorun::Value::create(type));
    }
    static constexpr auto typeNew = &P_Zorun_TypeTuple_new;

    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using Tuple = P_Zorun::Composite<ValueTupleTraits>;
using ValueTupleClass = Tuple::ClassType;

// The parameters of the cursor iterator template: which container it walks, and the name and doc
// text of the Python class it becomes.
struct TupleIterTag {
    using Container = Zorun::ValueTuple;
    static constexpr const char* name = "zlzorun.ValueTupleIter";
    static constexpr const char* doc = "Iterator for ValueTuple elements.\n\nNote: Not directly instantiable.\n";
};

using TupleIterator = P_Zorun::CursorIterator<TupleIterTag>;

// Gives a reference to the held pointer, not a copy; whoever keeps the tuple beyond the call
// copies it, as tupleIter does.
const std::shared_ptr<Zorun::ValueTuple>& tupleOf(PyObject* self) noexcept { return ValueTupleClass::held(self); }

PyObject* tupleEmpty(PyObject* self, PyObject*) { return PyBool_FromLong(tupleOf(self)->empty() ? 1 : 0); }

PyObject* tupleSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(tupleOf(self)->size()); });
}

// The arguments (index, value) of set and replace, the value decoded against the
// element type at the index; false with the Python error set when they are refused.
bool tupleElementArguments(PyObject* self, PyObject* args, PyObject* kwargs, const char* format,
                           std::uint64_t& index, std::shared_ptr<Zorun::Value>& element) {
    static const char* keywords[] = {"index", "value", nullptr};
    // Read as a signed number, so that -1 is recognised as below 0. Here a negative index is
    // refused and does not count from the end, unlike t[-1].
    long long given = 0;
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &given, &object)) {
        return false;
    }
    const std::shared_ptr<Zorun::ValueTuple>& tuple = tupleOf(self);
    // The sign is tested first because the cast would turn -1 into 2^64 - 1. The index must be
    // valid before it is used to pick the element type further down.
    if (given < 0 || !tuple->isValidIndex(static_cast<std::uint64_t>(given))) {
        P_Zorun::indexOutOfRange(TupleIndexMessage);
        return false;
    }
    index = static_cast<std::uint64_t>(given);
    return P_Zorun::guardNumber<int>([&] {
               // Each position has a type of its own: for a tuple<int32, string>, index 1 decodes
               // the object as a string, while index 2 has already been refused above.
               element = P_Zorun::checkValue(object, tuple->typeTuple()->types()[index]);
               return 0;
           }) == 0;
}

PyObject* tupleSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    std::uint64_t index = 0;
    std::shared_ptr<Zorun::Value> element;
    if (!tupleElementArguments(self, args, kwargs, "LO:set", index, element)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // Stored in place, an element that contains this tuple would close a cycle of shared
        // pointers. tupleReplace needs no such test, because its element goes into a copy and the
        // original does not change.
        P_Zorun::refuseSelfContainment(element, *tupleOf(self));
        // The element is moved into the tuple, so it must not be used after this call.
        tupleOf(self)->set(index, std::move(element));
        Py_RETURN_NONE;
    });
}

PyObject* tupleReplace(PyObject* self, PyObject* args, PyObject* kwargs) {
    std::uint64_t index = 0;
    std::shared_ptr<Zorun::Value> element;
    if (!tupleElementArguments(self, args, kwargs, "LO:replace", index, element)) {
        return nullptr;
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeOrWrapValue(tupleOf(self)->replace(index, std::move(element))); });
}

PyObject* tupleAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"index", "encoded", nullptr};
    unsigned long long index = 0;
    int encoded = 1;
    // K reads an unsigned number without an overflow check: -1 arrives as 2^64 - 1 and is then
    // refused by isValidIndex instead of counting from the end.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "K|$p:at", const_cast<char**>(keywords), &index, &encoded)) {
        return nullptr;
    }
    const std::shared_ptr<Zorun::ValueTuple>& tuple = tupleOf(self);
    if (!tuple->isValidIndex(index)) {
        return P_Zorun::indexOutOfRange(TupleIndexMessage);
    }
    return P_Zorun::guardObject([&] { return P_Zorun::wrapOrEncodeValue(tuple->at(index), encoded != 0); });
}

Py_ssize_t tupleLength(PyObject* self) { return static_cast<Py_ssize_t>(tupleOf(self)->size()); }

// Python has already added the length to a negative index.
PyObject* tupleItem(PyObject* self, Py_ssize_t index) {
    // With three elements, t[-1] arrives as 2 and t[-4] as -1. The second is still out of range,
    // and without this test the cast below would make a huge index of it.
    if (index < 0) {
        return P_Zorun::indexOutOfRange(TupleIndexMessage);
    }
    // The upper bound is not tested here; the index goes to at, which runs inside the guard.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeOrWrapValue(tupleOf(self)->at(static_cast<std::uint64_t>(index))); });
}

PyObject* tupleIter(PyObject* self) {
    // Copies the shared pointer, so that the iterator keeps the tuple alive when the Python object
    // goes away in the middle of a loop. The copy is then moved on; the held pointer must stay as
    // it is.
    std::shared_ptr<Zorun::ValueTuple> tuple = tupleOf(self);
    return TupleIterator::make(std::move(tuple));
}

void ValueTupleTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Static because Python's method objects keep pointing into this table for as long as the
    // class exists.
    static const std::vector<PyMethodDef> methods = Tuple::table({}, {
        {"empty", tupleEmpty, METH_NOARGS, "empty($self)\n--\n\nRemove True if the container is empty."},
        {"size", tupleSize, METH_NOARGS, "size($self)\n--\n\nReturn the number of elements."},
        {"set", P_Zorun::withKeywords(tupleSet), METH_VARARGS | METH_KEYWORDS,
         "set($self, index, value)\n--\n\nSet the value at index."},
        {"at", P_Zorun::withKeywords(tupleAt), METH_VARARGS | METH_KEYWORDS,
         "at($self, index, *, encoded=True)\n--\n\nReturn the value at index."},
        {"replace", P_Zorun::withKeywords(tupleReplace), METH_VARARGS | METH_KEYWORDS,
         "replace($self, index, value)\n--\n\nReturn a copy of the tuple where the value was replaced."},
    });
    Tuple::addSlots(slots, &P_Zorun::typedConstructor<ValueTupleTraits>, methods);
    // With this slot set, iter(t) makes the cursor iterator and does not fall back to calling the
    // item slot with 0, 1, 2 and so on.
    slots.push_back({Py_tp_iter, reinterpret_cast<void*>(&tupleIter)});
    // The length slot is also what lets Python add the length to a negative index before it calls
    // tupleItem.
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&tupleLength)});
    slots.push_back({Py_sq_item, reinterpret_cast<void*>(&tupleItem)});
}

}  // namespace P_ZorunValueTuple

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueTuple, P_ZorunValueTuple::ValueTupleClass)

int P_Zorun_ValueTuple_register(PyObject* module) { return P_ZorunValueTuple::ValueTupleClass::registerIn(module); }

// Makes the same iterator as iter(t), for callers outside the namespace that hold a tuple but no
// Python object for it. The pointer is taken over from the caller.
PyObject* P_Zorun_ValueTupleIter_new(std::shared_ptr<Zorun::ValueTuple>&& tuple) {
    return P_ZorunValueTuple::TupleIterator::make(std::move(tuple));
}

int P_Zorun_ValueTupleIter_check(PyObject* object) {
    return P_ZorunValueTuple::TupleIterator::ClassType::check(object);
}

int P_Zorun_ValueTupleIter_register(PyObject* module) {
    return P_ZorunValueTuple::TupleIterator::ClassType::registerIn(module);
}
