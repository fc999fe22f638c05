// zlzorun.ValueVoid: the one void value, seamless with None and equal to everything.
#include "python/runtime/P_Zorun_Registrations.h"
#include "python/values/P_Zorun_ValueClasses.h"
#include "python/values/P_Zorun_ValueProtocol.h"

namespace P_ZorunValueVoid {

// Supplies the name, docs, encoder and slots from which P_Zorun::Class builds the Python type for
// void. Constructing and encoding both go through ValueVoid::make(), so encode never reads its
// argument.
struct ValueVoidTraits : P_Zorun::ValueClassTraits<ValueVoidTraits, Zorun::ValueVoid> {
    static constexpr const char* name = "zlzorun.ValueVoid";
    static constexpr const char* doc =
        "A class used to represent a value of type void. Seamless with Python None. Or\nuse Value.create(Type.VOID).";
    static constexpr const char* castDoc = "cast($self, value)\n--\n\nReturn void or raise.";

    static PyObject* encode(const Zorun::ValueVoid&) { return P_Zorun::wrapValue(Zorun::ValueVoid::make()); }
    static void addOwnSlots(std::vector<PyType_Slot>& slots);
};

using ValueVoidClass = P_Zorun::Class<ValueVoidTraits>;

// Takes and ignores whatever it is given.
PyObject* voidConstruct(PyTypeObject* type, PyObject*, PyObject*) {
    // The arguments are dropped unparsed, so ValueVoid(1, x=2) takes the same path as ValueVoid(),
    // and nothing passed in is rejected here.
    return ValueVoidClass::construct(type, [] { return Zorun::ValueVoid::make(); });
}

void ValueVoidTraits::addOwnSlots(std::vector<PyType_Slot>& slots) {
    using Protocol = P_Zorun::ValueProtocol<ValueVoidTraits>;
    // Static because the finished type keeps the pointer handed over with Py_tp_methods and its
    // method descriptors point into the table. A local vector would leave them dangling once this
    // function returned.
    static std::vector<PyMethodDef> methods = Protocol::table({
        Protocol::typeCodeEntry(),
        Protocol::typeEntry(),
        Protocol::representationEntry(),
        Protocol::descriptionEntry(),
        Protocol::hashEntry(),
        Protocol::castEntry(),
        P_Zorun::encodedEntry<ValueVoidTraits>("encoded($self)\n--\n\nReturn a void value."),
        Protocol::copyEntry(),
    });
    slots.push_back({Py_tp_new, reinterpret_cast<void*>(&voidConstruct)});
    slots.push_back({Py_tp_methods, methods.data()});
}

}  // namespace P_ZorunValueVoid

P_ZORUN_HELD_CLASS_FUNCTIONS(ValueVoid, P_ZorunValueVoid::ValueVoidClass)

int P_Zorun_ValueVoid_register(PyObject* module) { return P_ZorunValueVoid::ValueVoidClass::registerIn(module); }
