#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/blobs/Zorun_BlobLayout.h"

#include <string>

// What the blob classes share: the method table entry of a method without arguments,
// the quoted text form of a layout, and the classes of other files that their
// arguments name.

// A method table entry of an instance method without arguments, its doc string in the
// text-signature form.
#define P_ZORUN_BLOB_GETTER(Name, Function, Summary) \
    { #Name, Function, METH_NOARGS, #Name "($self)\n--\n\n" Summary }

namespace P_Zorun {

// The repr of a layout: its text form between single quotes, as 'float-3'; the panic of
// an unknown data type.
inline std::string quotedLayout(const Zorun::BlobLayout& blobLayout) {
    return "'" + blobLayout.representation() + "'";
}

// The class for the parser's "O!"; null with RuntimeError "the class <name> is not
// registered" while it is missing.
inline PyTypeObject* requiredClass(PyTypeObject* type, const char* name) noexcept {
    if (type == nullptr) {
        PyErr_Format(PyExc_RuntimeError, "the class %s is not registered", name);
    }
    return type;
}

}  // namespace P_Zorun
