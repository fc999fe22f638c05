// zlzorun.ValueVec: a fixed number of numbers of one numeric kind, read and replaced
// by index; seamless with a Python sequence of ints or floats.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_CompositeValue.h"
#include "python/values/P_Zorun_ValueClasses.h"

namespace P_ZorunValueVec {

// Binds fixed-size vectors of numbers to Python, with reading and writing by method or by the []
// syntax. Both ways of writing meet in vecStore, which converts the object to the element type and
// stores it; the callers refuse a negative index beforehand. Both ways of reading fetch the
// element with at and turn it into a Python object. No function here changes the number of
// components.
const char* const VecMethodIndexMessage = "Vec index out of range";
// Used by v[i] and v[i] = x, while the methods set and at use the message above; the two differ in
// their first letter.
const char* const VecItemIndexMessage = "vec index out of range";

struct ValueVecTraits : P_Zorun::CompositeTraits<ValueVecTraits, Zorun::ValueVec> {
    P_ZORUN_TYPED_VALUE_CLASS_NAMES(Vec, "type_vec")
    static constexpr const char* doc =
        "ValueVec(type_vec [, initial_value]).\nA class used to represent a value of type vec<element_type, size>.\n"
        "Seamless with a Python seq[int|real].\n\nOr use Value.create(type_vec [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn a vec<element_type, size> or raise.";
    static constexpr const char* typeAccessorDoc = "type_vec($self)\n--\n\nReturn the type vec<element_type, size>.";

    static std::shared_ptr<Zorun::TypeVec> typeOf(const Zorun::ValueVec& value) { return value.typeVec(); }
    static constexpr auto typeNew = &P_Zorun_TypeVec_new;

    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using Vec = P_Zorun::Composite<ValueVecTraits>;
using ValueVecClass = Vec::ClassType;

// Gives a reference to the held pointer, so no reference count is touched on each element access.
const std::shared_ptr<Zorun::ValueVec>& vecOf(PyObject* self) noexcept { return ValueVecClass::held(self); }

// Stores the object, converted to the element kind, at the index (checked by the caller
// to be at least 0); the numeric array checks the upper bound.
int vecStore(PyObject* self, std::int64_t index, PyObject* object) {
    return P_Zorun::guardNumber<int>([&] {
        const std::shared_ptr<Zorun::ValueVec>& vec = vecOf(self);
        // The object is converted before set is entered, so one that is no fitting number leaves
        // the vec unchanged. There is no test for self-containment as in the other containers,
        // because a number cannot hold a vec.
        vec->set(static_cast<std::uint64_t>(index), P_Zorun::checkValue(object, vec->typeVec()->elementType()));
        return 0;
    });
}

PyObject* vecSet(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"index", "value", nullptr};
    long long index = 0;
    PyObject* value = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "LO:set", const_cast<char**>(keywords), &index, &value)) {
        return nullptr;
    }
    // Refused before the value is converted. The method does not count from the end: v.set(-1, x)
    // fails here, while v[-1] = x reaches the last component because Python adds the length first.
    if (index < 0) {
        return P_Zorun::indexOutOfRange(VecMethodIndexMessage);
    }
    // Not 0 means that the Python error is already set, so null is all that is left to return.
    if (vecStore(self, index, value) != 0) {
        return nullptr;
    }
    Py_RETURN_NONE;
}

PyObject* vecAt(PyObject* self, PyObject* args, PyObject* kwargs) {
    long long index = 0;
    // Starts at 1, so that at(i) without the keyword gives the encoded number and not a wrapped
    // value.
    int encoded = 1;
    if (!P_Zorun::parseAtArguments(args, kwargs, "L|$p:at", VecMethodIndexMessage, index, encoded)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] {
        return P_Zorun::wrapOrEncodeValue(vecOf(self)->at(static_cast<std::uint64_t>(index)), encoded != 0);
    });
}

PyObject* vecSize(PyObject* self, PyObject*) {
    return P_Zorun::guardObject([&] { return P_Zorun::encodeSize(vecOf(self)->size()); });
}

PyObject* vecToTuple(PyObject* self, PyObject*) {
    // The whole vec is encoded in one call, not component by component through at.
    return P_Zorun::guardObject([&] { return P_Zorun::encodeTupleVec(*vecOf(self)); });
}

Py_ssize_t vecLength(PyObject* self) { return static_cast<Py_ssize_t>(vecOf(self)->size()); }

// Python has already added the length to a negative index.
PyObject* vecItem(PyObject* self, Py_ssize_t index) {
    // With four components, v[-4] arrives as 0 and v[-5] as -1, which is refused here before the
    // cast could turn it into a huge index.
    if (index < 0) {
        return P_Zorun::indexOutOfRange(VecItemIndexMessage);
    }
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeOrWrapValue(vecOf(self)->at(static_cast<std::uint64_t>(index))); });
}

// A vec's size is part of its type: its components are replaced, never deleted.
int vecAssignItem(PyObject* self, Py_ssize_t index, PyObject* value) {
    // Python calls this slot with a null value for del v[i]. The test comes before the one on the
    // index, so del v[i] with a bad index also reports that deletion is not supported.
    if (value == nullptr) {
        PyErr_SetString(PyExc_TypeError, "object doesn't support item deletion");
        return -1;
    }
    if (index < 0) {
        P_Zorun::indexOutOfRange(VecItemIndexMessage);
        return -1;
    }
    // The result is passed on as it is, since vecStore and this slot share the rule that 0 means
    // success.
    return vecStore(self, index, value);
}

void ValueVecTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    // Static, because Python's method objects point into the table.
    static const std::vector<PyMethodDef> methods = Vec::table({}, {
        {"set", P_Zorun::withKeywords(vecSet), METH_VARARGS | METH_KEYWORDS,
         "set($self, index, value)\n--\n\nSet the value at index."},
        {"at", P_Zorun::withKeywords(vecAt), METH_VARARGS | METH_KEYWORDS,
         "at($self, index, *, encoded=True)\n--\n\nReturn the value at index."},
        {"size", vecSize, METH_NOARGS, "size($self)\n--\n\nReturn the number of elements."},
        {"to_tuple", vecToTuple, METH_NOARGS, "to_tuple($self)\n--\n\nReturn a tuple."},
    });
    Vec::addSlots(slots, &P_Zorun::typedConstructor<ValueVecTraits>, methods);
    // Python uses this length to shift a negative index before it calls vecItem or vecAssignItem;
    // both rely on that.
    slots.push_back({Py_sq_length, reinterpret_cast<void*>(&vecLength)});
    slots.push_back({Py_sq_item, reinterpret_cast<void*>(&vecItem)});
    // One slot serves v[i] = x and del v[i], told apart by the null value.
    slots.push_back({Py_sq_ass_item, reinterpret_cast<void*>(&vecAssignItem)});
}

}  // namespace P_ZorunValueVec

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueVec, P_ZorunValueVec::ValueVecClass)

int P_Zorun_ValueVec_register(PyObject* module) { return P_ZorunValueVec::ValueVecClass::registerIn(module); }
