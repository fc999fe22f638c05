/*
 * Writes a JSON text straight into a Python str: the writer asks grow for room, may move the text
 * into bytes_ through admitNonAscii with the room last noted in size_, and gets the finished str
 * from take.
 */
#include "python/runtime/P_Zorun_JsonTextString.h"

#include "python/runtime/P_Zorun_Guard.h"

#include <cstring>

namespace P_Zorun {

namespace {

// Resizes the str held (which only the holder references), or leaves it with the error
// set and returns false.
bool jsonTextResized(PyRef& string, std::size_t size) {
    PyObject* resized = string.release();
    const bool done = PyUnicode_Resize(&resized, static_cast<Py_ssize_t>(size)) == 0;
    // The holder is refilled on failure too, since release() emptied it and the resize may have
    // replaced the pointer.
    string = PyRef(resized);
    return done;
}

}  // namespace

char* JsonTextString::grow(std::size_t size) {
    size_ = size;
    if (nonAscii_) {
        bytes_.resize(size);
        return bytes_.data();
    }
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

char* JsonTextString::admitNonAscii(std::size_t used) {
    bytes_.resize(size_);
    if (string_) {
        // Only the used bytes hold text; the rest of the room is still unwritten.
        std::memcpy(bytes_.data(), PyUnicode_DATA(string_.get()), used);
        string_ = PyRef();
    }
    nonAscii_ = true;
    return bytes_.data();
}

PyObject* JsonTextString::take(std::size_t size) {
    if (nonAscii_) {
        return PyUnicode_DecodeUTF8(bytes_.data(), static_cast<Py_ssize_t>(size), "strict");
    }
    if (!string_) {
        return PyUnicode_FromStringAndSize("", 0);
    }
    return jsonTextResized(string_, size) ? string_.release() : nullptr;
}

}  // namespace P_Zorun
