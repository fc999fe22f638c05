/*
 * Keeps the module's exception class in one process-wide slot that owns a strong reference.
 */
#include "python/runtime/P_Zorun_ZorunError.h"

namespace P_Zorun {

namespace {
PyObject* zorunErrorSlot = nullptr;
}

PyObject* zorunErrorClass() noexcept { return zorunErrorSlot; }

void adoptZorunErrorClass(PyObject* errorClass) noexcept {
    Py_XINCREF(errorClass);
    Py_XSETREF(zorunErrorSlot, errorClass);
}

}  // namespace P_Zorun

int P_Zorun_ZorunError_register(PyObject* module) {
    PyObject*& slot = P_Zorun::zorunErrorSlot;
    slot = PyErr_NewException("zlzorun.ZorunError", nullptr, nullptr);
    // If creating the class failed, slot is null with the error set; PyModule_AddObjectRef then
    // returns -1, so this test covers both failures.
    if (PyModule_AddObjectRef(module, "ZorunError", slot) < 0) {
        Py_CLEAR(slot);
        return 0;
    }
    return 1;
}
