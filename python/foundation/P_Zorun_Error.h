#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_Error.h"

// zlzorun.Error: the Python view of one core error record, held as its own copy.
int P_Zorun_Error_register(PyObject* module);

// A new zlzorun.Error holding a copy of the error rebuilt from its six parts.
// Null with the Python error set when the object cannot be made.
PyObject* P_Zorun_Error_new(const Zorun::Error& error);

// 1 when the object is a zlzorun.Error, 0 when not, -1 when the test raises.
int P_Zorun_Error_check(PyObject* object);

// The error an instance holds.
const Zorun::Error& P_Zorun_Error_held(PyObject* object);
