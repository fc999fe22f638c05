#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/html/Zorun_DocumentNode.h"

#include <memory>
#include <vector>

// What the other classes need of zlzorun.DocumentNode: _new makes a new object around
// the node (moved in), _check is the instance test (1, 0, or -1 with the error
// pending), _held is the node of an instance; P_Zorun_DocumentNodes_new makes a new
// list with one new object per node, in order. The makers return null with the
// Python error set when they fail.
PyObject* P_Zorun_DocumentNode_new(std::shared_ptr<Zorun::DocumentNode>&& node);
int P_Zorun_DocumentNode_check(PyObject* object);
std::shared_ptr<Zorun::DocumentNode> P_Zorun_DocumentNode_held(PyObject* object);
PyObject* P_Zorun_DocumentNodes_new(const std::vector<std::shared_ptr<Zorun::DocumentNode>>& nodes);
