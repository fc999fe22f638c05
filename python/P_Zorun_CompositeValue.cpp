// The parts of the composite value classes' common members that do not depend on the
// class.
#include "P_Zorun_CompositeValue.h"

namespace P_Zorun {

bool isSameType(const Zorun::Type& first, const Zorun::Type& second) noexcept {
    return &first == &second || (first.typeCode() == second.typeCode() && first.runtimeId() == second.runtimeId());
}

PyObject* initialValueTypeError(const Zorun::Type& expected, const Zorun::Type& given) {
    return guardObject([&]() -> PyObject* {
        PyErr_Format(PyExc_TypeError, "expect type %s for initial_value, got %s", expected.representation().c_str(),
                     given.representation().c_str());
        return nullptr;
    });
}

PyObject* indexOutOfRange(const char* message) {
    PyErr_SetString(PyExc_IndexError, message);
    return nullptr;
}

}  // namespace P_Zorun
