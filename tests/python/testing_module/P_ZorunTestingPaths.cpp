// The path classes of the test module, registered as they are so that they work on the
// stand-in value classes of this copy of the binding, and the stand-in of
// zlzorun.DefinitionsConst (drop it when the real class is written): definitions()
// returns an object holding the registry of the test types, for Path.decode.
#include "P_ZorunTesting.h"

#include "P_Zorun_Class.h"
#include "P_Zorun_DefinitionsClasses.h"
#include "P_Zorun_Guard.h"
#include "P_Zorun_Registrations.h"

namespace {

struct StandInDefinitionsConstTraits {
    using Held = Zorun::DefinitionsConst;
    static constexpr const char* name = "_zlzorun_testing.DefinitionsConst";
    static constexpr unsigned flags = Py_TPFLAGS_DISALLOW_INSTANTIATION;
    static constexpr const char* doc = "A stand-in for zlzorun.DefinitionsConst.";
    static void addSlots(std::vector<PyType_Slot>&) {}
};

using StandInDefinitionsConstClass = P_Zorun::Class<StandInDefinitionsConstTraits>;

PyObject* testingDefinitionsObject(PyObject*, PyObject*) {
    return P_Zorun::guardObject([] { return StandInDefinitionsConstClass::wrap(testingDefinitions()); });
}

PyMethodDef pathFunctions[] = {
    {"definitions", testingDefinitionsObject, METH_NOARGS,
     "definitions()\n--\n\nA DefinitionsConst stand-in holding the registry of the test types."},
    {nullptr, nullptr, 0, nullptr}};

}  // namespace

PyTypeObject* P_Zorun_DefinitionsConst_type() noexcept { return StandInDefinitionsConstClass::type(); }

Zorun::DefinitionsConst P_Zorun_DefinitionsConst_held(PyObject* object) {
    return StandInDefinitionsConstClass::held(object);
}

int addTestingPathClasses(PyObject* module) {
    return StandInDefinitionsConstClass::registerIn(module) && P_Zorun_PathComponent_register(module) &&
           P_Zorun_PathElementInfo_register(module) && P_Zorun_PathEntryKeyInfo_register(module) &&
           P_Zorun_Path_register(module) && P_Zorun_PathConst_register(module) &&
           PyModule_AddFunctions(module, pathFunctions) == 0;
}
