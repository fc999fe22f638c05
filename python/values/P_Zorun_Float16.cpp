// zlzorun.Float16: the two conversions between the 16-bit storage word of a half
// float (the blob element type half) and a Python float. Both keep the stored
// behaviour of that word: no half subnormals are made or read, the fraction is
// truncated, and overflow saturates at the largest finite half.
#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Registrations.h"

#include <bit>
#include <cstdint>

namespace {

// The single-precision value of a half storage word. A zero exponent gives a signed
// zero, or plus or minus 2^-14 for any non-zero fraction.
float float16ToFloat(std::uint16_t half) noexcept {
    const std::uint32_t sign = static_cast<std::uint32_t>(half & 0x8000u) << 16;
    const std::uint32_t exponent = (half >> 10) & 0x1Fu;
    const std::uint32_t fraction = half & 0x3FFu;
    std::uint32_t bits = sign;
    if (exponent == 0) {
        bits |= fraction != 0 ? 0x38800000u : 0u;
    } else if (exponent == 31) {
        bits |= 0x7F800000u | (fraction << 13);
    } else {
        bits |= ((exponent + 112) << 23) | (fraction << 13);
    }
    return std::bit_cast<float>(bits);
}

// The half storage word of a single-precision value: the fraction truncated, values
// below 2^-14 flushed to a signed zero, beyond the half range saturated at 0x7BFF.
std::uint16_t float16FromFloat(float value) noexcept {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000u);
    const std::uint32_t exponent = (bits >> 23) & 0xFFu;
    const std::uint32_t fraction = bits & 0x7FFFFFu;
    if (exponent == 255) {
        return static_cast<std::uint16_t>(sign | 0x7C00u | (fraction >> 13));
    }
    if (exponent > 142) {
        return static_cast<std::uint16_t>(sign | 0x7BFFu);
    }
    if (exponent >= 113) {
        return static_cast<std::uint16_t>(sign | ((exponent - 112) << 10) | (fraction >> 13));
    }
    return sign;
}

struct Float16Traits {
    using Held = void;
    static constexpr const char* name = "zlzorun.Float16";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc =
        "A class used to handle float16 representation.\n\nNote: Not directly instantiable.\n";
    static void addSlots(std::vector<PyType_Slot>& slots);
};

PyObject* float16FromFloatMethod(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"v", nullptr};
    float value = 0.0F;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "f", const_cast<char**>(keywords), &value)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeUInt16(float16FromFloat(value)); });
}

PyObject* float16ToFloatMethod(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"v", nullptr};
    unsigned short half = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "H", const_cast<char**>(keywords), &half)) {
        return nullptr;
    }
    return P_Zorun::guardObject([&] { return P_Zorun::encodeFloat(float16ToFloat(half)); });
}

void Float16Traits::addSlots(std::vector<PyType_Slot>& slots) {
    static PyMethodDef methods[] = {
        {"from_float", P_Zorun::withKeywords(float16FromFloatMethod), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "from_float($module, v)\n--\n\nReturn the float16 as an unsigned int."},
        {"to_float", P_Zorun::withKeywords(float16ToFloatMethod), METH_VARARGS | METH_KEYWORDS | METH_STATIC,
         "to_float($module, v)\n--\n\nReturn the float from an unsigned int representing a float16 storage."},
        {nullptr, nullptr, 0, nullptr}};
    slots.push_back({Py_tp_methods, methods});
}

}  // namespace

int P_Zorun_Float16_register(PyObject* module) { return P_Zorun::Class<Float16Traits>::registerIn(module); }
