#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_Hashing.h"

#include <memory>

// zlzorun.Hashing: any core hasher through its interface, handed out by hashing() of
// the hash classes; what the operations that let the caller choose a hasher take.
int P_Zorun_Hashing_register(PyObject* module);

// A new zlzorun.Hashing holding the hasher (taken over). Null with the Python error
// set when the class is missing or memory runs out.
PyObject* P_Zorun_Hashing_new(std::shared_ptr<Zorun::Hashing>&& hashing);

// 1 when the object is a zlzorun.Hashing, 0 when not, -1 when the test raises.
int P_Zorun_Hashing_check(PyObject* object);

// The class, for the argument parser's "O!"; null with a RuntimeError set while it is
// not registered.
PyTypeObject* P_Zorun_Hashing_type() noexcept;

// The hasher an instance holds.
const std::shared_ptr<Zorun::Hashing>& P_Zorun_Hashing_held(PyObject* object);
