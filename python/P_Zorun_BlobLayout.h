#pragma once

#include "P_Zorun_Python.h"

#include "Zorun_BlobLayout.h"

// What the classes that take a blob layout argument need of zlzorun.BlobLayout: the
// instance test (1 yes, 0 no, -1 when the test raises; 0 while the class is not
// registered) and a copy of the layout record an instance holds.
int P_Zorun_BlobLayout_check(PyObject* object);
Zorun::BlobLayout P_Zorun_BlobLayout_held(PyObject* object);
