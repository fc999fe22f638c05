#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/blobs/Zorun_BlobLayout.h"

// What the classes that take or return a blob layout need of zlzorun.BlobLayout, whose
// instances hold a copy of the layout record.

// The registered class, or null while it is not registered: for the parser's "O!".
PyTypeObject* P_Zorun_BlobLayout_type() noexcept;
// A new instance holding a copy of the layout; null with the Python error set when
// the class is not registered or memory runs out.
PyObject* P_Zorun_BlobLayout_new(const Zorun::BlobLayout& blobLayout);
// The instance test (1 yes, 0 no, -1 when the test raises; 0 while the class is not
// registered) and a copy of the layout record an instance holds.
int P_Zorun_BlobLayout_check(PyObject* object);
Zorun::BlobLayout P_Zorun_BlobLayout_held(PyObject* object);
// Points this copy's class slot at the module's zlzorun.BlobLayout (for the test
// module's copy of the binding). 1, or 0 with the Python error set.
int P_Zorun_BlobLayout_adopt(PyObject* module);
