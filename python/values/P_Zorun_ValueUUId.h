#pragma once

#include "python/runtime/P_Zorun_Python.h"

// What the classes that take uuid arguments by class need of zlzorun.ValueUUId.

// The registered class zlzorun.ValueUUId, or null while it is not registered.
PyTypeObject* P_Zorun_ValueUUId_type() noexcept;
