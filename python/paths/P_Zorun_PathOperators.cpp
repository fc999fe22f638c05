// The operators that zlzorun.Path and zlzorun.PathConst share.
#include "python/paths/P_Zorun_PathOperators.h"

#include "python/paths/P_Zorun_PathClasses.h"
#include "python/runtime/P_ZorunDecoder.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/streams/P_Zorun_StreamClasses.h"

#include "core/paths/Zorun_Path.h"
#include "core/streams/Zorun_StreamBinaryCodec.h"

namespace P_Zorun {

// Implements the behaviour of both path classes once, with the differences passed in as function
// pointers: a class test, and a maker for the result. Operands pass through pathOperand, which
// reduces either class to the shared core path; division then edits a copy of it, and comparison
// reads it in place. addPathSlots installs the resulting functions in a type, and the codec
// helpers serve encoding and decoding.
std::shared_ptr<Zorun::Path> pathOperand(PyObject* object) {
    if (isInstance(P_Zorun_Path_check(object))) {
        return P_Zorun_Path_held(object);
    }
    if (isInstance(P_Zorun_PathConst_check(object))) {
        return P_Zorun_PathConst_held(object);
    }
    return nullptr;
}

std::string pathFieldOperand(PyObject* text) {
    const P_ZorunDecoder::Path decodePath{"field"};
    return P_ZorunDecoder::utf8Text(decodePath, text);
}

PyObject* dividePaths(PyObject* left, PyObject* right, int (*isRight)(PyObject*),
                      PyObject* (*make)(std::shared_ptr<Zorun::Path>&&)) {
    return guardObject([&]() -> PyObject* {
        // Python also calls this slot when only the right operand is a path: for "a" / path, left
        // is the str, no path is found, and NotImplemented lets Python raise its TypeError.
        const std::shared_ptr<Zorun::Path> path = pathOperand(left);
        if (!path) {
            Py_RETURN_NOTIMPLEMENTED;
        }
        if (isInstance(isRight(right))) {
            // pathOperand returns the very path the left object holds, so appending without this
            // copy would change that object. It also keeps path / path sound, since the right side
            // is not the one growing.
            std::shared_ptr<Zorun::Path> result = path->copy();
            result->append(pathOperand(right));
            return make(std::move(result));
        }
        if (PyUnicode_Check(right)) {
            const std::string name = pathFieldOperand(right);
            std::shared_ptr<Zorun::Path> result = path->copy();
            result->field(name);
            return make(std::move(result));
        }
        Py_RETURN_NOTIMPLEMENTED;
    });
}

PyObject* comparePaths(PyObject* self, PyObject* other, int operation, int (*isSame)(PyObject*)) {
    // Checked before any path is dereferenced: pathOperand gives null for a foreign object.
    if ((operation != Py_EQ && operation != Py_NE) || !isInstance(isSame(other))) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    return guardObject([&] {
        const bool equal = *pathOperand(self) == *pathOperand(other);
        // Comparing the two booleans covers both operators: for unequal paths under !=, equal is
        // false and the == test is false, so the answer is True.
        return PyBool_FromLong(equal == (operation == Py_EQ) ? 1 : 0);
    });
}

void addPathSlots(std::vector<PyType_Slot>& slots, PyMethodDef* methods, reprfunc repr, richcmpfunc compare,
                  binaryfunc divide) {
    slots.push_back({Py_tp_methods, methods});
    slots.push_back({Py_tp_repr, reinterpret_cast<void*>(repr)});
    // Makes hash() raise TypeError, so paths cannot serve as dict keys or set members.
    slots.push_back({Py_tp_hash, reinterpret_cast<void*>(&PyObject_HashNotImplemented)});
    slots.push_back({Py_tp_richcompare, reinterpret_cast<void*>(compare)});
    slots.push_back({Py_nb_true_divide, reinterpret_cast<void*>(divide)});
}

ClassArgument pathCodecArgument() {
    return {P_Zorun_StreamCodecInstancing_type(), "zlzorun.StreamCodecInstancing"};
}

std::shared_ptr<Zorun::StreamCodecInstancing> pathCodec(const ClassArgument& codec) {
    // A null object means the optional argument was omitted.
    if (codec.object() == nullptr) {
        return Zorun::StreamBinaryCodec::instance();
    }
    return P_Zorun_StreamCodecInstancing_held(codec.object());
}

}  // namespace P_Zorun
