#pragma once

#include "P_Zorun_Python.h"

#include "Zorun_Blob.h"

#include <cstdint>
#include <string>
#include <vector>

// Native Python results made from core data. Each returns a new reference, or null
// with the Python error set.
namespace P_Zorun {

// An int of the unsigned 16-bit number.
PyObject* encodeUInt16(std::uint16_t number);

// A float of the single-precision number, widened exactly.
PyObject* encodeFloat(float number);

// An int of an unsigned 64-bit size, count, offset or index.
PyObject* encodeSize(std::uint64_t size);

// A str of the text up to its first NUL byte, decoded as strict UTF-8.
PyObject* encodeString(const std::string& text);

// A list of str, each made as by encodeString, in order.
PyObject* encodeStrings(const std::vector<std::string>& texts);

// A new zlzorun.ValueBlob holding the bytes, which are taken over (the caller's
// vector is left empty).
PyObject* encodeBlob(Zorun::Blob&& bytes);

}  // namespace P_Zorun
