// The value classes of the test module, registered here as they are (this module holds
// its own copy of the binding, whose instance tests only know the classes registered in
// it). is_same(a, b) and type_representation(value) show what any value object holds.
#include "P_ZorunTesting.h"

#include "python/runtime/P_Zorun_Class.h"
#include "python/runtime/P_Zorun_Encoders.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/runtime/P_Zorun_Wrapping.h"
#include "python/values/P_Zorun_ValueClasses.h"

namespace {

// Has the two-argument shape of a method without arguments; the second parameter is ignored, which
// lets the module function below pass null for it.
PyObject* standInTypeRepresentation(PyObject* self, PyObject*) {
    return P_Zorun::guardObject(
        [&] { return P_Zorun::encodeString(P_Zorun::castValue(self)->type()->representation()); });
}

// Whether the other object holds the very core value this one holds.
PyObject* standInIsSame(PyObject* self, PyObject* other) {
    // Compares identity and not contents: two distinct core values that both hold 3 give False,
    // and two Python objects around one core value give True. The casts stand inside the guard so
    // that an exception from them becomes a Python error.
    return P_Zorun::guardObject(
        [&] { return PyBool_FromLong(P_Zorun::castValue(self) == P_Zorun::castValue(other) ? 1 : 0); });
}

PyObject* standInIsSameFunction(PyObject*, PyObject* args) {
    PyObject* first = nullptr;
    PyObject* second = nullptr;
    // Takes exactly two objects of any kind, as the format checks no type; that is left to
    // castValue. Both pointers are borrowed from args, so nothing is released here.
    if (!PyArg_ParseTuple(args, "OO", &first, &second)) {
        return nullptr;
    }
    return standInIsSame(first, second);
}

PyObject* standInTypeRepresentationFunction(PyObject*, PyObject* value) {
    return standInTypeRepresentation(value, nullptr);
}

// Both rows lead to module functions, whose first parameter is the module. That is why the
// wrappers above skip it and pass the value on as self.
PyMethodDef valueFunctions[] = {
    {"is_same", standInIsSameFunction, METH_VARARGS, "is_same(a, b)\n--\n\nWhether both hold one core value."},
    {"type_representation", standInTypeRepresentationFunction, METH_O,
     "type_representation(value)\n--\n\nThe text of the value's type."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int addTestingValueClasses(PyObject* module) {
    // The chain stops at the first registration that gives 0, so the classes after it and the two
    // functions are then not added, and the caller gets 0. PyModule_AddFunctions reports success
    // as 0 and failure as -1, so its result is compared with 0 to fit the chain, which yields 1
    // when everything succeeded. A new value class needs its own link here.
    return P_Zorun_ValueVoid_register(module) && P_Zorun_ValueBool_register(module) &&
           P_Zorun_ValueUInt8_register(module) && P_Zorun_ValueUInt16_register(module) &&
           P_Zorun_ValueUInt32_register(module) && P_Zorun_ValueUInt64_register(module) &&
           P_Zorun_ValueInt8_register(module) && P_Zorun_ValueInt16_register(module) &&
           P_Zorun_ValueInt32_register(module) && P_Zorun_ValueInt64_register(module) &&
           P_Zorun_ValueFloat_register(module) && P_Zorun_ValueDouble_register(module) &&
           P_Zorun_ValueBlobId_register(module) && P_Zorun_ValueCommitId_register(module) &&
           P_Zorun_ValueUUId_register(module) && P_Zorun_ValueString_register(module) &&
           P_Zorun_ValueBlob_register(module) && P_Zorun_ValueAny_register(module) &&
           P_Zorun_ValueEnumeration_register(module) && P_Zorun_ValueMat_register(module) &&
           P_Zorun_ValueOptional_register(module) && P_Zorun_ValueSet_register(module) &&
           P_Zorun_ValueSetIter_register(module) && P_Zorun_ValueMap_register(module) &&
           P_Zorun_ValueMapKeysIter_register(module) && P_Zorun_ValueMapValuesIter_register(module) &&
           P_Zorun_ValueMapItemsIter_register(module) && P_Zorun_ValueKey_register(module) &&
           P_Zorun_ValueVec_register(module) && P_Zorun_ValueTuple_register(module) &&
           P_Zorun_ValueTupleIter_register(module) && P_Zorun_ValueVector_register(module) &&
           P_Zorun_ValueVectorIter_register(module) && P_Zorun_ValueXArray_register(module) &&
           P_Zorun_ValueVariant_register(module) && P_Zorun_ValueStructure_register(module) &&
           PyModule_AddFunctions(module, valueFunctions) == 0;
}
