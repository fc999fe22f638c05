#pragma once

#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"

#include <span>
#include <utility>

namespace P_Zorun {

// Sets each (name, word) pair as a str attribute of the class, for a class's
// addConstants. Returns 1, or 0 with the Python error pending.
inline int addStringConstants(PyObject* type, std::span<const std::pair<const char*, const char*>> constants) {
    for (const auto& [name, word] : constants) {
        const PyRef value(PyUnicode_FromString(word));
        if (!value || PyObject_SetAttrString(type, name, value.get()) != 0) {
            return 0;
        }
    }
    return 1;
}

}  // namespace P_Zorun
