#pragma once

#include "P_Zorun_Python.h"

#include "Zorun_FunctionPrototype.h"

#include <memory>

// What the collector needs of zlzorun.FunctionPrototype: the registered class (null
// while it is not registered), against which arguments are checked, and the prototype
// an instance holds.
PyTypeObject* P_Zorun_FunctionPrototype_type() noexcept;
std::shared_ptr<Zorun::FunctionPrototype> P_Zorun_FunctionPrototype_held(PyObject* object);

// A new zlzorun.FunctionPrototype sharing the prototype (moved in), or null with the
// Python error set when the object cannot be made or the class is not registered.
PyObject* P_Zorun_FunctionPrototype_new(std::shared_ptr<Zorun::FunctionPrototype>&& prototype);
