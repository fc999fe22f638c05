#include "python/runtime/P_Zorun_Guard.h"

#include "python/runtime/P_Zorun_ZorunError.h"

#include "core/foundation/Zorun_BlockingWait.h"
#include "core/foundation/Zorun_Error.h"

#include <exception>

namespace P_Zorun {

namespace {

// ZorunError, or RuntimeError should its registration have failed.
PyObject* moduleErrorClass() noexcept {
    PyObject* errorClass = zorunErrorClass();
    return errorClass != nullptr ? errorClass : PyExc_RuntimeError;
}

PyObject* classForCode(std::int64_t code) noexcept {
    switch (code) {
        case -2:
            return PyExc_IndexError;
        case -1:
            return PyExc_KeyError;
        default:
            return moduleErrorClass();
    }
}

}  // namespace

void setErrorFromCurrentException() noexcept {
    try {
        throw;
    } catch (const Zorun::Error& error) {
        // The text goes through "%s" so that percent signs stay as they are, and
        // bytes that are not UTF-8 are replaced rather than failing.
        PyErr_Format(classForCode(error.code()), "%s", error.what());
    } catch (const PythonErrorRaised&) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(moduleErrorClass(), "unknown exception");
        }
    } catch (const Zorun::WaitInterrupted&) {
        if (!PyErr_Occurred()) {
            PyErr_SetNone(PyExc_KeyboardInterrupt);
        }
    } catch (const std::exception& exception) {
        PyErr_Format(moduleErrorClass(), "exception %s", exception.what());
    } catch (...) {
        PyErr_SetString(moduleErrorClass(), "unknown exception");
    }
}

}  // namespace P_Zorun
