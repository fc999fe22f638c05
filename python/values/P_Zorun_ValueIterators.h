#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/values/Zorun_ValueTuple.h"
#include "core/values/Zorun_ValueVector.h"

#include <memory>

// The iterator classes zlzorun.ValueTupleIter and zlzorun.ValueVectorIter. _new makes
// an iterator at the first element of the container (moved in; the vector iterator
// records the vector's size), or returns null with the Python error set; _check is the
// instance test (1 yes, 0 no, -1 when the test raises).
PyObject* P_Zorun_ValueTupleIter_new(std::shared_ptr<Zorun::ValueTuple>&& tuple);
int P_Zorun_ValueTupleIter_check(PyObject* object);
PyObject* P_Zorun_ValueVectorIter_new(std::shared_ptr<Zorun::ValueVector>&& vector);
int P_Zorun_ValueVectorIter_check(PyObject* object);
