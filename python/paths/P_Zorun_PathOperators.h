#pragma once

#include "python/runtime/P_Zorun_ClassArgument.h"
#include "python/runtime/P_Zorun_Python.h"

#include <memory>
#include <string>
#include <vector>

namespace Zorun {
class Path;
class StreamCodecInstancing;
}  // namespace Zorun

// What zlzorun.Path and zlzorun.PathConst share: both hold a shared core path, accept
// either class on the left of /, and compare only with their own class. Every function
// here runs the core inside the exception translation and returns a new reference, or
// null with the Python error set.
namespace P_Zorun {

// The core path an object of either path class holds; null for any other object.
std::shared_ptr<Zorun::Path> pathOperand(PyObject* object);

// The field name a str operand of / and /= stands for: its UTF-8 text. A str holding
// a NUL character or without a UTF-8 form throws the decoder's conversion error "UTF8"
// under the decode path "field" (ZorunError) rather than naming a field by part of the
// text.
std::string pathFieldOperand(PyObject* text);

// The / of a path class. NotImplemented unless the left operand is an object of
// either path class; then a copy of its path with, appended, the components of a
// right operand of the class that isRight tests, or one Field component for a str;
// NotImplemented for any other right operand. The result is made by make; neither
// operand changes.
PyObject* dividePaths(PyObject* left, PyObject* right, int (*isRight)(PyObject*),
                      PyObject* (*make)(std::shared_ptr<Zorun::Path>&&));

// == and != between two objects of the class that isSame tests: the paths' equality.
// NotImplemented for any other operator or operand.
PyObject* comparePaths(PyObject* self, PyObject* other, int operation, int (*isSame)(PyObject*));

// The slots both classes have: the methods, repr(), no hash, == and != by compare,
// and / by divide.
void addPathSlots(std::vector<PyType_Slot>& slots, PyMethodDef* methods, reprfunc repr, richcmpfunc compare,
                  binaryfunc divide);

// The codec argument of encode and decode (keyword-only stream_codec_instancing).
ClassArgument pathCodecArgument();
// The codec given, or the process-wide binary codec when it was left out.
std::shared_ptr<Zorun::StreamCodecInstancing> pathCodec(const ClassArgument& codec);

}  // namespace P_Zorun
