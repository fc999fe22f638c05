#pragma once

#include "P_Zorun_Python.h"

#include "Zorun_Definitions.h"

// What the type utility needs of zlzorun.DefinitionsConst: the registered class (null
// while it is not registered), against which arguments are checked, and the read-only
// registry an instance holds.
PyTypeObject* P_Zorun_DefinitionsConst_type() noexcept;
Zorun::DefinitionsConst P_Zorun_DefinitionsConst_held(PyObject* object);
