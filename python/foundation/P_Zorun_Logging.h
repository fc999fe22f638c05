#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/foundation/Zorun_Logging.h"

#include <memory>

// zlzorun.Logging: any core logger through its interface, handed out by logging() of
// the logger classes and by Logging.create; what the operations that take a logger
// accept.
int P_Zorun_Logging_register(PyObject* module);

// A new zlzorun.Logging holding the logger (taken over). Null with the Python error
// set when the class is missing or memory runs out.
PyObject* P_Zorun_Logging_new(std::shared_ptr<Zorun::Logging>&& logging);

// 1 when the object is a zlzorun.Logging, 0 when not, -1 when the test raises.
int P_Zorun_Logging_check(PyObject* object);

// The class, for the argument parser's "O!"; null with a RuntimeError set while it is
// not registered.
PyTypeObject* P_Zorun_Logging_type() noexcept;

// The logger an instance holds.
const std::shared_ptr<Zorun::Logging>& P_Zorun_Logging_held(PyObject* object);
