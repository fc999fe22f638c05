#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/paths/Zorun_Path.h"
#include "core/paths/Zorun_PathComponent.h"
#include "core/paths/Zorun_PathElementInfo.h"
#include "core/paths/Zorun_PathEntryKeyInfo.h"

#include <memory>

// What other classes need of the path classes zlzorun.Path (the builder),
// zlzorun.PathConst (the read-only view), zlzorun.PathComponent and the two path
// information records. Both path classes hold a shared core path; an object of one is
// never an instance of the other.

// _new: a new object around the path (moved in), or null with the Python error set;
// _check: the instance test (1 yes, 0 no, -1 when the test raises); _held: the path an
// instance holds; _type: the registered class, or null while it is not registered.
PyObject* P_Zorun_Path_new(std::shared_ptr<Zorun::Path>&& path);
int P_Zorun_Path_check(PyObject* object);
std::shared_ptr<Zorun::Path> P_Zorun_Path_held(PyObject* object);
PyTypeObject* P_Zorun_Path_type() noexcept;

PyObject* P_Zorun_PathConst_new(std::shared_ptr<Zorun::Path>&& path);
int P_Zorun_PathConst_check(PyObject* object);
std::shared_ptr<Zorun::Path> P_Zorun_PathConst_held(PyObject* object);
PyTypeObject* P_Zorun_PathConst_type() noexcept;

// A new zlzorun.PathComponent sharing the component record (moved in); the instance
// test.
PyObject* P_Zorun_PathComponent_new(std::shared_ptr<Zorun::PathComponent>&& component);
int P_Zorun_PathComponent_check(PyObject* object);

// New information records holding a copy of the record (its paths and key shared).
PyObject* P_Zorun_PathElementInfo_new(const Zorun::PathElementInfo& info);
PyObject* P_Zorun_PathEntryKeyInfo_new(const Zorun::PathEntryKeyInfo& info);
