#pragma once

#include "python/runtime/P_Zorun_Python.h"

// The module's exception class "zlzorun.ZorunError".
namespace P_Zorun {

// The class held in the process-wide slot, or null before registration.
PyObject* zorunErrorClass() noexcept;

// Puts a class into the slot (a new reference is taken); used by modules that
// raise through the same translation as zlzorun.
void adoptZorunErrorClass(PyObject* errorClass) noexcept;

}  // namespace P_Zorun

// Creates "zlzorun.ZorunError" (base Exception), keeps it in the slot and adds it to
// the module. Returns 1, or 0 with the Python error pending.
int P_Zorun_ZorunError_register(PyObject* module);
