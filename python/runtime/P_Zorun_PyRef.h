#pragma once

#include "python/runtime/P_Zorun_InterpreterEnd.h"
#include "python/runtime/P_Zorun_Python.h"

#include <utility>

// Owns one strong reference to a Python object and drops it when destroyed, also while
// an exception unwinds; an empty one does nothing. Never throws. On a thread that the
// ending interpreter unwinds the reference is left, as the interpreter leaves its own.
class P_ZorunPyObjectRef {
public:
    P_ZorunPyObjectRef() noexcept = default;
    // Takes over a new reference (which may be null).
    explicit P_ZorunPyObjectRef(PyObject* object) noexcept : object_(object) {}
    P_ZorunPyObjectRef(const P_ZorunPyObjectRef& other) noexcept : object_(other.object_) { Py_XINCREF(object_); }
    P_ZorunPyObjectRef(P_ZorunPyObjectRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    P_ZorunPyObjectRef& operator=(P_ZorunPyObjectRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~P_ZorunPyObjectRef() {
        if (object_ != nullptr && !P_Zorun::threadEndedByInterpreter()) {
            Py_DECREF(object_);
        }
    }

    // A new owner of a borrowed reference.
    static P_ZorunPyObjectRef borrowed(PyObject* object) noexcept {
        Py_XINCREF(object);
        return P_ZorunPyObjectRef(object);
    }

    PyObject* get() const noexcept { return object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    // Hands the reference to the caller.
    PyObject* release() noexcept { return std::exchange(object_, nullptr); }

private:
    PyObject* object_ = nullptr;
};

namespace P_Zorun {

// The short name the binding's own files use.
using PyRef = P_ZorunPyObjectRef;

}  // namespace P_Zorun
