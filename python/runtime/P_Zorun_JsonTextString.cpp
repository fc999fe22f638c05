#include "python/runtime/P_Zorun_JsonTextString.h"

#include "python/runtime/P_Zorun_Guard.h"

namespace P_Zorun {

namespace {

// Resizes the str held (which only the holder references), or leaves it with the error
// set and returns false.
bool jsonTextResized(PyRef& string, std::size_t size) {
    PyObject* resized = string.release();
    const bool done = PyUnicode_Resize(&resized, static_cast<Py_ssize_t>(size)) == 0;
    string = PyRef(resized);
    return done;
}

}  // namespace

char* JsonTextString::grow(std::size_t size) {
    if (!string_) {
        string_ = PyRef(PyUnicode_New(static_cast<Py_ssize_t>(size), 127));
        if (!string_) {
            throw PythonErrorRaised{};
        }
    } else if (!jsonTextResized(string_, size)) {
        throw PythonErrorRaised{};
    }
    return static_cast<char*>(PyUnicode_DATA(string_.get()));
}

PyObject* JsonTextString::take(std::size_t size, bool ascii) {
    if (!string_) {
        return PyUnicode_FromStringAndSize("", 0);
    }
    if (!ascii) {
        return PyUnicode_DecodeUTF8(static_cast<const char*>(PyUnicode_DATA(string_.get())),
                                    static_cast<Py_ssize_t>(size), "strict");
    }
    return jsonTextResized(string_, size) ? string_.release() : nullptr;
}

}  // namespace P_Zorun
