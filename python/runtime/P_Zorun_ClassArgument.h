#pragma once

#include "python/runtime/P_Zorun_Python.h"

namespace P_Zorun {

// An argument that the parser's "O!" checks against a class of the module which may
// not be registered yet. While the class is missing the parser lets any object
// through and usable() then refuses a given one with the parser's exception class, as
// no object can be an instance: a call leaving the argument out still works.
class ClassArgument {
public:
    // The class (null while it is missing) and its name for the message.
    ClassArgument(PyTypeObject* type, const char* name) noexcept : type_(type), name_(name) {}

    // The class to hand to the parser's "O!".
    PyTypeObject* parserClass() const noexcept { return type_ != nullptr ? type_ : &PyBaseObject_Type; }
    // Where the parser stores the object.
    PyObject** target() noexcept { return &object_; }

    // After parsing: true when the argument was left out or its class exists; false with
    // TypeError "expected <name>, which is not registered, not <class>" when an object
    // was given while the class is missing.
    bool usable() const noexcept {
        if (object_ != nullptr && type_ == nullptr) {
            PyErr_Format(PyExc_TypeError, "expected %s, which is not registered, not %s", name_,
                         Py_TYPE(object_)->tp_name);
            return false;
        }
        return true;
    }

    // The given object (borrowed), or null when the argument was left out.
    PyObject* object() const noexcept { return object_; }

private:
    PyTypeObject* const type_;
    const char* const name_;
    PyObject* object_ = nullptr;
};

}  // namespace P_Zorun
