#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/types/Zorun_NameSpace.h"
#include "core/types/Zorun_TypeName.h"

// What the encoders need of the record classes of names: each _new makes a new object
// holding its own copy of the record, or returns null with the Python error set when
// the object cannot be made or the class is not registered.
PyObject* P_Zorun_NameSpace_new(const Zorun::NameSpace& nameSpace);
PyObject* P_Zorun_TypeName_new(const Zorun::TypeName& typeName);

// The registered class zlzorun.NameSpace, or null while it is not registered; the
// class against which the namespace arguments of the type classes are checked.
PyTypeObject* P_Zorun_NameSpace_type() noexcept;
// The record held by an instance of zlzorun.NameSpace.
const Zorun::NameSpace& P_Zorun_NameSpace_held(PyObject* object) noexcept;

// The registered class zlzorun.TypeName, or null while it is not registered; for the
// lookups by type name, which check their argument against it.
PyTypeObject* P_Zorun_TypeName_type() noexcept;
// 1 when the object is a zlzorun.TypeName, 0 when not, -1 when the test raises.
int P_Zorun_TypeName_check(PyObject* object);
// The record held by an instance of zlzorun.TypeName.
const Zorun::TypeName& P_Zorun_TypeName_held(PyObject* object) noexcept;
