// The path classes of the test module, registered as they are so that they work on the
// stand-in value classes of this copy of the binding, and definitions(), which returns
// a zlzorun.DefinitionsConst holding the registry of the test types, for Path.decode.
#include "P_ZorunTesting.h"

#include "python/registry/P_Zorun_DefinitionsClasses.h"
#include "python/runtime/P_Zorun_Guard.h"
#include "python/runtime/P_Zorun_PyRef.h"
#include "python/runtime/P_Zorun_Registrations.h"

namespace {

PyObject* testingDefinitionsObject(PyObject*, PyObject*) {
    return P_Zorun::guardObject([] { return P_Zorun_DefinitionsConst_new(testingDefinitions()); });
}

PyMethodDef pathFunctions[] = {
    {"definitions", testingDefinitionsObject, METH_NOARGS,
     "definitions()\n--\n\nA zlzorun.DefinitionsConst holding the registry of the test types."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

int addTestingPathClasses(PyObject* module) {
    const P_Zorun::PyRef zlzorun(PyImport_ImportModule("zlzorun"));
    return zlzorun && P_Zorun_DefinitionsConst_adopt(zlzorun.get()) && P_Zorun_PathComponent_register(module) &&
           P_Zorun_PathElementInfo_register(module) && P_Zorun_PathEntryKeyInfo_register(module) &&
           P_Zorun_Path_register(module) && P_Zorun_PathConst_register(module) &&
           PyModule_AddFunctions(module, pathFunctions) == 0;
}
