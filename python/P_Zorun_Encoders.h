#pragma once

#include "P_Zorun_Python.h"

#include <string>

// Native Python results made from core data.
namespace P_Zorun {

// A str of the text up to its first NUL byte, decoded as strict UTF-8.
PyObject* encodeString(const std::string& text);

}  // namespace P_Zorun
