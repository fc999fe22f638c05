#pragma once

#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Python.h"

// The method of a read-only commit-layer record that hands out one part of the core
// object an instance holds: Get(held) returns a new reference or null with the Python
// error set, inside the exception translation.
namespace P_Zorun {

template <typename ClassType, auto Get>
PyObject* heldGetter(PyObject* self, PyObject*) {
    return guardObject([&] { return Get(ClassType::held(self)); });
}

}  // namespace P_Zorun
