#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include "core/values/Zorun_NumericCodes.h"

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

// The numbers that the decoders of the number kinds take from the native Python forms
// without a decode path: the fast paths of the value decoder and of the look-ups of
// number sets and maps share these rules, so both give the same results.
namespace P_ZorunDecoder {

// The largest single-precision number, as a double.
inline constexpr double SinglePrecisionBound = 3.4028234663852886e38;

// The number of an int within the width, or nothing (no Python error left set).
template <typename Number>
std::optional<Number> nativeIntegerWithin(PyObject* object) {
    if constexpr (std::is_unsigned_v<Number>) {
        const unsigned long long number = PyLong_AsUnsignedLongLong(object);
        if (number == static_cast<unsigned long long>(-1) && PyErr_Occurred()) {
            PyErr_Clear();
            return std::nullopt;
        }
        if (number > std::numeric_limits<Number>::max()) {
            return std::nullopt;
        }
        return static_cast<Number>(number);
    } else {
        int overflow = 0;
        const long long number = PyLong_AsLongLongAndOverflow(object, &overflow);
        if (overflow != 0 || (number == -1 && PyErr_Occurred())) {
            PyErr_Clear();
            return std::nullopt;
        }
        if (number < std::numeric_limits<Number>::min() || number > std::numeric_limits<Number>::max()) {
            return std::nullopt;
        }
        return static_cast<Number>(number);
    }
}

// The double of an object of exactly the class float or int, or nothing.
inline std::optional<double> nativeReal(PyObject* object) {
    if (PyFloat_CheckExact(object)) {
        return PyFloat_AS_DOUBLE(object);
    }
    if (!PyLong_CheckExact(object)) {
        return std::nullopt;
    }
    const double number = PyLong_AsDouble(object);
    if (number == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        return std::nullopt;
    }
    return number;
}

// The number of the number code (uint8 to double) that its decoder gives for an object
// of exactly the class int (the integers, within the width) or exactly float or int
// (float and double; float within the single-precision range, rounded); nothing for
// any other object and where the conversion fails, with no Python error left set, so
// that the decoder then decides and raises.
template <Zorun::TypeCode Code>
std::optional<Zorun::NumberOf<Code>> nativeNumber(PyObject* object) {
    using Number = Zorun::NumberOf<Code>;
    if constexpr (std::is_floating_point_v<Number>) {
        const std::optional<double> number = nativeReal(object);
        if constexpr (std::is_same_v<Number, float>) {
            if (!number ||
                (std::isfinite(*number) && (*number < -SinglePrecisionBound || *number > SinglePrecisionBound))) {
                return std::nullopt;
            }
            return static_cast<float>(*number);
        } else {
            return number;
        }
    } else {
        if (!PyLong_CheckExact(object)) {
            return std::nullopt;
        }
        return nativeIntegerWithin<Number>(object);
    }
}

}  // namespace P_ZorunDecoder
