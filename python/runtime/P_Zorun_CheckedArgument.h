#pragma once

#include "python/runtime/P_Zorun_HeldArgument.h"
#include "python/runtime/P_Zorun_Python.h"

namespace P_Zorun {

// A converter for the argument parser's "O&" that accepts the instances of a class
// known only by its instance test (P_Zorun_<Class>_check): it stores the borrowed
// object in the PyObject* that target points to, or refuses any other object, None
// included, with TypeError "expected <name>, not <class>". For the classes whose class
// object is not reachable from other files; "O!" serves the others.
template <int (*Check)(PyObject*), const char* Name>
int checkedArgument(PyObject* object, void* target) {
    return heldArgument<Check, borrowedObject, Name>(object, target);
}

}  // namespace P_Zorun

namespace P_Zorun {

// The class names of the checkedArgument converters.
inline constexpr char TypeConceptClassName[] = "zlzorun.TypeConcept";
inline constexpr char TypeClubClassName[] = "zlzorun.TypeClub";
inline constexpr char TypeKeyClassName[] = "zlzorun.TypeKey";
inline constexpr char ValueKeyClassName[] = "zlzorun.ValueKey";
inline constexpr char ValueBlobIdClassName[] = "zlzorun.ValueBlobId";

}  // namespace P_Zorun
