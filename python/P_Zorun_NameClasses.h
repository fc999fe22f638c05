#pragma once

#include "P_Zorun_Python.h"

#include "Zorun_NameSpace.h"
#include "Zorun_TypeName.h"

// What the encoders need of the record classes of names: each _new makes a new object
// holding its own copy of the record, or returns null with the Python error set when
// the object cannot be made or the class is not registered.
PyObject* P_Zorun_NameSpace_new(const Zorun::NameSpace& nameSpace);
PyObject* P_Zorun_TypeName_new(const Zorun::TypeName& typeName);
