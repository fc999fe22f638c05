#pragma once

#include "python/runtime/P_Zorun_Python.h"

#include <memory>

namespace Zorun {
class Value;
class ValueXArray;
}  // namespace Zorun

// The plain-data form of values (Value.dumps): nested None, bool, int, float, str,
// bytes, tuple, list, set and dict that hold no object of the module. The JSON-ready
// form differs where plain data has no JSON counterpart: blobs are base64 text, sets
// lists, maps lists of (key, value) pairs. Types are not written: an optional, any or
// variant gives the form of the value it holds, None when it holds nothing.
namespace P_ZorunEncoderDeep {

struct Context {
    bool json = false;
};

// The form of the value, or null with the Python error set: TypeError
// "P_ZorunEncoderDeep.unhandled Zorun Type '<type>'." for a code without values, the
// interpreter's TypeError for a set element or map key whose plain form cannot be
// hashed, RecursionError for a value nested beyond the interpreter's recursion limit.
// Core errors of the value operations are thrown.
PyObject* encode(const std::shared_ptr<Zorun::Value>& value, bool json);
// The form of one value, members encoded with the same context.
PyObject* encodeValue(const Context& context, const Zorun::Value& value);
// The triple (positions with the end marker, disabled positions in order, elements by
// position) of an xarray.
PyObject* encodeXArray(const Context& context, const Zorun::ValueXArray& xarray);

}  // namespace P_ZorunEncoderDeep
