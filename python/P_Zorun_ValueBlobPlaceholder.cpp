#include "P_Zorun_Encoders.h"
#include "P_Zorun_ValueBlob.h"

// Until the class zlzorun.ValueBlob exists there is no blob class to check arguments
// against and none to make results of. These weak definitions say so; the class's
// own file replaces this one, and the test module gives a stand-in of its own.

__attribute__((weak)) PyTypeObject* P_Zorun_ValueBlob_type() noexcept { return nullptr; }

__attribute__((weak)) std::span<const std::uint8_t> P_Zorun_ValueBlob_bytes(PyObject*) noexcept { return {}; }

namespace P_Zorun {

__attribute__((weak)) PyObject* encodeBlob(Zorun::Blob&&) {
    PyErr_SetString(PyExc_RuntimeError, "the class zlzorun.ValueBlob is not registered");
    return nullptr;
}

}  // namespace P_Zorun
