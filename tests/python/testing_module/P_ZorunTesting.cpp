// _zlzorun_testing: a test-only module that throws from inside the binding's error
// translation, so that tests see exactly what callers of zlzorun see. It raises
// through zlzorun.ZorunError, which it takes from the imported zlzorun module. Its
// other parts stand in for classes that do not exist yet and call the core loggers
// from threads of their own.
#include "P_ZorunTesting.h"

#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Python.h"
#include "python/runtime/P_Zorun_ZorunError.h"
#include "python/types/P_Zorun_TypeClasses.h"

#include "core/foundation/Zorun_Error.h"

#include <stdexcept>

// The functions of this file throw inside guardObject or guardNumber, so what Python sees is what
// the guard made of the exception. Arguments are parsed outside the guard, and a parsing failure
// returns null with Python's own error. The module's init imports zlzorun first, adopts its error
// class and type classes, and only then creates the module and adds the parts.
// takePendingException fetches and normalises the pending error, which also clears it, then gives
// the value's reference to the caller and drops the other two.
PyObject* takePendingException() {
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    return value != nullptr ? value : Py_NewRef(Py_None);
}

namespace {

PyObject* raiseError(PyObject*, PyObject* args) {
    long long code = 0;
    const char* message = nullptr;
    if (!PyArg_ParseTuple(args, "Ls", &code, &message)) {
        return nullptr;
    }
    // The return type is spelled out because a body that only throws would be deduced as void.
    return P_Zorun::guardObject([&]() -> PyObject* {
        throw Zorun::Error("Zorun.Testing", "TestingErrors", code, message);
    });
}

// A core error whose message holds the given bytes, valid UTF-8 or not.
PyObject* raiseErrorBytes(PyObject*, PyObject* args) {
    long long code = 0;
    const char* message = nullptr;
    Py_ssize_t size = 0;
    if (!PyArg_ParseTuple(args, "Ly#", &code, &message, &size)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* {
        // The length is passed on so that a zero byte does not end the message: b"a\0b" arrives as
        // three bytes.
        throw Zorun::Error("Zorun.Testing", "TestingErrors", code, std::string(message, static_cast<std::size_t>(size)));
    });
}

PyObject* raiseStandard(PyObject*, PyObject* args) {
    const char* text = nullptr;
    if (!PyArg_ParseTuple(args, "s", &text)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&]() -> PyObject* { throw std::runtime_error(text); });
}

PyObject* raiseUnknown(PyObject*, PyObject*) {
    // An int does not derive from std::exception, so only a catch-all handler can take it.
    return P_Zorun::guardObject([]() -> PyObject* { throw 42; });
}

// A status-returning entry point (as tp_hash or a length slot) whose core call throws.
PyObject* failingStatus(PyObject*, PyObject* args) {
    long long code = 0;
    if (!PyArg_ParseTuple(args, "L", &code)) {
        return nullptr;
    }
    // A status slot has no object to return, so the guard must give a number and leave the Python
    // error pending. Both are reported to the test.
    const Py_ssize_t status = P_Zorun::guardNumber<Py_ssize_t>([&]() -> Py_ssize_t {
        throw Zorun::Error("Zorun.Testing", "TestingErrors", code, "status");
    });
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    // The error has to be taken off the interpreter before a result is returned; CPython raises
    // SystemError when a call returns an object with an error still set.
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    // The O format takes a reference of its own, so the three fetched ones are still released
    // below. None stands in when the guard left no error.
    PyObject* result = Py_BuildValue("(nO)", status, value != nullptr ? value : Py_None);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
    return result;
}

PyMethodDef methods[] = {
    {"raise_error", raiseError, METH_VARARGS, "raise_error(code, message): throw a core error."},
    {"raise_error_bytes", raiseErrorBytes, METH_VARARGS, "raise_error_bytes(code, message): throw a core error."},
    {"raise_standard", raiseStandard, METH_VARARGS, "raise_standard(text): throw a std::runtime_error."},
    {"raise_unknown", raiseUnknown, METH_NOARGS, "raise_unknown(): throw an int."},
    {"failing_status", failingStatus, METH_VARARGS,
     "failing_status(code): (status, exception) of a status entry point whose core call throws."},
    {nullptr, nullptr, 0, nullptr}};

// The size of -1 tells CPython that the module keeps its state in globals.
PyModuleDef definition = {PyModuleDef_HEAD_INIT, "_zlzorun_testing", "Test hooks of the zlzorun binding.", -1,
                          methods,               nullptr,            nullptr,                              nullptr,
                          nullptr};

}  // namespace

PyMODINIT_FUNC PyInit__zlzorun_testing() {
    const P_Zorun::PyRef zlzorun(PyImport_ImportModule("zlzorun"));
    if (!zlzorun) {
        return nullptr;
    }
    const P_Zorun::PyRef errorClass(PyObject_GetAttrString(zlzorun.get(), "ZorunError"));
    if (!errorClass) {
        return nullptr;
    }
    // Must come before a function of this module can run, since the guards raise through the
    // adopted class.
    P_Zorun::adoptZorunErrorClass(errorClass.get());
    if (!P_Zorun_TypeClasses_adopt(zlzorun.get())) {
        return nullptr;
    }
    P_Zorun::PyRef module(PyModule_Create(&definition));
    // The null check stands first, so the parts receive a real module. The first part to fail
    // stops the chain with its error pending, and the PyRef drops the half-filled module.
    if (!module || !addTestingValueClasses(module.get()) || !addTestingPathClasses(module.get()) ||
        !addTestingKeyClasses(module.get()) || !addTestingAttachmentClasses(module.get(), zlzorun.get()) || !addTestingStreamClasses(module.get()) ||
        !addTestingOpcodeClasses(module.get()) ||
        !addTestingLoggingFunctions(module.get()) || !addTestingConversionFunctions(module.get()) ||
        !addTestingNotifyingFunctions(module.get()) || !addTestingZLMFunctions(module.get(), zlzorun.get()) ||
        !addTestingBlobFunctions(module.get(), zlzorun.get()) || !addTestingRemoteFunctions(module.get()) ||
        !addTestingServicePeer(module.get())) {
        return nullptr;
    }
    // Passes the only owned reference to the import machinery.
    return module.release();
}
