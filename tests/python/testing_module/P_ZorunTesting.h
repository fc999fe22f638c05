#pragma once

#include "P_Zorun_Python.h"

// The parts of the test module, each adding its functions or classes to it.

// Copies of the hash classes that take and make the stand-in Blob; 1, or 0 with the
// Python error pending.
int addTestingBlobClasses(PyObject* module);

// Stand-ins for the 30 value classes (Blob(data) among them); 1, or 0 with the Python
// error pending.
int addTestingValueClasses(PyObject* module);

// The hooks onto the conversions over a table of test types; 1, or 0 with the Python
// error pending.
int addTestingConversionFunctions(PyObject* module);

// log_from_threads, print_from_threads and log_with_pending_error; 1, or 0 with the Python error pending.
int addTestingLoggingFunctions(PyObject* module);
