#pragma once

// The interpreter's C API, included the one way every binding file needs it.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
