#include "P_Zorun_Encoders.h"

#include <cstring>

namespace P_Zorun {

PyObject* encodeString(const std::string& text) {
    const std::size_t length = std::strlen(text.c_str());
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(length), "strict");
}

}  // namespace P_Zorun
