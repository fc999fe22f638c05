#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/registry/Zorun_Function.h"
#include "core/registry/Zorun_FunctionPool.h"
#include "core/registry/Zorun_FunctionPrototype.h"

#include <memory>

// What the other classes need of the function classes: each _type is the registered
// class (null while it is not registered), against which arguments are checked; each
// _held is the core object an instance holds; each _new makes a new object of the
// class around the core object (moved in), or returns null with the Python error set.
PyTypeObject* P_Zorun_FunctionPrototype_type() noexcept;
std::shared_ptr<Zorun::FunctionPrototype> P_Zorun_FunctionPrototype_held(PyObject* object);

// A new zlzorun.FunctionPrototype sharing the prototype (moved in), or null with the
// Python error set when the object cannot be made or the class is not registered.
PyObject* P_Zorun_FunctionPrototype_new(std::shared_ptr<Zorun::FunctionPrototype>&& prototype);

PyTypeObject* P_Zorun_FunctionPool_type() noexcept;
std::shared_ptr<Zorun::FunctionPool> P_Zorun_FunctionPool_held(PyObject* object);
PyObject* P_Zorun_FunctionPool_new(std::shared_ptr<Zorun::FunctionPool>&& pool);

PyObject* P_Zorun_Function_new(std::shared_ptr<Zorun::Function>&& function);

// Each takes the class object of the given zlzorun module into this copy's slot (for
// the test module's copy of the binding): 1, or 0 with the Python error set.
int P_Zorun_Function_adopt(PyObject* module);
int P_Zorun_FunctionPool_adopt(PyObject* module);
