#include "P_Zorun_Encoders.h"

#include "P_Zorun_PyRef.h"

#include <cstring>

namespace P_Zorun {

PyObject* encodeUInt16(std::uint16_t number) { return PyLong_FromUnsignedLong(number); }

PyObject* encodeFloat(float number) { return PyFloat_FromDouble(static_cast<double>(number)); }

PyObject* encodeSize(std::uint64_t size) { return PyLong_FromUnsignedLongLong(size); }

PyObject* encodeString(const std::string& text) {
    const std::size_t length = std::strlen(text.c_str());
    return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(length), "strict");
}

PyObject* encodeStrings(const std::vector<std::string>& texts) {
    PyRef list(PyList_New(static_cast<Py_ssize_t>(texts.size())));
    if (!list) {
        return nullptr;
    }
    for (std::size_t index = 0; index < texts.size(); ++index) {
        PyObject* item = encodeString(texts[index]);
        if (item == nullptr) {
            return nullptr;
        }
        PyList_SET_ITEM(list.get(), static_cast<Py_ssize_t>(index), item);
    }
    return list.release();
}

}  // namespace P_Zorun
