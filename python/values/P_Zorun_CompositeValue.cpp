// The parts of the composite value classes' common members that do not depend on the
// class.
#include "python/values/P_Zorun_CompositeValue.h"

#include "core/values/Zorun_ValueVector.h"

namespace P_Zorun {

PyObject* initialValueTypeError(const Zorun::Type& expected, const Zorun::Type& given) {
    // Building the two representations may throw, hence the guard. The result is null on every
    // path, so a caller can return it directly.
    return guardObject([&]() -> PyObject* {
        PyErr_Format(PyExc_TypeError, "expect type %s for initial_value, got %s", expected.representation().c_str(),
                     given.representation().c_str());
        return nullptr;
    });
}

void refuseSelfContainment(const std::shared_ptr<Zorun::Value>& value, const Zorun::Value& container) {
    // The Python error is set before the throw, because the exception itself carries no message.
    // Call this before storing the value, while the container is still unchanged.
    if (valueReaches(value, &container)) {
        PyErr_SetString(PyExc_ValueError, "a container cannot hold itself");
        throw PythonErrorRaised{};
    }
}

void refuseSelfContainingElements(const Zorun::ValueVector& elements, const Zorun::Value& container) {
    if (elements.isPackSized()) {
        return;
    }
    // The first element that reaches the container ends the loop by throwing.
    for (std::uint64_t index = 0, size = elements.size(); index < size; ++index) {
        refuseSelfContainment(elements.at(index), container);
    }
}

// The caller's format must describe exactly these two arguments, a long long and an int. An
// omitted optional argument keeps the value the caller initialised it with.
bool parseAtArguments(PyObject* args, PyObject* kwargs, const char* format, const char* message,
                      long long& index, int& encoded) {
    static const char* keywords[] = {"index", "encoded", nullptr};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, format, const_cast<char**>(keywords), &index, &encoded)) {
        return false;
    }
    // Negative indexes do not count from the end as in a Python list. The upper bound is left to
    // the caller.
    if (index < 0) {
        indexOutOfRange(message);
        return false;
    }
    return true;
}

PyObject* indexOutOfRange(const char* message) {
    PyErr_SetString(PyExc_IndexError, message);
    return nullptr;
}

}  // namespace P_Zorun
