#pragma once

#include "P_Zorun_Python.h"

// The parts of the test module, each adding its functions or classes to it.

// Blob(data), a stand-in for zlzorun.ValueBlob, and copies of the hash classes that
// take and make it; 1, or 0 with the Python error pending.
int addTestingBlobClasses(PyObject* module);

// log_from_threads, print_from_threads and log_with_pending_error; 1, or 0 with the Python error pending.
int addTestingLoggingFunctions(PyObject* module);
