#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/registry/Zorun_Definitions.h"

// The definitions of a registry as named constants in a Python name space: each
// concept and club as <NS>_T_<NAME> with its key type as <NS>_K_<NAME>, each
// enumeration as <NS>_E_<NAME>, each structure as <NS>_S_<NAME>, each attachment as
// <NS>_A_<KEY>_<NAME> and the path of each structure field as <NS>_P_<NAME>_<FIELD>,
// every part upper-cased with "_" between words.
namespace P_Zorun {

// Binds every constant in the target: a dict (or subclass) receives items through the
// dict's own store, any other object attributes; a null target stands for the module
// "__main__". Stops at the first refused store. Returns None, or null with the Python
// error set.
PyObject* injectConstants(const Zorun::DefinitionsConst& definitions, PyObject* target);

// Removes whatever the target binds under the names of the constants, rebuilt from the
// registry as it stands; absent names and refused removals are skipped silently.
// Returns None, or null with the Python error set when "__main__" cannot be had.
PyObject* discardConstants(const Zorun::DefinitionsConst& definitions, PyObject* target);

}  // namespace P_Zorun
