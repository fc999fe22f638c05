// zlzorun.ValueAny: a box holding at most one value of any type, filled from any
// Python object, emptied, tested and unwrapped back.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

namespace P_ZorunValueAny {

// Gives Python a container around a core any, reached in each method through held(self). The
// constructor makes an empty any, copies another one or decodes a Python object; wrap and clear
// then change the held any in place, while is_nil, unwrap and truth testing read it. Work that may
// throw runs under guardObject, or inside construct when a new object is made.
struct ValueAnyTraits : P_Zorun::ValueClassTraits<ValueAnyTraits, Zorun::ValueAny> {
    static constexpr const char* name = "zlzorun.ValueAny";
    static constexpr const char* doc =
        "ValueAny(initial_value=None)\n--\n\nA class used to represent a value of any type.\n"
        "Seamless with many Python objects.\n\nOr use Value.create(Type.ANY [, initial_value]).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn an any or raise.";

    // The any on the left is unnamed because the conversion of the other operand does not depend
    // on it.
    static std::shared_ptr<Zorun::Value> operand(const std::shared_ptr<Zorun::ValueAny>&, PyObject* other) {
        return P_Zorun::checkValueAny(other);
    }
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueAnyClass = P_Zorun::Class<ValueAnyTraits>;

PyObject* anyConstruct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"initial_value", nullptr};
    PyObject* initial = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|O:ValueAny", const_cast<char**>(keywords), &initial)) {
        return nullptr;
    }
    // The return type is spelled out so that all three branches convert to one pointer type.
    return ValueAnyClass::construct(type, [&]() -> std::shared_ptr<Zorun::ValueAny> {
        // ValueAny() and ValueAny(None) both give an empty any.
        if (initial == nullptr || initial == Py_None) {
            return Zorun::ValueAny::make(nullptr);
        }
        // Tested before the general decoding, so that an any given as the initial value is copied
        // and not put inside another: ValueAny(ValueAny(5)) holds 5, one box deep.
        if (P_Zorun::isInstance(ValueAnyClass::check(initial))) {
            return ValueAnyClass::held(initial)->copy();
        }
        P_ZorunDecoder::Path path{"P_Zorun_ValueAny.tp_new"};
        return P_ZorunDecoder::decodeAny(path, initial);
    });
}

PyObject* anyIsNil(PyObject* self, PyObject*) { return PyBool_FromLong(ValueAnyClass::held(self)->isNil() ? 1 : 0); }

PyObject* anyUnwrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"encoded", nullptr};
    // Stays 1 when the keyword is left out, so unwrap() prefers a native object and
    // unwrap(encoded=False) asks for the wrapped value.
    int encoded = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|$p:unwrap", const_cast<char**>(keywords), &encoded)) {
        return nullptr;
    }
    // Unwrapping an empty any is an error, and the guard is what turns it into a Python exception.
    return P_Zorun::guardObject(
        [&] { return P_Zorun::wrapOrEncodeValue(ValueAnyClass::held(self)->unwrap(), encoded != 0); });
}

PyObject* anyWrap(PyObject* self, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"value", nullptr};
    PyObject* object = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:wrap", const_cast<char**>(keywords), &object)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        const std::shared_ptr<Zorun::ValueAny>& any = ValueAnyClass::held(self);
        P_ZorunDecoder::Path path;
        // Deduced before the any is touched, so an object that cannot be converted leaves the old
        // content in place.
        std::shared_ptr<Zorun::Value> value = P_Zorun::deduceValue(path, object);
        // Must come before the assignment. An any that owned itself, directly or through a
        // container, would form a cycle of shared pointers that is never freed and that a
        // recursive walk could not finish.
        if (P_Zorun::valueReaches(value, any.get())) {
            PyErr_SetString(PyExc_ValueError, "an any cannot hold itself");
            return nullptr;
        }
        // Replaces what the any held before; the pointer is moved because it is not needed again.
        any->wrap(std::move(value));
        Py_RETURN_NONE;
    });
}

PyObject* anyClear(PyObject* self, PyObject*) {
    ValueAnyClass::held(self)->clear();
    Py_RETURN_NONE;
}

// Truth means "holds something", not the truth of the content: an any holding 0 or False is still
// true.
int anyIsTrue(PyObject* self) { return ValueAnyClass::held(self)->isNil() ? 0 : 1; }

void ValueAnyTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    P_Zorun::addStandardSlots<ValueAnyTraits>(slots, &anyConstruct, {
        {"is_nil", anyIsNil, METH_NOARGS, "is_nil($self)\n--\n\nReturn True if there is no value to unwrap."},
        {"unwrap", P_Zorun::withKeywords(anyUnwrap), METH_VARARGS | METH_KEYWORDS,
         "unwrap($self, *, encoded=True)\n--\n\nReturn the wrapped value or raise."},
        {"wrap", P_Zorun::withKeywords(anyWrap), METH_VARARGS | METH_KEYWORDS,
         "wrap($self, value)\n--\n\nWrap a value."},
        {"clear", anyClear, METH_NOARGS, "clear($self)\n--\n\nClear the container."},
    });
    // Added separately from the method table because truth testing is a type slot; slots carry
    // untyped pointers, hence the cast.
    slots.push_back({Py_nb_bool, reinterpret_cast<void*>(&anyIsTrue)});
}

}  // namespace P_ZorunValueAny

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueAny, P_ZorunValueAny::ValueAnyClass)

int P_Zorun_ValueAny_register(PyObject* module) { return P_ZorunValueAny::ValueAnyClass::registerIn(module); }
