#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include <type_traits>

namespace P_Zorun {

// A converter for the argument parser's "O&" that takes an instance of a class known
// by its instance test (1 yes, 0 no, -1 raised) and stores what the instance holds,
// as Held(object) gives it, in the variable that target points to. Any other object,
// None included, is refused with TypeError "expected <name>, not <class>"; the target
// is left as it was.
template <auto Check, auto Held, const char* Name>
int heldArgument(PyObject* object, void* target) {
    const int answer = Check(object);
    if (answer < 0) {
        return 0;
    }
    if (answer == 0) {
        PyErr_Format(PyExc_TypeError, "expected %s, not %s", Name, Py_TYPE(object)->tp_name);
        return 0;
    }
    using Target = std::remove_cvref_t<decltype(Held(object))>;
    *static_cast<Target*>(target) = Held(object);
    return 1;
}

// The object itself, borrowed: for converters that keep the instance.
inline PyObject* borrowedObject(PyObject* object) noexcept { return object; }

// The instance test of a class known by its class object (null while it is not
// registered, when no object is an instance).
template <PyTypeObject* (*Type)() noexcept>
int instanceOf(PyObject* object) noexcept {
    PyTypeObject* const type = Type();
    return type != nullptr ? PyObject_IsInstance(object, reinterpret_cast<PyObject*>(type)) : 0;
}

}  // namespace P_Zorun
